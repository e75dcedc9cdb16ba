#include "core/money/price_expression.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <type_traits>

#include "core/data/marn_generic_sql.h"
#include "platform/vb/error.h"
#include "platform/vb/text_excerpt.h"

namespace core {

namespace {

using Int = __int128;

constexpr int kMaxScale = 20;  // decimals kept after a product or a quotient
constexpr int kDivisionDigits = 24;
constexpr int kMaxNesting = 100;  // parentheses and signs

[[noreturn]] void fail(const std::string& what) {
  throw vb::RuntimeError(kPriceFormulaError, "Erro na fórmula: " + what, "PriceFormula");
}

Int pow10(int n) {
  Int p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

Int checked_mul(Int a, Int b) {
  Int r;
  if (__builtin_mul_overflow(a, b, &r)) fail("valor fora do limite");
  return r;
}

Int checked_add(Int a, Int b) {
  Int r;
  if (__builtin_add_overflow(a, b, &r)) fail("valor fora do limite");
  return r;
}

// An exact decimal: m / 10^s.
struct Decimal {
  Int m = 0;
  int s = 0;
};

Decimal normalized(Decimal d) {
  while (d.s > 0 && d.m % 10 == 0) {
    d.m /= 10;
    --d.s;
  }
  return d;
}

// Rounded half to even to `scale` decimals (nothing changes with fewer decimals).
Decimal rounded(Decimal d, int scale) {
  if (d.s <= scale) return d;
  const Int div = pow10(d.s - scale);
  Int q = d.m / div;
  const Int r = d.m % div;
  const Int twice = (r < 0 ? -r : r) * 2;
  if (twice > div || (twice == div && q % 2 != 0)) q += d.m < 0 ? -1 : 1;
  return normalized({q, scale});
}

Decimal with_scale(Decimal d, int scale) {  // scale >= d.s
  return {checked_mul(d.m, pow10(scale - d.s)), scale};
}

Decimal add(Decimal a, Decimal b) {
  const int s = std::max(a.s, b.s);
  return normalized({checked_add(with_scale(a, s).m, with_scale(b, s).m), s});
}

Decimal negate(Decimal a) { return {-a.m, a.s}; }

Decimal multiply(Decimal a, Decimal b) {
  a = normalized(a);
  b = normalized(b);
  return rounded(normalized({checked_mul(a.m, b.m), a.s + b.s}), kMaxScale);
}

Decimal divide(Decimal a, Decimal b) {
  if (b.m == 0) fail("divisão por zero");
  a = normalized(a);
  b = normalized(b);
  const bool negative = (a.m < 0) != (b.m < 0);
  const Int num = a.m < 0 ? -a.m : a.m;
  const Int den = b.m < 0 ? -b.m : b.m;
  // Long division of the mantissas, as many decimals as fit.
  Int q = num / den;
  Int r = num % den;
  int digits = 0;
  Int next;
  while (digits < kDivisionDigits && !__builtin_mul_overflow(q, Int(10), &next) &&
         !__builtin_mul_overflow(r, Int(10), &r)) {
    q = next + r / den;
    r %= den;
    ++digits;
  }
  // a / b = (a.m / b.m) × 10^(b.s - a.s), and a.m / b.m = q / 10^digits.
  Decimal d{negative ? -q : q, digits + a.s - b.s};
  if (d.s < 0) d = {checked_mul(d.m, pow10(-d.s)), 0};
  return rounded(normalized(d), kMaxScale);
}

bool ident_char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

// The dictionary entry written at `pos` (which holds "@"): the longest name that stands whole
// there; null when none.
const PriceFormulaValue* placeholder_at(std::string_view text, std::size_t pos,
                                        const PriceFormulaValues& values) {
  const PriceFormulaValue* best = nullptr;
  for (const PriceFormulaValue& v : values) {
    const std::string& name = v.Nome_Parametro;
    if (name.empty() || text.compare(pos, name.size(), name) != 0) continue;
    const std::size_t end = pos + name.size();
    if (end < text.size() && ident_char(text[end]) && ident_char(name.back())) continue;
    if (best == nullptr || name.size() > best->Nome_Parametro.size()) best = &v;
  }
  return best;
}

std::optional<Decimal> parse_decimal(std::string_view text) {
  Decimal d;
  bool digits = false;
  bool point = false;
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      digits = true;
      if (d.s >= 30) continue;  // decimals beyond any use
      Int next;
      if (__builtin_mul_overflow(d.m, Int(10), &next)) return std::nullopt;
      d.m = next + (c - '0');
      if (point) ++d.s;
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  if (negative) d.m = -d.m;
  return normalized(d);
}

// Half away from zero to `scale` decimals, a negative scale rounding left of the point (as
// the database server's ROUND does); `truncate` cuts instead.
Decimal rounded_away(Decimal d, Int scale, bool truncate) {
  d = normalized(d);
  if (scale >= d.s) return d;
  if (scale < -38) return {};
  const int drop = d.s - static_cast<int>(scale);
  if (drop > 38) return {};
  const Int div = pow10(drop);
  Int q = d.m / div;
  const Int r = d.m % div;
  if (!truncate && (r < 0 ? -r : r) * 2 >= div) q += d.m < 0 ? -1 : 1;
  if (scale >= 0) return normalized({q, static_cast<int>(scale)});
  return {checked_mul(q, pow10(static_cast<int>(-scale))), 0};
}

// Towards minus infinity (FLOOR) or plus infinity (CEILING), to a whole number.
Decimal whole(Decimal d, bool up) {
  d = normalized(d);
  if (d.s == 0) return d;
  const Int div = pow10(d.s);
  Int q = d.m / div;
  const Int r = d.m % div;
  if (r != 0 && (r > 0) == up) q += up ? 1 : -1;
  return {q, 0};
}

int compare(Decimal a, Decimal b) {
  const int s = std::max(a.s, b.s);
  const Int x = with_scale(a, s).m;
  const Int y = with_scale(b, s).m;
  return x < y ? -1 : x > y ? 1 : 0;
}

// A value of the formula: a number, or NULL (what NULLIF, a CASE without ELSE or NULL give);
// arithmetic over NULL is NULL. A condition is true, false or unknown (a comparison with NULL).
using Number = std::optional<Decimal>;
using Truth = std::optional<bool>;

// Parses and evaluates in one pass. Besides the arithmetic it takes the functions that stored
// formulas use (ROUND, ABS, FLOOR, CEILING, ISNULL, COALESCE, NULLIF, IIF), CASE ... END and
// conditions made of comparisons joined by AND, OR and NOT; words compare without letter case.
// Every other word is refused.
class Parser {
 public:
  Parser(std::string_view text, const PriceFormulaValues& values) : text_(text), values_(values) {}

  Number run() {
    skip_blanks();
    if (pos_ >= text_.size()) fail("a fórmula está vazia");
    Number d = expression();
    skip_blanks();
    if (pos_ < text_.size()) unexpected();
    return d;
  }

 private:
  template <class F>
  Number both(const Number& a, const Number& b, F&& f) const {
    if (skipping_ || !a || !b) return std::nullopt;
    return f(*a, *b);
  }

  // While a branch that is not taken is read (CASE, IIF), nothing in it is computed, so a
  // division by zero there is no error, as on the database server.
  class Skip {
   public:
    Skip(Parser& p, bool skip) : p_(p), was_(p.skipping_) { p.skipping_ = was_ || skip; }
    ~Skip() { p_.skipping_ = was_; }

   private:
    Parser& p_;
    bool was_;
  };

  Number expression() {
    Number d = term();
    for (;;) {
      skip_blanks();
      if (take('+')) {
        d = both(d, term(), add);
      } else if (take('-')) {
        d = both(d, term(), [](Decimal a, Decimal b) { return add(a, negate(b)); });
      } else {
        return d;
      }
    }
  }

  Number term() {
    Number d = unary();
    for (;;) {
      skip_blanks();
      if (take('*')) {
        d = both(d, unary(), multiply);
      } else if (take('/')) {
        d = both(d, unary(), divide);
      } else {
        return d;
      }
    }
  }

  Number unary() {
    skip_blanks();
    if (take('-'))
      return nested([this]() -> Number {
        Number d = unary();
        if (d) return negate(*d);
        return d;
      });
    if (take('+')) return nested([this] { return unary(); });
    return primary();
  }

  Number primary() {
    skip_blanks();
    if (pos_ >= text_.size()) fail("a fórmula termina antes do fim da expressão");
    const char c = text_[pos_];
    if (c == '(') {
      ++pos_;
      Number d = nested([this] { return expression(); });
      expect(')');
      return d;
    }
    if (c == '@') return placeholder();
    if ((c >= '0' && c <= '9') || c == '.') return number();
    if (letter(c)) return nested([this] { return function(); });
    unexpected();
  }

  Number function() {
    const std::size_t at = pos_;
    const std::string name = word();
    if (name == "NULL") return std::nullopt;
    if (name == "CASE") return case_expression();
    skip_blanks();
    if (!take('(')) {
      pos_ = at;
      unexpected();
    }
    Number result;
    if (name == "ROUND") {
      const Number value = expression();
      expect(',');
      const Number scale = expression();
      Number mode = Decimal{};
      if (comma()) mode = expression();
      if (!value || !scale || !mode) {
        result = std::nullopt;
      } else {
        result = rounded_away(*value, whole(*scale, false).m, mode->m != 0);
      }
    } else if (name == "ABS" || name == "FLOOR" || name == "CEILING") {
      const Number value = expression();
      if (value && name == "ABS") result = value->m < 0 ? negate(*value) : *value;
      if (value && name != "ABS") result = whole(*value, name == "CEILING");
    } else if (name == "ISNULL" || name == "COALESCE") {
      result = expression();
      int count = 1;
      while (comma()) {
        Number next = expression();
        if (!result) result = next;
        ++count;
      }
      if (count < 2 || (name == "ISNULL" && count != 2))
        fail("número de argumentos inválido em " + name);
    } else if (name == "NULLIF") {
      const Number value = expression();
      expect(',');
      const Number other = expression();
      result = value && other && compare(*value, *other) == 0 ? std::nullopt : value;
    } else if (name == "IIF") {
      const bool when = condition().value_or(false);
      expect(',');
      Number yes, no;
      {
        Skip skip(*this, !when);
        yes = expression();
      }
      expect(',');
      {
        Skip skip(*this, when);
        no = expression();
      }
      result = when ? yes : no;
    } else {
      pos_ = at;
      fail("função não aceita em fórmulas: " + name);
    }
    expect(')');
    return result;
  }

  // CASE WHEN condition THEN value ... [ELSE value] END, or CASE value WHEN value THEN ...
  Number case_expression() {
    std::optional<Number> subject;
    if (!next_word_is("WHEN")) subject = expression();
    std::optional<Number> chosen;
    while (next_word_is("WHEN")) {
      word();
      Skip after_choice(*this, chosen.has_value());
      Truth when;
      if (subject) {
        const Number value = expression();
        if (*subject && value) when = compare(**subject, *value) == 0;
      } else {
        when = condition();
      }
      expect_word("THEN");
      const bool taken = !chosen && !skipping_ && when.value_or(false);
      Skip not_taken(*this, !taken);
      const Number then = expression();
      if (taken) chosen.emplace(then);
    }
    if (next_word_is("ELSE")) {
      word();
      Skip not_taken(*this, chosen.has_value());
      const Number otherwise = expression();
      if (!chosen) chosen.emplace(otherwise);
    }
    expect_word("END");
    return chosen.value_or(std::nullopt);
  }

  Truth condition() {
    Truth t = conjunction();
    while (next_word_is("OR")) {
      word();
      const Truth u = conjunction();
      t = (t == true || u == true) ? Truth(true) : (t && u) ? Truth(false) : std::nullopt;
    }
    return t;
  }

  Truth conjunction() {
    Truth t = negation();
    while (next_word_is("AND")) {
      word();
      const Truth u = negation();
      t = (t == false || u == false) ? Truth(false) : (t && u) ? Truth(true) : std::nullopt;
    }
    return t;
  }

  Truth negation() {
    if (next_word_is("NOT")) {
      word();
      return nested([this]() -> Truth {
        const Truth t = negation();
        return t ? Truth(!*t) : std::nullopt;
      });
    }
    return comparison();
  }

  // value operator value, or a condition between parentheses.
  Truth comparison() {
    skip_blanks();
    const std::size_t at = pos_;
    const int depth = depth_;
    if (take('(')) {
      try {
        Truth t = nested([this] { return condition(); });
        expect(')');
        return t;
      } catch (const vb::RuntimeError&) {
        pos_ = at;  // a parenthesised value that a comparison follows
        depth_ = depth;
      }
    }
    const Number left = expression();
    skip_blanks();
    static constexpr std::string_view kOperators[] = {"<=", ">=", "<>", "!=", "=", "<", ">"};
    for (std::string_view op : kOperators) {
      if (text_.compare(pos_, op.size(), op) != 0) continue;
      pos_ += op.size();
      const Number right = expression();
      if (!left || !right) return std::nullopt;
      const int c = compare(*left, *right);
      if (op == "<=") return c <= 0;
      if (op == ">=") return c >= 0;
      if (op == "<>" || op == "!=") return c != 0;
      if (op == "=") return c == 0;
      if (op == "<") return c < 0;
      return c > 0;
    }
    fail("falta o operador de comparação");
  }

  Number placeholder() {
    if (const PriceFormulaValue* v = placeholder_at(text_, pos_, values_)) {
      pos_ += v->Nome_Parametro.size();
      return *parse_decimal(price_formula_number(v->Valor_Parametro));
    }
    std::size_t end = pos_ + 1;
    while (end < text_.size() && ident_char(text_[end])) ++end;
    fail("parâmetro desconhecido " + vb::excerpt(text_.substr(pos_, end - pos_)));
  }

  Number number() {
    std::size_t end = pos_;
    while (end < text_.size() && ((text_[end] >= '0' && text_[end] <= '9') || text_[end] == '.')) {
      ++end;
    }
    const std::optional<Decimal> d = parse_decimal(text_.substr(pos_, end - pos_));
    if (!d) fail("número inválido " + vb::excerpt(text_.substr(pos_, end - pos_)));
    pos_ = end;
    return *d;
  }

  template <class F>
  std::invoke_result_t<F&> nested(F&& f) {
    if (++depth_ > kMaxNesting) fail("expressão aninhada demais");
    auto d = f();
    --depth_;
    return d;
  }

  static bool letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

  // The word at the position, upper-cased; the position moves past it.
  std::string word() {
    skip_blanks();
    std::string w;
    while (pos_ < text_.size() && (letter(text_[pos_]) || text_[pos_] == '_' ||
                                   (!w.empty() && text_[pos_] >= '0' && text_[pos_] <= '9'))) {
      const char c = text_[pos_++];
      w += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return w;
  }

  bool next_word_is(std::string_view expected) {
    const std::size_t at = pos_;
    const bool is = word() == expected;
    pos_ = at;
    return is;
  }

  void expect_word(std::string_view expected) {
    if (!next_word_is(expected)) fail("falta " + std::string(expected));
    word();
  }

  void expect(char c) {
    skip_blanks();
    if (!take(c)) {
      if (c == ')') fail("falta fechar um parêntese");
      fail(std::string("falta \"") + c + "\"");
    }
  }

  bool comma() {
    skip_blanks();
    return take(',');
  }

  [[noreturn]] void unexpected() {
    fail("texto inesperado \"" + std::string(text_.substr(pos_, 20)) + "\"");
  }

  void skip_blanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                   text_[pos_] == '\r' || text_[pos_] == '\n')) {
      ++pos_;
    }
  }

  bool take(char c) {
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  std::string_view text_;
  const PriceFormulaValues& values_;
  std::size_t pos_ = 0;
  int depth_ = 0;
  bool skipping_ = false;
};

}  // namespace

std::string price_formula_number(double value) {
  std::string text =
      Marn_Generic::sql_number_text(db::Value(value), 2, Marn_Generic::DecimalsRule::KeepAll)
          .value_or("0.00");
  const std::size_t point = text.find('.');
  if (point == std::string::npos) return text + ".00";
  text = text.substr(0, std::min(text.size(), point + 3));
  while (text.size() < point + 3) text += '0';
  return text;
}

std::string substitute_price_formula(std::string_view formula, const PriceFormulaValues& values) {
  std::string out;
  out.reserve(formula.size());
  for (std::size_t pos = 0; pos < formula.size();) {
    if (formula[pos] == '@') {
      if (const PriceFormulaValue* v = placeholder_at(formula, pos, values)) {
        out += price_formula_number(v->Valor_Parametro);
        pos += v->Nome_Parametro.size();
        continue;
      }
    }
    out += formula[pos++];
  }
  return out;
}

vb::Currency evaluate_price_formula(std::string_view formula, const PriceFormulaValues& values) {
  const Number value = Parser(formula, values).run();
  if (!value) fail("o resultado da fórmula é nulo");
  const Decimal d = rounded(*value, 4);
  const Decimal raw = with_scale(d, 4);
  if (raw.m > INT64_MAX || raw.m < INT64_MIN) fail("valor fora do limite");
  return vb::Currency::from_raw(static_cast<std::int64_t>(raw.m));
}

bool check_price_formula(std::string_view formula, const PriceFormulaValues& values,
                         std::string* error) {
  try {
    evaluate_price_formula(formula, values);
    return true;
  } catch (const vb::RuntimeError& e) {
    if (error != nullptr) *error = e.description();
    return false;
  }
}

}  // namespace core
