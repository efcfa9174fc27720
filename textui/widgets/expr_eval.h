// The calculator of the expression line: one line of text parsed as an arithmetic
// expression over reals, with ten variables V0..V9 that keep their values from one
// evaluation to the next.
//
// Numbers are doubles. A result whose magnitude leaves the range of the toolkit's
// 48-bit real (about 1.7E38), or that is not a number at all, is reported as an error
// instead of being carried on.
#pragma once

#include <array>
#include <string_view>

namespace mivo {

struct ExprResult {
  double Value = 0;  // meaningful only when Ok
  bool Ok = true;
};

class ExprEval {
 public:
  static constexpr double RealMax = 1.7014118346046e38;

  // Evaluates one line (the first 255 characters of text); may assign variables.
  ExprResult EvalExpression(std::string_view text);

  double Variable(int index) const { return Variables[index]; }

 private:
  std::array<double, 10> Variables{};  // V0..V9, zero at start
};

// The program's one evaluator: its variables live as long as the program.
ExprEval& ProgramEvaluator();
ExprResult EvalExpression(std::string_view text);

}  // namespace mivo
