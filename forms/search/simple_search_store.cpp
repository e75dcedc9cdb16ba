#include "forms/search/simple_search_store.h"

#include "core/data/marn_generic_data.h"
#include "platform/db/value.h"

namespace forms::search::simple {

namespace {

// The typed text as the start of a LIKE pattern: a backslash stands for itself.
std::string like_text(const std::string& text) {
  std::string out;
  for (char ch : text) {
    if (ch == '\\') out += '\\';
    out += ch;
  }
  return out;
}

}  // namespace

std::string simple_search_statement(const SimpleSearchRequest& request) {
  std::string sql = "SELECT " + request.first_column + " , ";
  sql += request.complement;
  sql += request.return_field + " FROM " + request.table;
  // Accents and case set aside on both sides by the server's own folding.
  sql += " WHERE voq_unaccent((" + request.field + ")::text) LIKE voq_unaccent($1) || '%'";
  if (!request.where.empty()) sql += " AND " + request.where;
  if (request.table.find("inner") == std::string::npos)
    sql += " ORDER BY " + request.table + "." + request.field;
  return sql;
}

db::Recordset find_rows(const SimpleSearchRequest& request, const std::string& typed) {
  return Marn_Generic::ExecuteSQL(simple_search_statement(request), {db::Value(like_text(typed))});
}

}  // namespace forms::search::simple
