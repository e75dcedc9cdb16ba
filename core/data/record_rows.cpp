#include "core/data/record_rows.h"

#include "core/data/marn_generic_sql.h"
#include "platform/db/connection.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace core {
namespace {

constexpr const char* kSource = "RecordRows";

[[noreturn]] void raise_columns(std::string_view column) {
  throw vb::RuntimeError(
      800,
      "A coluna " + std::string(column) + " não é a que as linhas anteriores deram nesta posição.",
      kSource);
}

// An element of a PostgreSQL array literal: quoted, its quotes and backslashes escaped.
std::string quoted_element(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

}  // namespace

std::optional<std::string> number_literal(const db::Value& value) {
  if (value.is_null()) return "0";
  if (value.is_empty() ||
      (value.kind() == db::Value::Kind::Text && vb::Trim(value.as_text()).empty()))
    return "0.000";
  return Marn_Generic::sql_number_text(value, 3, Marn_Generic::DecimalsRule::KeepAll);
}

RecordRows::RecordRows(std::string table, std::string key_column, std::string key_type)
    : table_(std::move(table)),
      key_column_(std::move(key_column)),
      key_type_(std::move(key_type)) {}

void RecordRows::row(const db::Value& key) {
  if (rows_ > 0 && at_ != columns_.size()) {
    raise_columns(at_ < columns_.size() ? columns_[at_].name : std::string("(nenhuma)"));
  }
  if (rows_ > 0) keys_ += ',';
  keys_ += key.is_null() || key.is_empty() ? std::string("NULL") : quoted_element(key.to_text());
  ++rows_;
  at_ = 0;
}

void RecordRows::add(std::string_view column, bool number,
                     const std::optional<std::string>& element) {
  if (rows_ == 0) raise_columns(column);
  const std::string name = vb::Trim(column);
  if (rows_ == 1) {
    columns_.push_back({name, number, {}});
  } else if (at_ >= columns_.size() || columns_[at_].name != name ||
             columns_[at_].number != number) {
    raise_columns(name);
  }
  Column& c = columns_[at_++];
  if (rows_ > 1) c.values += ',';
  c.values += element ? *element : std::string("NULL");
}

void RecordRows::number(std::string_view column, const db::Value& value) {
  std::optional<std::string> n = number_literal(value);
  if (!n) {
    throw vb::RuntimeError(
        vb::kTypeMismatch,
        "Tipo incompatível: o valor do campo " + std::string(column) + " não é um número.",
        kSource);
  }
  add(column, true, *n);
}

void RecordRows::text(std::string_view column, const db::Value& value) {
  add(column, false,
      value.is_null() ? std::nullopt : std::optional<std::string>(quoted_element(value.to_text())));
}

void RecordRows::null_number(std::string_view column) { add(column, true, std::nullopt); }
void RecordRows::null_text(std::string_view column) { add(column, false, std::nullopt); }

std::string RecordRows::unnest(bool with_key) const {
  std::string types, names;
  int n = 0;
  const auto add_one = [&](const std::string& type, const std::string& name) {
    if (n) {
      types += ", ";
      names += ", ";
    }
    // Bound as text and cast here: a statement binding an array is planned for every call,
    // and these are planned once for any rows (they join on a key, or only insert).
    types += "$" + std::to_string(++n) + "::text::" + type + "[]";
    names += name;
  };
  if (with_key) add_one(key_type_, "voq_row_key");
  for (const Column& c : columns_) add_one(c.number ? "numeric" : "text", c.name);
  return "unnest(" + types + ") AS r (" + names + ")";
}

std::vector<db::Value> RecordRows::arrays(bool with_key) const {
  std::vector<db::Value> out;
  if (with_key) out.emplace_back("{" + keys_ + "}");
  for (const Column& c : columns_) out.emplace_back("{" + c.values + "}");
  return out;
}

void RecordRows::check_complete() const {
  if (rows_ > 0 && at_ != columns_.size()) raise_columns(columns_[at_].name);
}

std::int64_t RecordRows::update(db::Connection& connection) const {
  check_complete();
  if (rows_ == 0 || columns_.empty()) return 0;
  std::string set;
  for (const Column& c : columns_) {
    if (!set.empty()) set += ", ";
    set += c.name + " = r." + c.name;
  }
  // unnest of several arrays pairs their elements by position: one row per key.
  return connection.execute("UPDATE " + table_ + " t SET " + set + " FROM " + unnest(true) +
                                " WHERE t." + key_column_ + " = r.voq_row_key",
                            arrays(true));
}

std::int64_t RecordRows::insert(db::Connection& connection) const {
  check_complete();
  if (rows_ == 0 || columns_.empty()) return 0;
  std::string names;
  for (const Column& c : columns_) names += (names.empty() ? "" : ", ") + c.name;
  return connection.execute(
      "INSERT INTO " + table_ + " (" + names + ") SELECT " + names + " FROM " + unnest(false),
      arrays(false));
}

}  // namespace core
