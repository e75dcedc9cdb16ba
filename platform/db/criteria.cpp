/*
 * Tests records against parsed criteria and orders values for sorting. Criteria::matches walks the
 * node list from root_; a comparison node fetches its column through the reader,
 * compare_to_literal reads the literal as the field's kind and gives a negative, zero or positive
 * result, and apply maps that to the operator. compare_for_sort shares compare_numbers but ranks
 * unlike kinds instead of converting them. The number and date readers serve unquoted literals
 * while parsing and quoted ones while matching. Matching leaves the node list unchanged, so
 * criteria parsed once can test many records.
 */
#include "platform/db/criteria.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "platform/db/text_fold.h"
#include "platform/vb/error.h"

namespace db {
namespace {

using Kind = Value::Kind;

bool is_number(const Value& v) {
  return v.kind() == Kind::Integer || v.kind() == Kind::Double || v.kind() == Kind::Currency;
}
bool is_nothing(const Value& v) { return v.is_null() || v.is_empty(); }

// NaN fails both tests and gives 0, so two equal infinities, whose difference is NaN, still
// compare equal in compare_numbers.
int sign(double d) { return d < 0 ? -1 : d > 0 ? 1 : 0; }

// Numbers by value: exactly for Integer and Currency, through double only when one is Double.
int compare_numbers(const Value& a, const Value& b) {
  if (a.kind() == Kind::Integer && b.kind() == Kind::Integer) {
    return a.as_integer() < b.as_integer() ? -1 : a.as_integer() > b.as_integer() ? 1 : 0;
  }
  // An Integer and a Currency are compared in Currency's raw units, so no fraction is rounded. An
  // Integer beyond kLimit would overflow when multiplied by kScale; ok then turns false and the
  // pair falls through to the comparison as doubles.
  if (a.kind() != Kind::Double && b.kind() != Kind::Double) {
    constexpr std::int64_t kLimit = INT64_MAX / vb::Currency::kScale;
    auto raw = [&](const Value& v, bool& ok) {
      if (v.kind() == Kind::Currency) return v.as_currency().raw();
      ok = ok && v.as_integer() >= -kLimit && v.as_integer() <= kLimit;
      return ok ? v.as_integer() * vb::Currency::kScale : 0;
    };
    bool ok = true;
    std::int64_t x = raw(a, ok), y = raw(b, ok);
    if (ok) return x < y ? -1 : x > y ? 1 : 0;
  }
  auto dbl = [](const Value& v) {
    return v.kind() == Kind::Integer    ? static_cast<double>(v.as_integer())
           : v.kind() == Kind::Currency ? v.as_currency().to_double()
                                        : v.as_double();
  };
  double x = dbl(a), y = dbl(b);
  // NaN equals NaN and comes after every other number, so sorting keeps a definite order: NaN
  // against 5 gives 1 - 0 = 1.
  if (std::isnan(x) || std::isnan(y)) return std::isnan(x) - std::isnan(y);
  return sign(x - y);
}

}  // namespace

// Blank text gives nullopt. A whole number too large for the integer read is not refused at once:
// from_chars reports the overflow and the Currency and Double attempts follow.
std::optional<Value> parse_criteria_number(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  if (s.empty()) return std::nullopt;
  long long n;
  auto r = std::from_chars(s.data(), s.data() + s.size(), n);
  if (r.ec == std::errc() && r.ptr == s.data() + s.size()) return Value(n);
  if (auto c = vb::Currency::parse(s)) {
    // 12.34567 has five characters after the point, so even if Currency accepts it, it is read as
    // a Double and keeps its digits.
    std::size_t dot = s.find('.');
    if (dot == std::string_view::npos || s.size() - dot - 1 <= 4) return Value(*c);
  }
  double d;
  // from_chars does not accept a leading plus sign, so it is cut off first.
  std::string_view t = (s.front() == '+') ? s.substr(1) : s;
  r = std::from_chars(t.data(), t.data() + t.size(), d);
  if (r.ec == std::errc() && r.ptr == t.data() + t.size()) return Value(d);
  return std::nullopt;
}

// Collects up to six numbers, skipping separators of any kind between them; time parts not given
// stay 0. A minus sign is skipped as a separator, so no part is ever negative. Fewer than three
// numbers, or text left after the sixth, gives nullopt, and try_from_parts has the last word on
// the values.
std::optional<vb::DateTime> parse_criteria_date(std::string_view s) {
  int p[6] = {0, 0, 0, 0, 0, 0};
  int n = 0;
  char date_sep = 0;
  std::size_t i = 0;
  while (i < s.size() && n < 6) {
    if (s[i] == ' ' || s[i] == ':' || s[i] == '-' || s[i] == '/' || s[i] == 'T') {
      if (n < 2 && (s[i] == '-' || s[i] == '/')) date_sep = s[i];
      ++i;
      continue;
    }
    auto r = std::from_chars(s.data() + i, s.data() + s.size(), p[n]);
    if (r.ec != std::errc()) return std::nullopt;
    i = static_cast<std::size_t>(r.ptr - s.data());
    ++n;
  }
  if (n < 3 || i != s.size()) return std::nullopt;
  // The separator before the second number decides the order: 03/04/2024 fills p with 3, 4, 2024
  // and becomes 4 March 2024, while 2024-03-04 is passed on as it stands.
  if (date_sep == '/') return vb::DateTime::try_from_parts(p[2], p[0], p[1], p[3], p[4], p[5]);
  return vb::DateTime::try_from_parts(p[0], p[1], p[2], p[3], p[4], p[5]);
}

namespace {

// Gives LIKE and comparisons with text one form for each kind. Booleans become 1 or 0, so a true
// field is LIKE '1', not 'true'; Null, Empty and binary values become empty text.
std::string text_of(const Value& v) {
  switch (v.kind()) {
    case Kind::Text:
      return v.as_text();
    case Kind::Integer:
      return std::to_string(v.as_integer());
    case Kind::Currency:
      return v.as_currency().to_string();
    case Kind::Double:
      return fmt::format("{}", v.as_double());
    case Kind::Boolean:
      return v.as_bool() ? "1" : "0";
    case Kind::Date:
      return v.as_date().to_sql_text();
    default:
      return {};
  }
}

// Equality is settled by fold_case alone; sort_key only orders texts that already differ, so texts
// with unlike folds never count as equal, even when their sort keys tie.
int compare_texts(std::string_view a, std::string_view b) {
  std::string fa = fold_case(a), fb = fold_case(b);
  if (fa == fb) return 0;
  return sort_key(a) < sort_key(b) ? -1 : 1;
}

// The field against a literal, the literal read as the field's kind; nullopt when it cannot be.
std::optional<int> compare_to_literal(const Value& field, const Value& lit) {
  if (field.kind() == Kind::Boolean) {
    bool b;
    if (lit.kind() == Kind::Boolean) {
      b = lit.as_bool();
    } else if (auto n = is_number(lit) ? std::optional<Value>(lit)
                                       : parse_criteria_number(text_of(lit))) {
      // Any non-zero number counts as true, so a true field equals 1, -1 and '5' alike.
      b = compare_numbers(*n, Value(0)) != 0;
    } else {
      std::string t = fold_case(text_of(lit));
      if (t != "true" && t != "false") return std::nullopt;
      b = t == "true";
    }
    return static_cast<int>(field.as_bool()) - static_cast<int>(b);
  }
  if (is_number(field)) {
    if (is_number(lit)) return compare_numbers(field, lit);
    if (lit.kind() == Kind::Boolean) return compare_numbers(field, Value(lit.as_bool() ? 1 : 0));
    if (auto n = parse_criteria_number(text_of(lit))) return compare_numbers(field, *n);
    return std::nullopt;
  }
  if (field.kind() == Kind::Date) {
    std::optional<vb::DateTime> d;
    if (lit.kind() == Kind::Date) {
      d = lit.as_date();
    } else if (lit.kind() == Kind::Text) {
      d = parse_criteria_date(lit.as_text());
      // Text outside the two criteria forms gets a second chance through the general conversion.
      // Its error is swallowed, so an unreadable date gives nullopt instead of stopping the
      // filter.
      if (!d) {
        try {
          d = lit.to_date();
        } catch (const vb::RuntimeError&) {
        }
      }
    }
    if (!d) return std::nullopt;
    return field.as_date() < *d ? -1 : field.as_date() > *d ? 1 : 0;
  }
  // The literal becomes text here, so a text field '10' is less than the unquoted number 9 if its
  // sort key is lower, whatever the numeric values.
  if (field.kind() == Kind::Text) return compare_texts(field.as_text(), text_of(lit));
  return std::nullopt;
}

bool apply(Criteria::Op op, int c) {
  switch (op) {
    case Criteria::Op::Eq:
      return c == 0;
    case Criteria::Op::Ne:
      return c != 0;
    case Criteria::Op::Lt:
      return c < 0;
    case Criteria::Op::Le:
      return c <= 0;
    case Criteria::Op::Gt:
      return c > 0;
    case Criteria::Op::Ge:
      return c >= 0;
    default:
      return false;
  }
}

// Two values are read with the same accessor only when their ranks agree; compare_for_sort
// switches on these numbers, so both must change together. Rank 5 is read as bytes there.
int kind_rank(const Value& v) {
  if (is_nothing(v)) return 0;
  if (v.kind() == Kind::Boolean) return 1;
  if (is_number(v)) return 2;
  if (v.kind() == Kind::Date) return 3;
  if (v.kind() == Kind::Text) return 4;
  return 5;
}

}  // namespace

void raise_bad_arguments() {
  throw vb::RuntimeError(3001,
                         "Arguments are of the wrong type, are out of acceptable range, or are "
                         "in conflict with one another.",
                         "ADODB.Recordset");
}

int compare_for_sort(const Value& a, const Value& b) {
  int ra = kind_rank(a), rb = kind_rank(b);
  if (ra != rb) return ra < rb ? -1 : 1;
  switch (ra) {
    case 0:
      return 0;
    case 1:
      return static_cast<int>(a.as_bool()) - static_cast<int>(b.as_bool());
    case 2:
      return compare_numbers(a, b);
    case 3:
      return a.as_date() < b.as_date() ? -1 : a.as_date() > b.as_date() ? 1 : 0;
    // Unlike compare_texts, equal sort keys give 0 here, which leaves the order of such records to
    // the caller's sort.
    case 4: {
      std::string ka = sort_key(a.as_text()), kb = sort_key(b.as_text());
      return ka < kb ? -1 : ka > kb ? 1 : 0;
    }
    default: {
      const Bytes& x = a.as_bytes();
      const Bytes& y = b.as_bytes();
      return x < y ? -1 : x > y ? 1 : 0;
    }
  }
}

// A negative root_ comes from blank criteria, which accept every record.
bool Criteria::matches(const ColumnReader& read) const { return root_ < 0 || eval(root_, read); }

// Or and And stop at the first operand that settles the result, so later columns may not be read
// at all. The recursion depth is bounded by the nesting limit kept during parsing.
bool Criteria::eval(int index, const ColumnReader& read) const {
  const Node& n = nodes_[index];
  switch (n.type) {
    case Node::Type::Or:
      return std::any_of(n.operands.begin(), n.operands.end(),
                         [&](int operand) { return eval(operand, read); });
    case Node::Type::And:
      return std::all_of(n.operands.begin(), n.operands.end(),
                         [&](int operand) { return eval(operand, read); });
    case Node::Type::Not:
      // Logic is two-valued, unlike SQL: for a Null field, x = 5 is false, so NOT x = 5 is true.
      return !eval(n.left, read);
    case Node::Type::Compare:
      break;
  }
  Value field = read(n.column);
  switch (n.op) {
    case Op::IsNull:
      return is_nothing(field);
    case Op::IsNotNull:
      return !is_nothing(field);
    case Op::Like:
      return !is_nothing(field) && like_match(text_of(field), text_of(n.literal));
    case Op::NotLike:
      return !is_nothing(field) && !like_match(text_of(field), text_of(n.literal));
    default:
      break;
  }
  // Comparing with the word null acts as a test for Null or Empty; the ordering operators never
  // match it.
  if (n.literal.is_null()) {
    if (n.op == Op::Eq) return is_nothing(field);
    if (n.op == Op::Ne) return !is_nothing(field);
    return false;
  }
  if (is_nothing(field)) return false;
  auto c = compare_to_literal(field, n.literal);
  // A literal that cannot be read as the field's kind simply differs from it: a number field <>
  // 'abc' is true, and =, < and the others are false.
  if (!c) return n.op == Op::Ne;
  return apply(n.op, *c);
}

}  // namespace db
