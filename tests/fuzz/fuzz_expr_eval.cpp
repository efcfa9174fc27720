// The expression evaluator on arbitrary lines. One evaluator per input, fed the input's
// lines in turn, so that variables assigned by one line are read by the next as they are
// in the expression line window. A value reported as valid must be a finite number within
// the range of the toolkit's real.
#include "textui/widgets/expr_eval.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  mivo::ExprEval eval;
  while (true) {
    size_t end = input.find('\n');
    std::string_view line = input.substr(0, end);
    mivo::ExprResult result = eval.EvalExpression(line);
    if (result.Ok &&
        !(std::isfinite(result.Value) && std::fabs(result.Value) <= mivo::ExprEval::RealMax)) {
      std::fprintf(stderr, "valid result out of range: %g\n", result.Value);
      std::abort();
    }
    if (end == std::string_view::npos) break;
    input.remove_prefix(end + 1);
  }
  return 0;
}
