#include "stock/commands/warehouse_picker.h"

#include <vector>

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/ui/keyed_entries.h"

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

void LoadCombo_Almoxarifados_New(ui::ComboBox& combo, const std::string& sDefault,
                                 const WarehouseFilters& filters, const std::string& sSite) {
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

  db::Recordset rs = Session().Connection().open(sql, params);
  combo.Clear();
  for (; !rs.EOF_(); rs.MoveNext()) {
    const std::string key = core::text_of(rs, 0);
    const int index = ui::add_keyed(combo, core::text_of(rs, 1), key);
    if (!sDefault.empty() && without_braces(key) == sDefault) combo.SetListIndex(index);
  }
  if (combo.ListIndex() < 0 && !sDefault.empty() && combo.ListCount() > 0) combo.SetListIndex(0);
}

}  // namespace stock
