// Recursive descent over the text, one procedure per level of binding:
// Statement (Vd = ...), Sum, Product, Power (right-associative), Signed, Primary, Operand.
// Positions are 1-based; a position past the end reads as a character of class Other.
// Text after the longest well-formed statement is ignored; an error is sticky and
// makes the operands that follow it read nothing, so the parse always finishes.
#include "textui/widgets/expr_eval.h"

#include "base/text_limits.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

namespace mivo {
namespace {

// The class of the character at which the next operand starts. It is set by Classify and
// RaiseError and not brought up to date while an operand is being read.
enum class TokenClass { Operator, Variable, Number, Semicolon, Name, Other, Error };

constexpr std::string_view Operators = "%()*+-/=^";
constexpr std::string_view Delimiters = " %()*+-/;=\\^";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

TokenClass ClassOf(char c) {
  if (c != '\0' && Operators.find(c) != std::string_view::npos) return TokenClass::Operator;
  // Tested before the letters, so a word beginning with V is a variable and cannot be a function
  // name.
  if (c == 'V' || c == 'v') return TokenClass::Variable;
  if (c == '.' || IsDigit(c)) return TokenClass::Number;
  if (c == ';') return TokenClass::Semicolon;
  if (IsLetter(c)) return TokenClass::Name;
  return TokenClass::Other;
}

// The ordinary decimal syntax: digits, an optional fraction, an optional exponent "E"
// with digits (a sign cannot occur: "+" and "-" end a word).
bool ConvertNumber(const std::string& word, double& value) {
  // At least one digit must come before the point, which is why Operand puts a 0 in front of ".5".
  // "1.5E3" passes; "1E" fails, as its exponent has no digits.
  size_t i = 0;
  auto digits = [&] {
    size_t start = i;
    while (i < word.size() && IsDigit(word[i])) ++i;
    return i > start;
  };
  if (!digits()) return false;
  if (i < word.size() && word[i] == '.') {
    ++i;
    digits();
  }
  if (i < word.size() && word[i] == 'E') {
    ++i;
    if (!digits()) return false;
  }
  if (i != word.size()) return false;
  value = std::strtod(word.c_str(), nullptr);
  return true;
}

// Evaluates a line in one pass from left to right, computing values as it goes instead of building
// a tree. Position is the next unread character. A method that consumes an operator calls Classify
// before the next operand, since Operand chooses by Token, while the operator loops look at the
// character itself. The object holds only a view of the text and a reference to the variables, so
// both must outlive it.
class Parser {
 public:
  Parser(std::string_view text, std::array<double, 10>& variables)
      : Text(text.substr(0, MaxTextLength)), Variables(variables) {}

  ExprResult Evaluate() {
    Classify();
    // A blank line, or one that starts with ";" or an unknown character, is no error and gives 0.
    if (Token == TokenClass::Other || Token == TokenClass::Semicolon) return {0, true};
    double value = Statement();
    return {value, Token != TokenClass::Error};
  }

 private:
  char At(size_t position) const {
    return position >= 1 && position <= Text.size() ? Text[position - 1] : '\0';
  }
  char Current() const { return At(Position); }

  void SkipBlanks() {
    while (Position <= Text.size() && Current() == ' ') ++Position;
  }
  void Classify() {
    SkipBlanks();
    if (Token != TokenClass::Error) Token = ClassOf(Current());
  }
  void RaiseError() { Token = TokenClass::Error; }

  // A result outside the range of the real type is an error; the parse goes on with 0.
  double InRange(double value) {
    // NaN and infinity fail the first test; 1E38*10 is a finite double but exceeds RealMax and
    // fails the second.
    if (std::isfinite(value) && std::fabs(value) <= ExprEval::RealMax) return value;
    RaiseError();
    return 0;
  }

  std::string ReadWord() {
    std::string word;
    while (Position <= Text.size() && Delimiters.find(Current()) == std::string_view::npos) {
      char c = Current();
      // Turning letters to upper case lets function names and the exponent letter be typed in
      // either case.
      word += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
      ++Position;
    }
    return word;
  }

  double Statement() {
    if (Token == TokenClass::Variable) {
      // Looks ahead for "=" to tell an assignment from a variable that is merely read. Without it
      // Position returns to the V, and Token is still Variable, so Sum reads the operand anew.
      size_t start = Position;
      ++Position;
      SkipBlanks();
      if (!IsDigit(Current())) {
        RaiseError();
        return 0;
      }
      int index = Current() - '0';
      ++Position;
      SkipBlanks();
      if (Current() == '=') {
        ++Position;
        Classify();
        // The right side is a Sum, so assignments do not chain: "V1=V2=3" gives V1 the value of V2
        // and leaves "=3" unread.
        double value = Sum();
        Variables[index] = value;
        return value;
      }
      Position = start;
    }
    return Sum();
  }

  double Sum() {
    // Folds from the left: "10-4-3" is 6, then 3. An error does not stop the loop, but each turn
    // uses up an operator, so it ends with the text at the latest.
    double value = Product();
    for (;;) {
      SkipBlanks();
      char op = Current();
      if (op != '+' && op != '-') return value;
      ++Position;
      Classify();
      double right = Product();
      value = InRange(op == '+' ? value + right : value - right);
    }
  }

  double Product() {
    double value = Power();
    for (;;) {
      SkipBlanks();
      char op = Current();
      if (op != '*' && op != '/' && op != '%') return value;
      ++Position;
      Classify();
      double right = Power();
      if (op == '*') {
        value = InRange(value * right);
      } else if (op == '/') {
        if (right == 0)
          RaiseError();
        else
          value = InRange(value / right);
      } else {
        value = Remainder(value, right);
      }
    }
  }

  // The remainder of the operands truncated to 32-bit integers, with the sign of the left.
  double Remainder(double left, double right) {
    // Truncation comes first, so "5%0.5" is a remainder by 0 and an error, while "-7.9%3" is -7 %
    // 3 = -1.
    double a = std::trunc(left), b = std::trunc(right);
    if (b == 0) {
      RaiseError();
      return left;
    }
    // The range is checked while the values are still doubles, because converting one that does
    // not fit into int32_t is undefined.
    if (a < INT32_MIN || a > INT32_MAX || b < INT32_MIN || b > INT32_MAX) {
      RaiseError();
      return left;
    }
    auto dividend = static_cast<int32_t>(a), divisor = static_cast<int32_t>(b);
    if (divisor == -1) return 0;  // INT32_MIN % -1 would overflow
    return dividend % divisor;
  }

  // The sign of the base carries to the result: (-2)^2 is -4.
  double Power() {
    double base = Signed();
    if (Current() != '^') return base;
    ++Position;
    Classify();
    // The recursion groups to the right: "2^3^2" is 2^9 = 512. The exponent passes through Signed
    // too, so "2^-1" is 0.5.
    double exponent = Power();
    SkipBlanks();
    // A zero base is settled here, also for a negative exponent, where pow would give infinity.
    if (base == 0) return exponent == 0 ? 1 : 0;
    // pow gets the magnitude, since a negative base with a fractional exponent would give NaN.
    double magnitude = std::pow(std::fabs(base), exponent);
    return InRange(base < 0 ? -magnitude : magnitude);
  }

  double Signed() {
    char sign = Current();
    if (sign == '+' || sign == '-') {
      ++Position;
      Classify();
    }
    double value = Primary();
    // Zero is not negated, so that no negative zero arises.
    if (sign == '-' && value != 0) value = -value;
    return value;
  }

  double Primary() {
    if (Token == TokenClass::Operator && Current() == '(') {
      ++Position;
      Classify();
      // A whole Statement may stand in parentheses: "(V1=2)+3" sets V1 and gives 5.
      double value = Statement();
      SkipBlanks();
      if (Current() != ')') {
        RaiseError();
        return value;
      }
      ++Position;
      SkipBlanks();
      return value;
    }
    return Operand();
  }

  // A missing operand (as in "2+" or "*3") reads nothing and counts as 0.
  double Operand() {
    double value = 0;
    switch (Token) {
      case TokenClass::Variable:
        ++Position;
        SkipBlanks();
        if (IsDigit(Current())) {
          value = Variables[Current() - '0'];
          ++Position;
        } else {
          RaiseError();
        }
        break;
      case TokenClass::Number: {
        std::string word = ReadWord();
        // Prefixing with a string keeps GCC 12's -Wrestrict quiet: its inlined
        // basic_string::insert raises a false overlap warning (GCC bug 105651).
        if (!word.empty() && word[0] == '.') word = "0" + word;
        if (!ConvertNumber(word, value)) value = 0;
        // A well-formed number can still be too large: for "1E999" strtod gives infinity, which
        // becomes an error here.
        value = InRange(value);
        break;
      }
      case TokenClass::Name: value = CallFunction(); break;
      default: break;
    }
    SkipBlanks();
    return value;
  }

  // The argument of a function: "(" Statement ")", blanks allowed before "(".
  bool Argument(double& x) {
    SkipBlanks();
    if (Current() != '(') {
      RaiseError();
      return false;
    }
    ++Position;
    Classify();
    x = Statement();
    SkipBlanks();
    if (Current() != ')') {
      RaiseError();
      return false;
    }
    ++Position;
    return true;
  }

  // PI and E take no parentheses; other names must be in the table and be followed by an argument.
  // An unknown name, a malformed argument or one outside the function's domain raises the error
  // and yields 0.
  double CallFunction() {
    std::string name = ReadWord();
    if (name == "PI") return std::numbers::pi;
    if (name == "E") return std::numbers::e;
    enum Kind {
      Sin,
      Cos,
      Tan,
      Cotan,
      Exp,
      Ln,
      Log10,
      Log2,
      Abs,
      Sqr,
      Sqrt,
      ArcTan,
      ArcSin,
      ArcCos
    };
    static constexpr std::pair<std::string_view, Kind> Functions[] = {
        {"ABS", Abs},     {"ARCTAN", ArcTan}, {"ARCSIN", ArcSin}, {"ARCCOS", ArcCos},
        {"COS", Cos},     {"COTAN", Cotan},   {"EXP", Exp},       {"LN", Ln},
        {"LOG10", Log10}, {"LOG2", Log2},     {"SIN", Sin},       {"SQR", Sqr},
        {"SQRT", Sqrt},   {"TAN", Tan}};
    const Kind* kind = nullptr;
    // The binding is a reference, so kind points into the static table and stays valid after the
    // loop.
    for (const auto& [text, k] : Functions)
      if (text == name) kind = &k;
    if (!kind) {
      RaiseError();
      return 0;
    }
    double x = 0;
    if (!Argument(x)) return 0;
    auto fail = [this] {
      RaiseError();
      return 0.0;
    };
    switch (*kind) {
      case Sin: return std::sin(x);
      case Cos: return std::cos(x);
      case Tan: return std::cos(x) == 0 ? fail() : InRange(std::sin(x) / std::cos(x));
      case Cotan: return std::sin(x) == 0 ? fail() : InRange(std::cos(x) / std::sin(x));
      case Exp: return InRange(std::exp(x));
      case Ln: return x <= 0 ? fail() : std::log(x);
      case Log10: return x <= 0 ? fail() : std::log(x) / std::log(10.0);
      case Log2: return x <= 0 ? fail() : std::log(x) / std::log(2.0);
      case Abs: return std::fabs(x);
      case Sqr: return InRange(x * x);
      case Sqrt: return x < 0 ? fail() : std::sqrt(x);
      case ArcTan: return std::atan(x);
      // Uses arcsin x = arctan(x / sqrt(1 - x*x)): for 0.5 that is arctan(0.577) = 0.5236. At 1
      // and -1 the divisor would be 0.
      case ArcSin: return std::fabs(x) >= 1 ? fail() : std::atan(x / std::sqrt(1 - x * x));
      case ArcCos:
        return x == 0 || std::fabs(x) >= 1 ? fail() : std::atan(std::sqrt(1 - x * x) / x);
    }
    return 0;
  }

  std::string_view Text;
  std::array<double, 10>& Variables;
  size_t Position = 1;
  TokenClass Token = TokenClass::Other;
};

}  // namespace

// Each line gets a new Parser, so position and error state start afresh and only Variables carries
// over.
ExprResult ExprEval::EvalExpression(std::string_view text) {
  return Parser(text, Variables).Evaluate();
}

ExprEval& ProgramEvaluator() {
  // Created at the first call and shared by later ones, so a variable set through one caller is
  // seen by the next.
  static ExprEval evaluator;
  return evaluator;
}

ExprResult EvalExpression(std::string_view text) { return ProgramEvaluator().EvalExpression(text); }

}  // namespace mivo
