// Variant: the value the forms' code passes around and what a recordset field holds.
// Empty (never assigned) and Null (the database's NULL) are distinct; conversions follow the
// runtime's rules: Empty reads as 0 or "", Null raises "Invalid use of Null" (94) where a
// concrete value is needed, and text converts to a number only when it reads as one (else 13).
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace vb {

using Bytes = std::vector<std::uint8_t>;

// The VarType codes, which callers pass around as type numbers.
enum class VarType : int {
  Empty = 0,
  Null = 1,
  Integer = 2,
  Long = 3,
  Single = 4,
  Double = 5,
  Currency = 6,
  Date = 7,
  String = 8,
  Boolean = 11,
  Decimal = 14,
  Byte = 17,
  LongLong = 20,
  ByteArray = 8209,
};

class Variant {
 public:
  enum class Kind { Empty, Null, Boolean, Integer, Double, Currency, Text, Date, Bytes };

  Variant() = default;  // Empty
  static Variant null();
  Variant(bool b) : v_(b) {}
  Variant(int i) : v_(static_cast<std::int64_t>(i)) {}
  Variant(long i) : v_(static_cast<std::int64_t>(i)) {}
  Variant(long long i) : v_(static_cast<std::int64_t>(i)) {}
  // Counts and sizes; a value beyond 64 signed bits raises Overflow (6).
  Variant(unsigned int i) : v_(static_cast<std::int64_t>(i)) {}
  Variant(unsigned long i);
  Variant(unsigned long long i);
  Variant(double d) : v_(d) {}
  Variant(Currency c) : v_(c) {}
  Variant(DateTime d) : v_(d) {}
  Variant(std::string s) : v_(std::move(s)) {}
  Variant(std::string_view s) : v_(std::string(s)) {}
  Variant(const char* s) : v_(std::string(s)) {}
  Variant(Bytes b) : v_(std::move(b)) {}

  // Inline: every conversion and test of a grid's or recordset's cells asks for it.
  Kind kind() const { return static_cast<Kind>(v_.index()); }
  // The VarType code: Integer values report Long when they fit 32 bits, else LongLong.
  VarType var_type() const;
  bool is_empty() const { return kind() == Kind::Empty; }
  bool is_null() const { return kind() == Kind::Null; }
  bool is_number() const;  // Boolean excluded, as IsNumeric's value kinds

  // Direct access; the kind must match (else run-time error 13).
  bool as_bool() const;
  std::int64_t as_integer() const;
  double as_double() const;
  Currency as_currency() const;
  const std::string& as_text() const;
  DateTime as_date() const;
  const Bytes& as_bytes() const;

  // Conversions with the runtime's rules (CBool, CLng, CDbl, CCur, CDate, CStr).
  bool to_bool() const;
  std::int64_t to_long() const;  // halves to even, overflow of 32 bits raises 6
  int to_int() const;            // CInt: halves to even, overflow of 16 bits raises 6
  double to_double() const;
  Currency to_currency() const;
  DateTime to_date() const;
  std::string to_text() const&;  // Null raises 94; Empty gives ""
  std::string to_text() &&;      // the same, moving a text out rather than copying it

  // Text of the value with Null and Empty as "", the way `& ""` is used to read a field.
  std::string text_or_empty() const&;
  std::string text_or_empty() &&;

  // Comparison as the forms' `=` and `<` between two Variants: numbers by value across
  // kinds (Empty is 0, True is -1), texts with texts (binary), dates by value (and with numbers
  // by their serial). A text against a number compares as numbers when the text reads as one
  // (IsNumeric), so a text field holding "12" equals 12 when a form compares
  // a field with a typed number; a text that is no number sorts after every number, without
  // an error. A text against a date compares as dates when it reads as one. Empty against a
  // text is "". Null compares as unknown: equal() is false (even with Null) and compare() puts
  // Null before every value, so sorts put it first. Bytes sort after everything else.
  bool equal(const Variant& other) const;
  std::weak_ordering compare(const Variant& other) const;
  friend bool operator==(const Variant& a, const Variant& b) { return a.equal(b); }

 private:
  struct NullTag {
    bool operator==(const NullTag&) const = default;
  };
  std::variant<std::monostate, NullTag, bool, std::int64_t, double, Currency, std::string, DateTime,
               Bytes>
      v_;
};

}  // namespace vb
