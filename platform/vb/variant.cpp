/*
 * Implements the runtime's dynamic value: type reporting, strict access, conversion and comparison
 * over one std::variant. The conversions to other types switch on kind() and hand the kinds
 * without a rule of their own to to_double(), which is also where the numeric ones refuse Null and
 * Bytes. In to_long, to_int and to_currency, whole numbers and Currency skip the double so that no
 * digits are lost. Comparison settles Null, Bytes and text first, then reduces the rest to a
 * Number, compared exactly unless one side is binary.
 */
#include "platform/vb/variant.h"

#include <cmath>
#include <limits>
#include <utility>

#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/error.h"

namespace vb {

namespace {

// The largest whole amount whose scaled form still fits 64 signed bits; to_currency checks against
// it before scaling.
constexpr std::int64_t kMaxCurrencyUnits = INT64_MAX / Currency::kScale;

// Halves to even on the binary value, as CLng and CInt round.
double round_half_even(double x) {
  const double r = std::round(x);
  // std::round takes halves away from zero, so an exact half is halved, rounded and doubled to
  // land on an even number: 2.5 gives 2 * round(1.25) = 2, and 3.5 gives 2 * round(1.75) = 4.
  if (std::fabs(x - std::trunc(x)) == 0.5) return 2.0 * std::round(x / 2.0);
  return r;
}

std::int64_t whole_in_range(double x, double low, double high) {
  const double r = round_half_even(x);
  // Written as a negated test so that NaN, which fails both comparisons, raises too. It must come
  // before the cast, which is undefined for a double outside the integer's range.
  if (!(r >= low && r <= high)) raise(kOverflow);
  return static_cast<std::int64_t>(r);
}

// Rounds a Currency to whole units, halves to even, in integer arithmetic only. Division truncates
// toward zero, so the remainder has the sign of raw and any step away from zero follows that sign.
std::int64_t whole_of(Currency c) {
  const std::int64_t raw = c.raw();
  std::int64_t q = raw / Currency::kScale;
  const std::int64_t r = raw % Currency::kScale;
  const std::int64_t twice = 2 * (r < 0 ? -r : r);
  // 2.5 leaves q = 2 with exactly half a unit over, and an even q stays 2; 3.5 leaves q = 3, which
  // is odd and goes to 4; -3.5 goes from -3 to -4.
  if (twice > Currency::kScale || (twice == Currency::kScale && q % 2 != 0)) q += raw < 0 ? -1 : 1;
  return q;
}

// Changes A to Z only, whatever the locale; bytes of accented letters pass through untouched.
std::string to_lower_ascii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return out;
}

}  // namespace

Variant::Variant(unsigned long i) : Variant(static_cast<unsigned long long>(i)) {}

Variant::Variant(unsigned long long i) {
  if (i > static_cast<unsigned long long>(INT64_MAX)) raise(kOverflow);
  v_ = static_cast<std::int64_t>(i);
}

Variant Variant::null() {
  Variant v;
  // NullTag is an alternative of its own, because a default-constructed Variant already means
  // Empty.
  v.v_ = NullTag{};
  return v;
}

VarType Variant::var_type() const {
  switch (kind()) {
    case Kind::Empty:
      return VarType::Empty;
    case Kind::Null:
      return VarType::Null;
    case Kind::Boolean:
      return VarType::Boolean;
    case Kind::Integer: {
      const std::int64_t i = std::get<std::int64_t>(v_);
      // 2147483647 reports Long and 2147483648 reports LongLong, though both are stored as the
      // same 64-bit alternative.
      return i >= INT32_MIN && i <= INT32_MAX ? VarType::Long : VarType::LongLong;
    }
    case Kind::Double:
      return VarType::Double;
    case Kind::Currency:
      return VarType::Currency;
    case Kind::Text:
      return VarType::String;
    case Kind::Date:
      return VarType::Date;
    case Kind::Bytes:
      return VarType::ByteArray;
  }
  return VarType::Empty;
}

bool Variant::is_number() const {
  const Kind k = kind();
  return k == Kind::Integer || k == Kind::Double || k == Kind::Currency;
}

namespace {
// Shared by the as_ accessors: no conversion is tried, so even an Integer read with as_double()
// raises. It relies on raise() not returning.
template <class T, class V>
const T& get_or_mismatch(const V& v) {
  if (const T* p = std::get_if<T>(&v)) return *p;
  raise(kTypeMismatch);
}
}  // namespace

bool Variant::as_bool() const { return get_or_mismatch<bool>(v_); }
std::int64_t Variant::as_integer() const { return get_or_mismatch<std::int64_t>(v_); }
double Variant::as_double() const { return get_or_mismatch<double>(v_); }
Currency Variant::as_currency() const { return get_or_mismatch<Currency>(v_); }
// The reference points into this Variant, so it must not be used after the Variant is assigned to
// or destroyed.
const std::string& Variant::as_text() const { return get_or_mismatch<std::string>(v_); }
DateTime Variant::as_date() const { return get_or_mismatch<DateTime>(v_); }
const Bytes& Variant::as_bytes() const { return get_or_mismatch<Bytes>(v_); }

bool Variant::to_bool() const {
  switch (kind()) {
    case Kind::Empty:
      return false;
    case Kind::Boolean:
      return std::get<bool>(v_);
    case Kind::Text: {
      // The lowered copy needs a name because s is only a view into it and is used down to
      // parse_number.
      const std::string t = to_lower_ascii(std::get<std::string>(v_));
      std::string_view s = t;
      while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
      while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
      // The words are accepted in English and Portuguese, in either case and with spaces around
      // them. Other text must read as a number, so "2" is true, "0" is false and "abc" raises a
      // type mismatch.
      if (s == "true" || s == "verdadeiro") return true;
      if (s == "false" || s == "falso") return false;
      const auto n = parse_number(s);
      if (!n) raise(kTypeMismatch);
      return *n != 0;
    }
    case Kind::Integer:
      return std::get<std::int64_t>(v_) != 0;
    case Kind::Currency:
      return std::get<Currency>(v_) != Currency();
    case Kind::Date:
      return std::get<DateTime>(v_).micros() != 0;
    default:
      return to_double() != 0;  // Null and bytes raise there
  }
}

std::int64_t Variant::to_long() const {
  switch (kind()) {
    case Kind::Integer: {
      const std::int64_t i = std::get<std::int64_t>(v_);
      if (i < INT32_MIN || i > INT32_MAX) raise(kOverflow);
      return i;
    }
    case Kind::Currency: {
      const std::int64_t i = whole_of(std::get<Currency>(v_));
      if (i < INT32_MIN || i > INT32_MAX) raise(kOverflow);
      return i;
    }
    default:
      // Empty, Boolean, Double, Date and Text all arrive here as a double, so True gives -1 and a
      // text is parsed before it is rounded.
      return whole_in_range(to_double(), INT32_MIN, INT32_MAX);
  }
}

// Integer and Currency values reach the 16-bit test below unchecked, so an Integer of 40000 raises
// there; the other kinds have already been checked by whole_in_range.
int Variant::to_int() const {
  const Kind k = kind();
  const std::int64_t i = k == Kind::Integer    ? std::get<std::int64_t>(v_)
                         : k == Kind::Currency ? whole_of(std::get<Currency>(v_))
                                               : whole_in_range(to_double(), INT16_MIN, INT16_MAX);
  if (i < INT16_MIN || i > INT16_MAX) raise(kOverflow);
  return static_cast<int>(i);
}

double Variant::to_double() const {
  switch (kind()) {
    case Kind::Empty:
      return 0;
    case Kind::Null:
      raise(kInvalidUseOfNull);
    case Kind::Boolean:
      return std::get<bool>(v_) ? -1 : 0;
    case Kind::Integer:
      // Beyond 2^53 a double cannot hold every whole number, which is why to_long, to_int and
      // to_currency take Integer before calling this method.
      return static_cast<double>(std::get<std::int64_t>(v_));
    case Kind::Double:
      return std::get<double>(v_);
    case Kind::Currency:
      return std::get<Currency>(v_).to_double();
    case Kind::Date:
      return std::get<DateTime>(v_).to_serial();
    case Kind::Text: {
      const auto n = parse_number(std::get<std::string>(v_));
      if (!n) raise(kTypeMismatch);
      return *n;
    }
    case Kind::Bytes:
      break;
  }
  raise(kTypeMismatch);
}

Currency Variant::to_currency() const {
  switch (kind()) {
    case Kind::Currency:
      return std::get<Currency>(v_);
    case Kind::Integer: {
      const std::int64_t i = std::get<std::int64_t>(v_);
      // The limit is tested on the unscaled number, since scaling first could already overflow.
      if (i < -kMaxCurrencyUnits || i > kMaxCurrencyUnits) raise(kOverflow);
      return Currency::from_units(i);
    }
    case Kind::Text: {
      // Parsed straight into Currency, so the decimals of the text do not pass through a binary
      // double.
      const auto c = parse_currency(std::get<std::string>(v_));
      if (!c) raise(kTypeMismatch);
      return *c;
    }
    default:
      return Currency::from_double(to_double());
  }
}

DateTime Variant::to_date() const {
  switch (kind()) {
    case Kind::Empty:
      return DateTime();
    case Kind::Date:
      return std::get<DateTime>(v_);
    case Kind::Text: {
      const auto d = parse_date(std::get<std::string>(v_));
      if (!d) raise(kTypeMismatch);
      return *d;
    }
    default:
      // Numbers are read as date serials; Null and Bytes raise inside to_double().
      return DateTime::from_serial(to_double());
  }
}

std::string Variant::to_text() const& {
  switch (kind()) {
    case Kind::Empty:
      return {};
    case Kind::Null:
      raise(kInvalidUseOfNull);
    case Kind::Boolean:
      return std::get<bool>(v_) ? "True" : "False";
    case Kind::Integer:
      return std::to_string(std::get<std::int64_t>(v_));
    case Kind::Double:
      return number_text(std::get<double>(v_));
    case Kind::Currency:
      return number_text(std::get<Currency>(v_));
    case Kind::Date:
      return date_text(std::get<DateTime>(v_));
    case Kind::Text:
      return std::get<std::string>(v_);
    case Kind::Bytes: {
      const Bytes& b = std::get<Bytes>(v_);
      return std::string(b.begin(), b.end());
    }
  }
  return {};
}

std::string Variant::to_text() && {
  // Moving leaves this Variant's text in an unspecified state, which is acceptable because the
  // overload binds only to expiring values.
  if (auto* text = std::get_if<std::string>(&v_)) return std::move(*text);
  return std::as_const(*this).to_text();
}

// Null is tested first because to_text() raises on it; Empty already gives "" there.
std::string Variant::text_or_empty() const& { return is_null() ? std::string() : to_text(); }

std::string Variant::text_or_empty() && {
  if (auto* text = std::get_if<std::string>(&v_)) return std::move(*text);
  return std::as_const(*this).text_or_empty();
}

namespace {

// A value that compares as a number: whole, Currency (exact) or binary.
struct Number {
  // Tells which one of the three fields below holds the value; the other two stay at zero.
  enum class Kind { Whole, Money, Binary } kind;
  std::int64_t whole = 0;
  Currency money;
  double binary = 0;

  static Number of_whole(std::int64_t i) { return {Kind::Whole, i, {}, 0}; }
  static Number of_money(Currency c) { return {Kind::Money, 0, c, 0}; }
  static Number of_binary(double d) { return {Kind::Binary, 0, {}, d}; }
};

// Callers must have dealt with Null, Bytes and Text before this. Of the kinds left, Double and
// Date take the default branch, a Date as its serial.
Number number_of(const Variant& v) {
  switch (v.kind()) {
    case Variant::Kind::Integer:
      return Number::of_whole(v.as_integer());
    case Variant::Kind::Boolean:
      return Number::of_whole(v.as_bool() ? -1 : 0);
    case Variant::Kind::Currency:
      return Number::of_money(v.as_currency());
    case Variant::Kind::Empty:
      return Number::of_whole(0);
    default:
      return Number::of_binary(v.to_double());
  }
}

// The built-in <=> on doubles gives a partial ordering, which does not convert to the weak
// ordering the callers return.
std::weak_ordering order(double a, double b) {
  if (a < b) return std::weak_ordering::less;
  if (a > b) return std::weak_ordering::greater;
  return std::weak_ordering::equivalent;
}

// Puts whole numbers and Currency on the same scale. 128 bits are needed because a large 64-bit
// integer times the scale would overflow. A Binary number must not come here, as its whole field
// is just 0.
__int128 scaled(const Number& n) {
  return n.kind == Number::Kind::Money ? __int128(n.money.raw())
                                       : __int128(n.whole) * Currency::kScale;
}

double binary_of(const Number& n) {
  switch (n.kind) {
    case Number::Kind::Whole:
      return static_cast<double>(n.whole);
    case Number::Kind::Money:
      return n.money.to_double();
    default:
      return n.binary;
  }
}

std::weak_ordering compare_numbers(const Number& a, const Number& b) {
  // One binary side makes both binary; otherwise 12 against a Currency of 12.50 is settled exactly
  // on scaled integers.
  if (a.kind == Number::Kind::Binary || b.kind == Number::Kind::Binary)
    return order(binary_of(a), binary_of(b));
  const __int128 x = scaled(a);
  const __int128 y = scaled(b);
  return x < y   ? std::weak_ordering::less
         : x > y ? std::weak_ordering::greater
                 : std::weak_ordering::equivalent;
}

std::weak_ordering compare_texts(std::string_view a, std::string_view b) {
  const int c = a.compare(b);
  return c < 0   ? std::weak_ordering::less
         : c > 0 ? std::weak_ordering::greater
                 : std::weak_ordering::equivalent;
}

// A number-like value against a text.
std::weak_ordering compare_with_text(const Variant& value, const std::string& text) {
  // Empty acts as "" here and not as 0, so it equals the text "" but sorts before "0".
  if (value.is_empty()) return compare_texts("", text);
  if (value.kind() == Variant::Kind::Date) {
    if (const auto d = parse_date(text)) return value.as_date() <=> *d;
  }
  if (const auto n = parse_number(text))
    return compare_numbers(number_of(value), Number::of_binary(*n));
  return std::weak_ordering::less;
}

}  // namespace

std::weak_ordering Variant::compare(const Variant& other) const {
  const Kind a = kind();
  const Kind b = other.kind();
  // The order of the tests matters: Null and Bytes are settled first, as number_of would raise on
  // them, and texts next, so that only number-like kinds reach the end.
  if (a == Kind::Null || b == Kind::Null) {
    if (a == b) return std::weak_ordering::equivalent;
    return a == Kind::Null ? std::weak_ordering::less : std::weak_ordering::greater;
  }
  if (a == Kind::Bytes || b == Kind::Bytes) {
    if (a != b) return a == Kind::Bytes ? std::weak_ordering::greater : std::weak_ordering::less;
    const Bytes& x = as_bytes();
    const Bytes& y = other.as_bytes();
    return std::lexicographical_compare_three_way(x.begin(), x.end(), y.begin(), y.end());
  }
  if (a == Kind::Text && b == Kind::Text) return compare_texts(as_text(), other.as_text());
  if (b == Kind::Text) return compare_with_text(*this, other.as_text());
  // Comparing 0 with the result swaps less and greater, since the helper was asked from the other
  // side.
  if (a == Kind::Text) return 0 <=> compare_with_text(other, as_text());
  if (a == Kind::Date && b == Kind::Date) return as_date() <=> other.as_date();
  return compare_numbers(number_of(*this), number_of(other));
}

bool Variant::equal(const Variant& other) const {
  // Needed because compare() calls two Nulls equivalent for sorting, while for equality a Null
  // matches nothing, itself included.
  if (is_null() || other.is_null()) return false;
  return compare(other) == std::weak_ordering::equivalent;
}

}  // namespace vb
