#include "forms/search/title_search_store.h"

#include "core/data/marn_generic_data.h"
#include "platform/vb/dates.h"

namespace forms::search {
namespace {

// The columns of one nature: the party and title tables and their columns.
struct TitleColumns {
  const char* party_table;
  const char* party_key;
  const char* party_desc;
  const char* title_table;
  const char* prefix;  // of the title columns: "tore_" or "topa_"
  const char* party_fkey;
};

const TitleColumns kReceivables{"Customer",          "cust_pkey", "cust_desc",
                                "Account_ToReceive", "tore_",     "tore_cust_fkey"};
const TitleColumns kPayables{"Distributor",   "dist_pkey", "dist_desc",
                             "Account_ToPay", "topa_",     "topa_dist_fkey"};

const TitleColumns& columns_of(bool pay) { return pay ? kPayables : kReceivables; }

std::string col(const TitleColumns& c, const char* name) { return std::string(c.prefix) + name; }

}  // namespace

TitleCondition title_condition(const TitleCriteria& criteria) {
  const TitleColumns& c = columns_of(criteria.payables);
  TitleCondition w;
  std::vector<std::string> parts;
  if (!criteria.party.empty()) {
    w.params.emplace_back(criteria.party);
    parts.push_back(std::string(c.party_fkey) + " = $" + std::to_string(w.params.size()));
  }
  if (criteria.due_from && criteria.due_to) {
    const vb::DateTime begin = criteria.due_from->date_part();
    vb::DateTime end = criteria.due_to->date_part();
    if (criteria.payables) end = vb::DateAdd("s", 86399, end);
    w.params.emplace_back(begin);
    w.params.emplace_back(end);
    const std::string due = col(c, "due__date");
    parts.push_back(due + " >= $" + std::to_string(w.params.size() - 1) + " AND " + due + " <= $" +
                    std::to_string(w.params.size()));
  }
  if (criteria.pending) parts.push_back(col(c, "valu_liqu") + " > 0");
  if (criteria.settled) parts.push_back(col(c, "valu_liqu") + " <= 0");
  for (const std::string& part : parts) w.sql += (w.sql.empty() ? "" : " AND ") + part;
  return w;
}

db::Recordset parties_and_titles(bool payables, const TitleCondition& condition) {
  const TitleColumns& c = columns_of(payables);
  std::string sql = std::string("SELECT ") + c.party_key + ", " + c.party_desc + ", " +
                    col(c, "pkey") + ", " + col(c, "docu_numb") + " FROM " + c.party_table +
                    " INNER JOIN " + c.title_table + " ON " + c.party_fkey + " = " + c.party_key;
  if (!condition.sql.empty()) sql += " WHERE " + condition.sql;
  sql += std::string(" ORDER BY ") + c.party_desc + ", " + c.party_key + ", " +
         col(c, "docu_numb") + ", " + col(c, "pkey");
  return Marn_Generic::ExecuteSQL(sql, condition.params);
}

db::Recordset title_detail(bool payables, const std::string& title_key) {
  const TitleColumns& c = columns_of(payables);
  const std::string sql = "SELECT " + col(c, "desc") + ", " + col(c, "prin_date") + ", " +
                          col(c, "regi_date") + ", " + col(c, "due__date") + ", " + col(c, "valu") +
                          ", " + col(c, "type") + ", " + col(c, "valu_liqu") + " FROM " +
                          c.title_table + " WHERE " + col(c, "pkey") + " = $1";
  return Marn_Generic::ExecuteSQL(sql, {db::Value(title_key)});
}

db::Value party_name(bool payables, const std::string& party_key) {
  const TitleColumns& c = columns_of(payables);
  return Marn_Generic::LookupValue(c.party_desc, c.party_table, c.party_key, db::Value(party_key));
}

}  // namespace forms::search
