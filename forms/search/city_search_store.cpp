#include "forms/search/city_search_store.h"

#include "core/data/marn_generic_data.h"
#include "forms/search/search_pattern.h"
#include "platform/vb/strings.h"

namespace forms::search::city {

db::Recordset load_states() {
  return Marn_Generic::ExecuteSQL(
      "SELECT stap_desc, stap_alia, stap_ibge_code FROM State_Province"
      " WHERE stap_alia <> 'EX' AND stap_coun_fkey = '01001' ORDER BY stap_desc");
}

std::string cities_statement(const std::string& typed, const std::string& where,
                             const std::optional<std::string>& uf_code,
                             std::vector<db::Value>& params) {
  params.clear();
  params.emplace_back(like_prefix(typed) + "%");
  std::string sql =
      "SELECT city_ibge_code AS \"Cód IBGE\", city_desc AS \"Município\", stap_desc AS \"UF\","
      " city_uf_ibge_code AS \"UF IBGE\" FROM Cities"
      " INNER JOIN State_Province ON city_uf_ibge_code = stap_ibge_code WHERE " +
      unaccent_like("city_desc", 1);
  if (!where.empty()) sql += " AND " + where;
  if (uf_code) {
    params.emplace_back(*uf_code);
    sql += " AND city_uf_ibge_code = $2";
  }
  sql += " ORDER BY city_desc, city_ibge_code";
  return sql;
}

std::string uf_of_city(const std::string& code) {
  return vb::Trim(Marn_Generic::LookupValue("city_uf", "Cities", "city_ibge_code", db::Value(code))
                      .text_or_empty());
}

}  // namespace forms::search::city
