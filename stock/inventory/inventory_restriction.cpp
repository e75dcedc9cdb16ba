/*
 * Turns the restriction stored in a process row into SQL conditions with bound values.
 * load_restriction splits the "|" lists into keys, condition writes one clause for each limit in
 * use, and text_array packs a key list into a single array parameter. The caller supplies the
 * parameter vector, which has to be passed to the statement together with the returned text.
 */
#include "stock/inventory/inventory_restriction.h"

#include "core/data/recordset_fields.h"
#include "platform/vb/strings.h"

namespace stock::inventory {
namespace {

// Appends first and numbers afterwards, so the placeholder matches the value's one-based position:
// with the process already in the vector, the next value becomes "$2".
std::string next_param(std::vector<db::Value>& params, db::Value value) {
  params.push_back(std::move(value));
  return "$" + std::to_string(params.size());
}

}  // namespace

// The keys as "{...}", every key quoted.
db::Value text_array(const std::vector<std::string>& keys) {
  // Builds a PostgreSQL array literal: keys A and B,C become {"A","B,C"}. Without the quotes the
  // comma would split the second key; quotes and backslashes inside a key are escaped for the same
  // reason.
  std::string text = "{";
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i) text += ",";
    text += '"';
    for (char c : keys[i]) {
      if (c == '"' || c == '\\') text += '\\';
      text += c;
    }
    text += '"';
  }
  return db::Value(text + "}");
}

std::vector<std::string> split_keys(const std::string& list) {
  std::vector<std::string> keys;
  std::size_t start = 0;
  // The <= lets an empty tail be visited: for "A| |B|" the passes give "A", a blank, "B" and an
  // empty piece, and only "A" and "B" are kept.
  while (start <= list.size()) {
    const std::size_t bar = list.find('|', start);
    const std::string key =
        vb::Trim(list.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (!key.empty()) keys.push_back(key);
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return keys;
}

bool Restriction::empty() const {
  return families_1.empty() && families_2.empty() && families_3.empty() && manufacturers.empty() &&
         code_from.empty() && code_to.empty();
}

std::string Restriction::condition(std::vector<db::Value>& params) const {
  std::string sql;
  // One family level applies: the first one stored.
  if (!families_1.empty())
    sql += " AND f2.fal2_fal1_fkey::text = ANY(" + next_param(params, text_array(families_1)) +
           "::text[])";
  else if (!families_2.empty())
    sql += " AND f3.fal3_fal2_fkey::text = ANY(" + next_param(params, text_array(families_2)) +
           "::text[])";
  else if (!families_3.empty())
    sql += " AND p.prod_fal3_fkey::text = ANY(" + next_param(params, text_array(families_3)) +
           "::text[])";
  if (!manufacturers.empty())
    sql += " AND p.prod_fact_fkey::text = ANY(" + next_param(params, text_array(manufacturers)) +
           "::text[])";
  if (!code_from.empty())
    sql += " AND p.prod_bar__code >= " + next_param(params, db::Value(code_from));
  if (!code_to.empty()) sql += " AND p.prod_bar__code <= " + next_param(params, db::Value(code_to));
  return sql;
}

Restriction load_restriction(db::Connection& conn, const std::string& process) {
  db::Recordset rs = conn.open(
      "SELECT COALESCE(inve_restricao_familia_1, ''), COALESCE(inve_restricao_familia_2, ''),"
      " COALESCE(inve_restricao_familia_3, ''), COALESCE(inve_restricao_fabricante, ''),"
      " COALESCE(inve_restricao_codigo_inicio, ''), COALESCE(inve_restricao_codigo_fim, '')"
      " FROM Inventory WHERE inve_pkey = $1",
      {db::Value(process)});
  Restriction r;
  // An unknown process looks the same as an unrestricted one here, so a caller that must tell them
  // apart has to check the process first.
  if (rs.EOF_()) return r;
  r.families_1 = split_keys(core::text_of(rs, 0));
  r.families_2 = split_keys(core::text_of(rs, 1));
  r.families_3 = split_keys(core::text_of(rs, 2));
  r.manufacturers = split_keys(core::text_of(rs, 3));
  r.code_from = core::trimmed(rs, 4);
  r.code_to = core::trimmed(rs, 5);
  return r;
}

}  // namespace stock::inventory
