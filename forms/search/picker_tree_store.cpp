#include "forms/search/picker_tree_store.h"

#include <vector>

#include "core/data/marn_generic_data.h"
#include "forms/search/search_pattern.h"

namespace forms::search {

db::Recordset cost_centres_by_group(const std::string& filter) {
  std::string sql =
      "SELECT accg_pkey, accg_desc, acco_pkey, acco_desc FROM Account"
      " LEFT JOIN Account_Group ON acco_accg_fkey = accg_pkey";
  std::vector<db::Value> params;
  if (!filter.empty()) {
    sql += " WHERE " + contains_filter("acco_desc", 1);
    params.emplace_back(contains_pattern(filter));
  }
  sql += " ORDER BY accg_desc NULLS FIRST, accg_pkey NULLS FIRST, acco_desc, acco_pkey";
  return Marn_Generic::ExecuteSQL(sql, params);
}

db::Recordset cash_flows_by_group(const std::string& filter, int nature) {
  std::string sql =
      "SELECT cfgr_pkey, cfgr_desc, cafl_pkey, cafl_desc FROM Cash_Flow"
      " LEFT JOIN Cash_Flow_Group ON cafl_cfgr_fkey = cfgr_pkey"
      " WHERE cafl_inativo::int = 0";
  std::vector<db::Value> params;
  if (!filter.empty()) {
    sql += " AND " + contains_filter("cafl_desc", 1);
    params.emplace_back(contains_pattern(filter));
  }
  if (nature == 1) sql += " AND cafl_natu = 'D'";
  if (nature == 2) sql += " AND cafl_natu = 'I'";
  sql += " ORDER BY cfgr_desc NULLS FIRST, cfgr_pkey NULLS FIRST, cafl_desc, cafl_pkey";
  return Marn_Generic::ExecuteSQL(sql, params);
}

db::Recordset family_levels(const std::string& filter) {
  std::string sql =
      "SELECT fal1_code, fal1_desc, fal2_code, fal2_desc, fal3_code, fal3_desc"
      " FROM vw_family_explorer WHERE fal1_code <> '99'";
  std::vector<db::Value> params;
  if (!filter.empty()) {
    sql += " AND " + contains_filter("fal3_desc", 1);
    params.emplace_back(contains_pattern(filter));
  }
  sql += " ORDER BY fal1_desc, fal1_code, fal2_desc, fal2_code, fal3_desc, fal3_code";
  return Marn_Generic::ExecuteSQL(sql, params);
}

}  // namespace forms::search
