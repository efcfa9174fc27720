#include "textui/widgets/expr_eval.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace mivo {
namespace {

struct Case {
  const char* Text;
  double Value;  // checked only when Ok
  bool Ok;
};

// Each case runs on a fresh evaluator, so every variable starts at 0.
// clang-format off
const Case Cases[] = {
    // nothing to parse
    {"", 0, true}, {"   ", 0, true}, {";x", 0, true}, {"#5", 0, true},
    // precedence and associativity
    {"1+2*3", 7, true}, {"(1+2)*3", 9, true}, {"10-4-3", 3, true}, {"64/4/2", 8, true},
    {"2^3^2", 512, true}, {"2^-1", 0.5, true}, {"2 ^ 3 * 2", 16, true},
    // the sign rule: the sign binds tighter than ^ and carries through it
    {"-2^2", -4, true}, {"(-2)^2", -4, true}, {"(-8)^(1/3)", -2, true}, {"0^0", 1, true},
    {"0^-1", 0, true}, {"-0", 0, true},
    {"--3", -3, true},  // the second "-" meets a missing operand (0); "-3" follows
    // remainder
    {"7%3", 1, true}, {"-7%3", -1, true}, {"7.9%2.5", 1, true}, {"7%0.5", 0, false},
    {"7%0", 0, false}, {"-2147483648%-1", 0, true}, {"1E10%3", 0, false},
    // division
    {"1/0", 0, false}, {"2+1/0+3", 0, false},
    // variables
    {"V1=5", 5, true}, {"V0+V9", 0, true}, {"v 1 = 2", 2, true}, {"2*(V1=3)", 6, true},
    {"V=3", 0, false}, {"VA", 0, false},
    // functions and constants
    {"pi", std::numbers::pi, true}, {"Pi*2", 2 * std::numbers::pi, true},
    {"E", std::numbers::e, true}, {"SIN(PI/2)", 1, true}, {"sin (0)", 0, true},
    {"SIN 1", 0, false}, {"SIN(1", 0, false}, {"(1+2", 0, false}, {"ARCX(1)", 0, false},
    {"Q", 0, false}, {"COS(0)", 1, true}, {"TAN(PI/4)", 1, true}, {"COTAN(0)", 0, false},
    {"EXP(1)", std::numbers::e, true}, {"LOG10(1000)", 3, true}, {"LOG2(8)", 3, true},
    {"LN(E)", 1, true}, {"LN(0)", 0, false}, {"LOG10(-1)", 0, false}, {"SQRT(16)", 4, true},
    {"SQRT(-4)", 0, false}, {"SQR(-3)", 9, true}, {"ABS(-2.5)", 2.5, true},
    {"ARCTAN(1)", std::numbers::pi / 4, true}, {"ARCSIN(0.5)", 0.5235987756, true},
    {"ARCSIN(1)", 0, false}, {"ARCCOS(0)", 0, false}, {"ARCCOS(-2)", 0, false},
    {"ARCCOS(-0.5)", -1.0471975512, true}, {"ARCCOS(0.5)", 1.0471975512, true},
    // reading numbers
    {".5", 0.5, true}, {"1E3", 1000, true}, {"1E-3", -3, true}, {"2PI", 0, true},
    {"1.2.3", 0, true}, {"12.", 12, true},
    // trailing text and missing operands
    {"2 3", 2, true}, {"2+3; total", 5, true}, {"2+3 xyz", 5, true}, {"*3", 0, true},
    {"2+", 2, true}, {"2*)", 0, true},
    // out of the range of the real type: an error, never a crash
    {"EXP(1000)", 0, false}, {"10^300", 0, false}, {"1E38*10", 0, false},
    {"SQR(1E20)", 0, false}, {"1E39", 0, false}, {"-10^38", -1e38, true},
};
// clang-format on

void PrintTo(const Case& c, std::ostream* os) { *os << "\"" << c.Text << "\""; }

class ExprEvalCase : public testing::TestWithParam<Case> {};

TEST_P(ExprEvalCase, YieldsValueOrError) {
  const Case& c = GetParam();
  ExprEval eval;
  ExprResult r = eval.EvalExpression(c.Text);
  EXPECT_EQ(r.Ok, c.Ok) << "text: " << c.Text;
  if (c.Ok && r.Ok) {
    EXPECT_NEAR(r.Value, c.Value, 1e-9 * std::max(1.0, std::fabs(c.Value))) << c.Text;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ExprEvalCase, testing::ValuesIn(Cases));

TEST(ExprEval, VariablesKeepTheirValuesBetweenEvaluations) {
  ExprEval eval;
  ASSERT_TRUE(eval.EvalExpression("V1=5").Ok);
  ExprResult r = eval.EvalExpression("V1*2");
  EXPECT_TRUE(r.Ok);
  EXPECT_EQ(r.Value, 10);
  EXPECT_EQ(eval.EvalExpression("v 1").Value, 5);
}

TEST(ExprEval, AssignmentStoresEvenWhenTheSumFails) {
  ExprEval eval;
  EXPECT_FALSE(eval.EvalExpression("V2=4+1/0").Ok);
  EXPECT_EQ(eval.Variable(2), 5);  // the failed division keeps its left operand
}

TEST(ExprEval, OnlyTheFirst255CharactersCount) {
  ExprEval eval;
  std::string text(254, ' ');
  text += "7+1";  // "7" is character 255, "+1" is cut off
  ExprResult r = eval.EvalExpression(text);
  EXPECT_TRUE(r.Ok);
  EXPECT_EQ(r.Value, 7);
}

}  // namespace
}  // namespace mivo
