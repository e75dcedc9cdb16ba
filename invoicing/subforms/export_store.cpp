#include "invoicing/subforms/export_store.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "invoicing/subforms/store_fields.h"

namespace invoicing::subforms {

namespace {

db::Connection& conn() { return Session().Connection(); }

constexpr const char* kSelect =
    "SELECT itexp_id, itexp_fiot_fkey, itexp_numero_drawback,"
    " itexp_expor_indireta_numero_registro, itexp_expor_indireta_chave_nfe_recebida,"
    " itexp_expor_indireta_qtde FROM Fiscal_Document_Out_Item_Exportacao";

ExportDetail read_detail(const db::Recordset& rs) {
  const db::Value qty = rs.Fields(5).Value();
  return {core::trimmed(rs, 0), core::trimmed(rs, 1),
          core::trimmed(rs, 2), core::trimmed(rs, 3),
          core::trimmed(rs, 4), qty.is_null() ? vb::Currency() : qty.to_currency()};
}

}  // namespace

std::vector<ExportDetail> export_details_of(const std::string& fiot_pkey) {
  std::vector<ExportDetail> out;
  for (db::Recordset rs =
           conn().open(std::string(kSelect) + " WHERE itexp_fiot_fkey = $1 ORDER BY itexp_id",
                       {db::Value(fiot_pkey)});
       !rs.EOF_(); rs.MoveNext())
    out.push_back(read_detail(rs));
  return out;
}

std::optional<ExportDetail> export_detail(const std::string& itexp_id) {
  db::Recordset rs =
      conn().open(std::string(kSelect) + " WHERE itexp_id = $1", {db::Value(itexp_id)});
  if (rs.EOF_()) return std::nullopt;
  return read_detail(rs);
}

void save_export_detail(const ExportDetail& d) {
  std::vector<db::Value> params = {db::Value(d.item_key), db::Value(d.drawback),
                                   db::Value(d.registration), db::Value(d.access_key),
                                   db::Value(d.qty)};
  if (d.key.empty()) {
    conn().execute(
        "INSERT INTO Fiscal_Document_Out_Item_Exportacao (itexp_fiot_fkey, itexp_numero_drawback,"
        " itexp_expor_indireta_numero_registro, itexp_expor_indireta_chave_nfe_recebida,"
        " itexp_expor_indireta_qtde) VALUES ($1, $2, $3, $4, $5)",
        params);
    return;
  }
  params.emplace_back(d.key);
  conn().execute(
      "UPDATE Fiscal_Document_Out_Item_Exportacao SET itexp_fiot_fkey = $1,"
      " itexp_numero_drawback = $2, itexp_expor_indireta_numero_registro = $3,"
      " itexp_expor_indireta_chave_nfe_recebida = $4, itexp_expor_indireta_qtde = $5"
      " WHERE itexp_id = $6",
      params);
}

void delete_export_detail(const std::string& itexp_id) {
  conn().execute("DELETE FROM Fiscal_Document_Out_Item_Exportacao WHERE itexp_id = $1",
                 {db::Value(itexp_id)});
}

}  // namespace invoicing::subforms
