#include "core/data/marn_generic_data.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/mod_general_trevandolio_sql.h"
#include "core/session/session_context.h"
#include "platform/db/literal.h"
#include "platform/vb/binary_file.h"
#include "platform/vb/strings.h"

namespace Marn_Generic {
namespace {

bool wants_no_records(long options) {
  return options != adOptionUnspecified && (options & adExecuteNoRecords) != 0;
}

db::Recordset run_statement(std::string_view statement, std::span<const db::Value> params,
                            long* records_affected, long options) {
  db::Connection& conn = Session().Connection();
  db::Recordset rs;
  std::int64_t affected = 0;
  if (wants_no_records(options)) {
    affected = conn.execute(statement, params);
  } else {
    rs = conn.open(statement, params);
    affected = rs.records_affected();
  }
  if (records_affected) *records_affected = static_cast<long>(affected);
  Session().LastStatement = std::string(statement);
  return rs;
}

// Empty or spaces only, as Trim would leave it empty.
bool is_blank_text(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

bool is_blank(const db::Value& v) {
  if (v.is_null() || v.is_empty()) return true;
  return v.kind() == db::Value::Kind::Text && is_blank_text(v.as_text());
}

// A text of digits with at most one "." or "," decimal mark and a leading sign, in "." form;
// nullopt for any other text.
std::optional<std::string> plain_number(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    if (text[0] == '-') out = "-";
    i = 1;
  }
  bool digits = false, mark = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digits = true;
      out.push_back(c);
    } else if ((c == '.' || c == ',') && !mark) {
      mark = true;
      out.push_back('.');
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  return out;
}

// The key compared as text.
std::string quoted_key(const db::Value& key) {
  switch (key.kind()) {
    case db::Value::Kind::Empty:
    case db::Value::Kind::Null:
      return "''";
    case db::Value::Kind::Text:
      return "'" + mod_General_Trevandolio::SqlQuote(key.as_text()) + "'";
    case db::Value::Kind::Boolean:
      return key.as_bool() ? "'1'" : "'0'";
    case db::Value::Kind::Integer:
    case db::Value::Kind::Double:
    case db::Value::Kind::Currency:
      return "'" + sql_number_text(key, 0, DecimalsRule::KeepAll).value_or("0") + "'";
    default:
      return db::sql_literal(key);
  }
}

// The key written unquoted: a number, or a plain column name; nullopt for anything else.
std::optional<std::string> unquoted_key(const db::Value& key) {
  switch (key.kind()) {
    case db::Value::Kind::Empty:
    case db::Value::Kind::Null:
    case db::Value::Kind::Bytes:
      return std::nullopt;
    case db::Value::Kind::Text: {
      const std::string text = vb::Trim(key.as_text());
      if (auto number = plain_number(text)) {
        return (*number)[0] == '-' ? "(" + *number + ")" : *number;
      }
      if (db::is_plain_identifier(text)) return text;
      return std::nullopt;
    }
    default:
      return db::sql_literal(key);
  }
}

std::optional<db::Bytes> read_file(const std::string& path) { return vb::read_binary_file(path); }

bool is_word_at(std::string_view text, std::size_t at, std::string_view word) {
  if (at + word.size() > text.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[at + i])) != word[i]) return false;
  }
  const auto ident = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  return (at == 0 || !ident(text[at - 1])) &&
         (at + word.size() == text.size() || !ident(text[at + word.size()]));
}

// Where the FROM of a "SELECT ... FROM ..." stands outside quotes, comments and parentheses.
std::optional<std::size_t> top_level_from(std::string_view sql) {
  int depth = 0;
  for (std::size_t i = 0; i < sql.size(); ++i) {
    const char c = sql[i];
    if (c == '\'' || c == '"') {
      const std::size_t close = sql.find(c, i + 1);
      if (close == std::string_view::npos) return std::nullopt;
      i = close;  // a doubled quote reads as two quoted runs side by side
    } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
      i = sql.find('\n', i);
      if (i == std::string_view::npos) return std::nullopt;
    } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
      i = sql.find("*/", i + 2);
      if (i == std::string_view::npos) return std::nullopt;
      ++i;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      --depth;
    } else if (depth == 0 && is_word_at(sql, i, "from")) {
      return i;
    }
  }
  return std::nullopt;
}

[[noreturn]] void refuse_query(std::string_view query, const std::string& why) {
  throw db::Error("42601", why, std::string(query));
}

// "select <fields> from <table>[ where <where>] <tail>", built in one allocation.
std::string select_statement(std::string_view fields, std::string_view table,
                             std::string_view where_head, std::string_view where_tail,
                             std::string_view tail) {
  std::string sql;
  sql.reserve(24 + fields.size() + table.size() + where_head.size() + where_tail.size() +
              tail.size());
  sql += "select ";
  sql += fields;
  sql += " from ";
  sql += table;
  if (!where_head.empty() || !where_tail.empty()) {
    sql += " where ";
    sql += where_head;
    sql += where_tail;
  }
  sql += ' ';
  sql += tail;
  return sql;
}

// Opens the statement into `rs`, asking the error handler on a failure; true when a row came.
bool open_handled(db::Recordset& rs, const std::string& sql, db::Connection* connection) {
  for (;;) {
    try {
      db::Connection& conn = connection ? *connection : Session().Connection();
      rs = conn.open(sql);
      return !rs.EOF_();
    } catch (...) {
      rs = db::Recordset();
      // A deadlock victim is retried when the handler says so (silently), as is a query the
      // user asked to repeat; a look-up must not read "no row" where there is one.
      if (HandleError(true, true, "Marn_Generic.OpenRecordset") != kErrorRetry) return false;
    }
  }
}

}  // namespace

db::Recordset ExecuteSQL(std::string_view statement, long* records_affected, long options) {
  return run_statement(statement, {}, records_affected, options);
}

db::Recordset ExecuteSQL(std::string_view statement, std::span<const db::Value> params,
                         long* records_affected, long options) {
  return run_statement(statement, params, records_affected, options);
}

db::Recordset ExecuteSQL(std::string_view statement, std::initializer_list<db::Value> params,
                         long* records_affected, long options) {
  return run_statement(statement, std::span<const db::Value>(params.begin(), params.size()),
                       records_affected, options);
}

bool ExecuteAffects(std::string_view statement) {
  long affected = 0;
  ExecuteSQL(statement, &affected, adExecuteNoRecords);
  return affected > 0;
}

bool OpenRecordset(db::Recordset& rs, std::string_view fields, std::string_view table,
                   std::string_view where, std::string_view tail, int /*cursor_type*/,
                   int /*lock_type*/, db::Connection* connection) {
  rs = db::Recordset();
  const std::string sql =
      select_statement(fields, table, is_blank_text(where) ? std::string_view() : where, {}, tail);
  return open_handled(rs, sql, connection);
}

db::Value LookupValue(std::string_view field, std::string_view table, std::string_view key_field,
                      const db::Value& key_value, std::string_view tail, db::Connection* connection,
                      bool quote) {
  std::string condition;
  if (!is_blank_text(key_field) || !is_blank(key_value)) {
    std::optional<std::string> key = quote ? quoted_key(key_value) : unquoted_key(key_value);
    if (!key) return {};
    condition = "=" + *key;
  }
  const std::string sql = select_statement(
      field, table, condition.empty() ? std::string_view() : key_field, condition, tail);
  db::Recordset rs;
  if (!open_handled(rs, sql, connection)) return {};
  db::Value value = rs.Fields(0).Value();
  if (value.is_null()) return {};
  return value;
}

db::Value LookupValue(std::string_view field, std::string_view table, std::string_view key_field,
                      const db::Field& key_value, std::string_view tail, db::Connection* connection,
                      bool quote) {
  return LookupValue(field, table, key_field, key_value.Value(), tail, connection, quote);
}

std::string GetTableInfo(std::string_view table, std::string_view attribute) {
  const std::string name = vb::Trim(attribute);
  if (!db::is_plain_identifier(name) || name.find('.') != std::string::npos) return {};
  db::Connection& conn = Session().Connection();
  const db::Value key{table};
  db::Recordset rs =
      vb::UCase(name) == "PKEY"
          ? conn.open("SELECT tabi_pkey FROM voq_tableinfo WHERE tabi_alia = $1", {key})
          : conn.open("SELECT tabi_" + name + " FROM voq_tableinfo WHERE tabi_pkey = $1", {key});
  if (rs.EOF_()) return {};
  return rs.Fields(0).Value().text_or_empty();
}

bool SaveFileToDatabase(std::string_view query, std::string_view field, const std::string& path,
                        std::span<const db::Value> params) {
  const std::string column = vb::Trim(field);
  if (!db::is_plain_identifier(column) || column.find('.') != std::string::npos) {
    refuse_query(query, "O nome da coluna \"" + column + "\" não é válido.");
  }
  std::string_view select = query;
  while (!select.empty() &&
         (select.back() == ';' || std::isspace(static_cast<unsigned char>(select.back())))) {
    select.remove_suffix(1);
  }
  const std::size_t start = select.find_first_not_of(" \t\r\n");
  std::optional<std::size_t> from = top_level_from(select);
  if (start == std::string_view::npos || !is_word_at(select, start, "select") || !from) {
    refuse_query(query, "A consulta do arquivo deve ser um SELECT de uma tabela.");
  }
  std::optional<db::Bytes> bytes = read_file(path);
  if (!bytes) return false;

  // The row is found again by its physical address, under a row lock, on a connection of its
  // own, so the file is committed whatever the global connection's transaction does.
  db::Connection second(Session().Connection().params());
  second.begin_transaction();
  db::Recordset row = second.open("SELECT ctid::text, tableoid::regclass::text " +
                                      std::string(select.substr(*from)) + " FOR UPDATE",
                                  params);
  if (row.EOF_()) {
    second.rollback();
    return false;
  }
  const std::string table = row.Fields(1).Value().as_text();
  second.execute("UPDATE " + table + " SET " + column + " = $1 WHERE ctid = $2::tid",
                 {db::Value(std::move(*bytes)), row.Fields(0).Value()});
  second.commit();
  return true;
}

bool LoadFileFromDatabase(std::string_view query, std::string_view field, const std::string& path,
                          std::span<const db::Value> params) {
  db::Recordset rs = Session().Connection().open(query, params);
  if (rs.EOF_()) return false;
  return FieldToFile(rs.Fields(vb::Trim(field)), path);
}

bool FieldToFile(const db::Field& field, const std::string& path) {
  try {
    const db::Value value = field.Value();
    std::string_view data;
    if (value.kind() == db::Value::Kind::Bytes) {
      const db::Bytes& b = value.as_bytes();
      data = std::string_view(reinterpret_cast<const char*>(b.data()), b.size());
    } else if (value.kind() == db::Value::Kind::Text) {
      data = value.as_text();
    } else {
      return false;
    }
    std::error_code ec;
    std::filesystem::remove(path, ec);
    if (ec) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    out.close();
    return static_cast<bool>(out);
  } catch (const std::exception&) {
    return false;
  }
}

bool FileToField(db::Value& field, const std::string& path) {
  std::optional<db::Bytes> bytes = read_file(path);
  if (!bytes) return false;
  field = db::Value(std::move(*bytes));
  return true;
}

int FieldTypeClass(const db::Field& field) {
  switch (field.Type()) {
    case db::adSmallInt:
    case db::adInteger:
    case db::adSingle:
    case db::adDouble:
    case db::adCurrency:
    case db::adBigInt:
    case db::adNumeric:
    case 14:   // adDecimal
    case 16:   // adTinyInt
    case 17:   // adUnsignedTinyInt
    case 18:   // adUnsignedSmallInt
    case 19:   // adUnsignedInt
    case 21:   // adUnsignedBigInt
    case 139:  // adVarNumeric
      return 2;
    case db::adDate:
    case 64:   // adFileTime
    case 133:  // adDBDate
    case db::adDBTime:
    case db::adDBTimeStamp:
      return 7;
    case db::adBoolean:
      return 11;
    default:
      return 8;
  }
}

}  // namespace Marn_Generic
