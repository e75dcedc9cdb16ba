/*
 * Writes SQL literals as text: sql_literal switches on the kind of the Value and hands numbers,
 * dates and bytes to the small writers of the unnamed namespace, and text to quote_text.
 * sql_date_literal shares the date writer but first turns a value that is not a date into one.
 * inline_parameters scans a statement once and puts the sql_literal of each numbered parameter in
 * its place. Nothing is kept between calls.
 */
#include "platform/db/literal.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>

#include "platform/db/error.h"

namespace db {
namespace {

constexpr char kHex[] = "0123456789abcdef";

bool is_hex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// The sign is looked for in the finished text, not in the value, so a double of -0.0, written
// "-0", also gets its parentheses: "(-0)".
std::string number_literal(std::string text) {
  if (!text.empty() && text[0] == '-') return "(" + text + ")";
  return text;
}

std::string double_literal(double d) {
  // SQL has no bare number for these, so they are quoted and cast; both tests must precede the
  // formatting, which would write nan or inf as a word.
  if (std::isnan(d)) return "'NaN'::float8";
  if (std::isinf(d)) return d > 0 ? "'Infinity'::float8" : "'-Infinity'::float8";
  return number_literal(fmt::format("{}", d));
}

std::string date_literal(const vb::DateTime& d) {
  return "'" + d.to_iso() + "'";  // microseconds only when there are any
}

std::string bytes_literal(const Bytes& bytes) {
  std::string out;
  // Two digits a byte plus the 11 characters around them, so one reservation is enough.
  out.reserve(bytes.size() * 2 + 12);
  out += "'\\x";
  for (std::uint8_t b : bytes) {
    out += kHex[b >> 4];
    out += kHex[b & 0xF];
  }
  out += "'::bytea";
  return out;
}

}  // namespace

std::optional<std::string> bare_guid(std::string_view text) {
  // {8-4-4-4-12}
  if (text.size() != 38 || text.front() != '{' || text.back() != '}') return std::nullopt;
  std::string out;
  out.reserve(36);
  for (std::size_t i = 1; i < 37; ++i) {
    char c = text[i];
    // Positions count the opening brace, so the dashes of 8-4-4-4-12 stand at 9, 14, 19 and 24,
    // one further than in the bare form.
    bool dash = (i == 9 || i == 14 || i == 19 || i == 24);
    if (dash ? c != '-' : !is_hex(c)) return std::nullopt;
    out += ascii_upper(c);
  }
  return out;
}

std::string quote_text(std::string_view text) {
  check_storable_text(text, "O texto");
  if (auto guid = bare_guid(text)) return "'" + *guid + "'";
  std::string out;
  out.reserve(text.size() + 2);
  out += '\'';
  for (char c : text) {
    if (c == '\'') out += '\'';
    out += c;
  }
  out += '\'';
  return out;
}

std::string quote_identifier(std::string_view name) {
  std::string out;
  out.reserve(name.size() + 2);
  out += '"';
  for (char c : name) {
    if (c == '\0') throw Error("42602", "Nome inválido: contém o caractere nulo.", "");
    if (c == '"') out += '"';
    out += ascii_lower(c);
  }
  out += '"';
  return out;
}

bool is_plain_identifier(std::string_view name) {
  bool start = true;
  int dots = 0;
  for (char c : name) {
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    bool digit = c >= '0' && c <= '9';
    if (c == '.') {
      if (start || ++dots > 1) return false;
      start = true;
      continue;
    }
    if (!(letter || (digit && !start))) return false;
    start = false;
  }
  return !start;
}

std::string sql_literal(const Value& value) {
  using Kind = Value::Kind;
  switch (value.kind()) {
    case Kind::Empty:
    case Kind::Null:
      return "NULL";
    case Kind::Boolean:
      return value.as_bool() ? "1" : "0";
    case Kind::Integer:
      return number_literal(std::to_string(value.as_integer()));
    case Kind::Double:
      return double_literal(value.as_double());
    case Kind::Currency:
      return number_literal(value.as_currency().to_string());
    case Kind::Text:
      return quote_text(value.as_text());
    case Kind::Date:
      return date_literal(value.as_date());
    case Kind::Bytes:
      return bytes_literal(value.as_bytes());
  }
  return "NULL";
}

std::string sql_date_literal(const Value& value) {
  using Kind = Value::Kind;
  switch (value.kind()) {
    case Kind::Empty:
    case Kind::Null:
      return "NULL";
    case Kind::Date:
      return date_literal(value.as_date());
    case Kind::Text:
      // The search finds nothing in an empty text as well as in one of spaces, so both end here; a
      // tab counts as content and goes on to to_date.
      if (value.as_text().find_first_not_of(' ') == std::string::npos) {
        return "'1900-01-01 00:00:00'";
      }
      [[fallthrough]];
    default:
      return date_literal(value.to_date());
  }
}

std::string inline_parameters(std::string_view sql, const std::vector<Value>& params) {
  std::string out;
  for (std::size_t i = 0; i < sql.size(); ++i) {
    if (sql[i] == '$' && i + 1 < sql.size() &&
        std::isdigit(static_cast<unsigned char>(sql[i + 1]))) {
      // The whole run of digits is taken, so $12 is parameter 12 and not $1 followed by a 2.
      std::size_t j = i + 1;
      while (j < sql.size() && std::isdigit(static_cast<unsigned char>(sql[j]))) ++j;
      // $1 reads params[0]; at() throws std::out_of_range for a number beyond the list.
      out += sql_literal(params.at(std::stoul(std::string(sql.substr(i + 1, j - i - 1))) - 1));
      i = j - 1;
    } else {
      out += sql[i];
    }
  }
  return out;
}

}  // namespace db
