// ExpressionLine: a log window that evaluates every entered line (ExprEval) and writes its
// value, or "error detected on expression line". The variables V0..V9 carry over from one
// line to the next.
#pragma once

#include <cstdint>
#include <string>

#include "textui/core/object_type.h"
#include "textui/widgets/log_window.h"

namespace mivo {

// How values are written: fixed with ResultDecimals decimals, or scientific (width 17).
extern bool ScientificResult;
extern uint8_t ResultDecimals;

// The text a value is written as.
std::string FormatResult(double value);

class ExpressionLine : public LogWindow {
 public:
  ExpressionLine(std::string_view title, const ScreenRect& bounds, std::string_view prompt,
                 const WindowLook& look, uint16_t typeNumber = 0)
      : LogWindow(title, bounds, prompt, look, TypeOr(typeNumber, ObjectType::ExpressionLine)) {}

  bool ProcessLine(const std::string& text) override;
};

}  // namespace mivo
