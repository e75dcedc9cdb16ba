#include "core/data/Cls_Record.h"

#include "core/data/marn_generic_sql.h"
#include "core/data/record_rows.h"
#include "platform/db/literal.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace {

constexpr const char* kSource = "Cls_Record";
// What SQL Server made of an empty text where a date goes.
constexpr const char* kEmptyDate = "1900-01-01 00:00:00";

[[noreturn]] void raise(long number, const char* text) {
  throw vb::RuntimeError(number, text, kSource);
}

[[noreturn]] void raise_mismatch(std::string_view field, const char* what) {
  throw vb::RuntimeError(
      vb::kTypeMismatch,
      "Tipo incompatível: o valor do campo " + std::string(field) + " não é " + what + ".",
      kSource);
}

bool is_blank_text(const db::Value& v) {
  return v.kind() == db::Value::Kind::Text && vb::Trim(v.as_text()).empty();
}

// The kind a value of its own type is written as.
int own_kind(const db::Value& v) {
  switch (v.kind()) {
    case db::Value::Kind::Boolean:
      return Cls_Record::kBoolean;
    case db::Value::Kind::Integer:
    case db::Value::Kind::Double:
    case db::Value::Kind::Currency:
      return Cls_Record::kDouble;
    case db::Value::Kind::Date:
      return Cls_Record::kDate;
    case db::Value::Kind::Text:
      return Cls_Record::kText;
    default:
      return Cls_Record::kOwnType;  // Null, Empty and bytes: their SQL literal
  }
}

}  // namespace

void Cls_Record::AddNew(std::string_view table) {
  mode_ = Mode::Insert;
  table_ = std::string(table);
  where_.clear();
  names_.clear();
  values_.clear();
  field_count_ = 0;
  sql_.clear();
}

void Cls_Record::Edit(std::string_view table, std::string_view where_clause) {
  AddNew(table);
  mode_ = Mode::Update;
  where_ = std::string(where_clause);
}

void Cls_Record::Edit(std::string_view table, std::initializer_list<KeyColumn> keys) {
  if (keys.size() == 0) raise(kNoStatement, "Nenhuma coluna de chave especificada em Edit.");
  std::string where = "WHERE ";
  bool first = true;
  for (const KeyColumn& key : keys) {
    if (!first) where += " AND ";
    first = false;
    where += vb::Trim(key.first);
    where += key.second.is_null() || key.second.is_empty() ? " IS NULL"
                                                           : " = " + db::sql_literal(key.second);
  }
  Edit(table, where);
}

void Cls_Record::Fd(std::string_view field, const db::Value& value, int kind, int max_length) {
  if (mode_ == Mode::None) raise(kNoStatement, "AddNew ou Edit não especificados.");
  const std::string name = vb::Trim(field);
  const std::string lit = literal(name, value, kind, max_length);
  const std::string separator = field_count_ > 0 ? ", " : "";
  if (mode_ == Mode::Insert) {
    names_ += separator + name;
    values_ += separator + lit;
  } else {
    names_ += separator + name + "=" + lit;
  }
  ++field_count_;
}

void Cls_Record::Fd(std::string_view field, const db::Field& value, int kind, int max_length) {
  Fd(field, value.Value(), kind, max_length);
}

std::string Cls_Record::literal(std::string_view field, const db::Value& value, int kind,
                                int max_length) const {
  if (kind == kOwnType) {
    kind = own_kind(value);
    if (kind == kOwnType) return db::sql_literal(value);
  }
  switch (kind) {
    case kBoolean:
      if (value.is_null() || value.is_empty()) return "0";
      return value.to_bool() ? "1" : "0";
    case kSmallInt:
    case kLong:
    case kSingle:
    case kDouble:
    case kCurrency:
      if (std::optional<std::string> number = core::number_literal(value)) return *number;
      raise_mismatch(field, "um número");
    case kDate:
      if (value.is_null()) return "NULL";
      return date_literal(field, value);
    case kText: {
      if (value.is_null()) return "NULL";
      const std::string text = value.to_text();
      return db::quote_text(max_length > 0 ? vb::Left(text, max_length) : text);
    }
    default:
      if (value.is_null()) return "NULL";
      // The raw kind: server expressions pass as written; a value of another type is
      // written as the literal of its type, never in the workstation's regional form.
      if (value.kind() == db::Value::Kind::Text || value.is_empty()) return value.to_text();
      return db::sql_literal(value);
  }
}

std::string Cls_Record::date_literal(std::string_view field, const db::Value& value) const {
  if (database_type_ != kHashDates && database_type_ != kQuotedDates) {
    raise(kNoDatabaseType,
          "Nenhum tipo de objConn de Dados foi definido < Propriedade DatabaseType >");
  }
  std::string text;
  if (value.is_empty() || is_blank_text(value)) {
    text = kEmptyDate;
  } else if (value.kind() == db::Value::Kind::Date) {
    text = value.as_date().to_sql_text();
  } else if (value.kind() == db::Value::Kind::Text && vb::IsDate(value)) {
    text = vb::CDate(value).to_sql_text();
  } else if (value.is_number()) {
    text = vb::CDate(value).to_sql_text();
  } else {
    raise_mismatch(field, "uma data");
  }
  const char* delimiter = database_type_ == kHashDates ? "#" : "'";
  return delimiter + text + delimiter;
}

void Cls_Record::CreateSQL() {
  switch (mode_) {
    case Mode::None:
      raise(kNoStatement, "AddNew ou Edit não especificados.");
    case Mode::Insert:
      sql_ = "INSERT INTO " + table_ + " (" + names_ + ") VALUES (" + values_ + ")";
      break;
    case Mode::Update:
      sql_ = "UPDATE " + table_ + " SET " + names_ + " " + where_;
      break;
  }
  mode_ = Mode::None;
}

void Cls_Record::SQL(std::string_view) { raise(kReadOnly, "Esta propriedade é somente leitura"); }
