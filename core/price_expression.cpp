#include "core/price_expression.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "core/marn_generic_sql.h"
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

class Parser {
 public:
  Parser(std::string_view text, const PriceFormulaValues& values) : text_(text), values_(values) {}

  Decimal run() {
    skip_blanks();
    if (pos_ >= text_.size()) fail("a fórmula está vazia");
    Decimal d = expression();
    skip_blanks();
    if (pos_ < text_.size()) unexpected();
    return d;
  }

 private:
  Decimal expression() {
    Decimal d = term();
    for (;;) {
      skip_blanks();
      if (take('+')) {
        d = add(d, term());
      } else if (take('-')) {
        d = add(d, negate(term()));
      } else {
        return d;
      }
    }
  }

  Decimal term() {
    Decimal d = unary();
    for (;;) {
      skip_blanks();
      if (take('*')) {
        d = multiply(d, unary());
      } else if (take('/')) {
        d = divide(d, unary());
      } else {
        return d;
      }
    }
  }

  Decimal unary() {
    skip_blanks();
    if (take('-')) return nested([this] { return negate(unary()); });
    if (take('+')) return nested([this] { return unary(); });
    return primary();
  }

  Decimal primary() {
    skip_blanks();
    if (pos_ >= text_.size()) fail("a fórmula termina antes do fim da expressão");
    const char c = text_[pos_];
    if (c == '(') {
      ++pos_;
      Decimal d = nested([this] { return expression(); });
      skip_blanks();
      if (!take(')')) fail("falta fechar um parêntese");
      return d;
    }
    if (c == '@') return placeholder();
    if ((c >= '0' && c <= '9') || c == '.') return number();
    unexpected();
  }

  Decimal placeholder() {
    if (const PriceFormulaValue* v = placeholder_at(text_, pos_, values_)) {
      pos_ += v->Nome_Parametro.size();
      return *parse_decimal(price_formula_number(v->Valor_Parametro));
    }
    std::size_t end = pos_ + 1;
    while (end < text_.size() && ident_char(text_[end])) ++end;
    fail("parâmetro desconhecido " + vb::excerpt(text_.substr(pos_, end - pos_)));
  }

  Decimal number() {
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
  Decimal nested(F&& f) {
    if (++depth_ > kMaxNesting) fail("expressão aninhada demais");
    Decimal d = f();
    --depth_;
    return d;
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
  const Decimal d = rounded(Parser(formula, values).run(), 4);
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
