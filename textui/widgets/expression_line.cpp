#include "textui/widgets/expression_line.h"

#include <cstdio>

#include "textui/core/console.h"
#include "textui/widgets/expr_eval.h"

namespace mivo {

bool ScientificResult = false;
uint8_t ResultDecimals = 2;

// Scientific: a blank or "-", one digit, ".", ten digits, "E", a sign and two digits.
// A zero is written without a sign, also when the arithmetic gave a negative zero.
std::string FormatResult(double value) {
  if (value == 0) value = 0;
  char text[64];
  if (ScientificResult)
    std::snprintf(text, sizeof text, "% .10E", value);
  else
    std::snprintf(text, sizeof text, "%.*f", static_cast<int>(ResultDecimals), value);
  return text;
}

bool ExpressionLine::ProcessLine(const std::string& text) {
  ExprResult result = EvalExpression(text);
  Console().WriteLine(result.Ok ? FormatResult(result.Value)
                                : std::string("error detected on expression line"));
  return true;
}

}  // namespace mivo
