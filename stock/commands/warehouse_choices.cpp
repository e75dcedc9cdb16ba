#include "stock/commands/warehouse_choices.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"

namespace stock {

namespace {

std::string without_braces(const std::string& key) {
  std::string out;
  for (char c : key)
    if (c != '{' && c != '}') out += c;
  return out;
}

void add_flag(std::string& where, const char* column, FlagFilter filter) {
  if (filter == FlagFilter::Set)
    where += std::string(" AND COALESCE(") + column + ", false)";
  else if (filter == FlagFilter::Clear)
    where += std::string(" AND NOT COALESCE(") + column + ", false)";
}

}  // namespace

std::vector<core::StockWarehouse> warehouse_choices(const WarehouseFilters& filters,
                                                    const std::string& sSite) {
  std::string sql =
      "SELECT a.almx_pkey, a.almx_desc FROM Almoxarifados a WHERE (NOT EXISTS (SELECT 1 FROM"
      " Almoxarifados_Usuario u WHERE u.almus_almx_fkey = a.almx_pkey) OR EXISTS (SELECT 1 FROM"
      " Almoxarifados_Usuario u WHERE u.almus_almx_fkey = a.almx_pkey AND u.almus_cuse_fkey = $1))";
  add_flag(sql, "a.almx_venda", filters.venda);
  add_flag(sql, "a.almx_recebimento", filters.recebimento);
  add_flag(sql, "a.almx_wip", filters.wip);
  add_flag(sql, "a.almx_terceiros", filters.terceiros);
  add_flag(sql, "a.almx_quarentena", filters.quarentena);
  std::vector<db::Value> params{db::Value(Session().UserKey)};
  if (!sSite.empty()) {
    sql +=
        " AND (NOT EXISTS (SELECT 1 FROM Almoxarifados_Filial f WHERE f.almst_almx_fkey ="
        " a.almx_pkey) OR EXISTS (SELECT 1 FROM Almoxarifados_Filial f WHERE f.almst_almx_fkey ="
        " a.almx_pkey AND f.almst_site = $2))";
    params.emplace_back(sSite);
  }
  sql += " ORDER BY a.almx_desc, a.almx_pkey";

  std::vector<core::StockWarehouse> out;
  for (db::Recordset rs = Session().Connection().open(sql, params); !rs.EOF_(); rs.MoveNext())
    out.push_back({core::text_of(rs, 0), core::text_of(rs, 1)});
  return out;
}

bool is_default_warehouse(const std::string& key, const std::string& sDefault) {
  return !sDefault.empty() && without_braces(key) == sDefault;
}

}  // namespace stock
