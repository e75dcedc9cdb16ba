#include "shell/transfer/table_catalog.h"

#include <cctype>

#include "platform/db/literal.h"

namespace shell::transfer {

std::string folded(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

void append_array_element(std::string& out, const std::optional<std::string>& value) {
  if (!value) {
    out += "NULL";
    return;
  }
  out += '"';
  for (char c : *value) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
}

std::optional<std::vector<TableColumn>> table_columns(db::Connection& conn,
                                                      std::string_view table) {
  if (!db::is_plain_identifier(table)) return std::nullopt;
  db::Recordset rs = conn.open(
      "SELECT a.attname::text AS name, format_type(a.atttypid, a.atttypmod) AS type,"
      " a.attidentity::text AS ident"
      " FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid"
      " WHERE c.oid = to_regclass($1) AND c.relkind IN ('r', 'p')"
      " AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum",
      {db::Value(std::string(table))});
  if (rs.EOF_()) return std::nullopt;
  std::vector<TableColumn> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({rs.Fields("name").Value().text_or_empty(),
                   rs.Fields("type").Value().text_or_empty(),
                   rs.Fields("ident").Value().text_or_empty() == "a"});
  return out;
}

const TableColumn* find_column(const std::vector<TableColumn>& columns, std::string_view name) {
  const std::string f = folded(name);
  for (const TableColumn& c : columns)
    if (folded(c.name) == f) return &c;
  return nullptr;
}

}  // namespace shell::transfer
