#include "invoicing/workbench/shipping_list_lots.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/vb/strings.h"

namespace invoicing::workbench {

namespace {

bool holds(const std::string& upper_note, const char* word) {
  return upper_note.find(vb::UCase(word)) != std::string::npos;
}

}  // namespace

std::vector<ShippingLotMove> shipping_list_lot_moves(const std::string& request_id,
                                                     const std::string& fiou_pkey) {
  db::Connection& conn = Session().Connection();
  db::Recordset request = conn.open(
      "SELECT btrim(COALESCE(solbp_roma_fkey, '')), COALESCE(solbp_observacoes, '') FROM"
      " Solicitacao_Liberacao WHERE solbp_id::text = $1",
      {db::Value(request_id)});
  if (request.EOF_()) return {};
  const std::string list = core::text_of(request, 0);
  const std::string note = vb::UCase(core::text_of(request, 1));
  if (list.empty() || note.empty()) return {};
  const bool air = holds(note, "Aéreo");
  if (!air && !holds(note, "Marítimo")) return {};
  if (!holds(note, "Ordem de Produção") && !holds(note, "Nota Fiscal de Entrada")) return {};
  db::Recordset rs = conn.open(
      "SELECT btrim(fiot_prod_fkey), btrim(COALESCE(roit_lote, '')), fiot_kard_fkey,"
      " trunc(COALESCE(CASE WHEN $3::int = 1 THEN roit_qtde_aereo ELSE roit_qtde_maritimo END, 0), "
      "2)"
      " FROM Fiscal_Document_Out_Item INNER JOIN Fiscal_Document_Out_Sell_Order ON fiot_pkey ="
      " fise_fiot_fkey INNER JOIN Romaneio_Item ON fise_seli_fkey = roit_seli_fkey"
      " WHERE fiot_fiou_fkey = $1 AND roit_roma_fkey = $2 ORDER BY fiot_pkey, roit_pkey",
      {db::Value(fiou_pkey), db::Value(list), db::Value(air ? 1 : 0)});
  std::vector<ShippingLotMove> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const double quantity = rs.Fields(3).Value().to_double();
    if (quantity <= 0) continue;
    out.push_back({core::text_of(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2), quantity});
  }
  return out;
}

std::vector<std::string> document_requests(const std::string& fiou_pkey) {
  return core::first_column(Session().Connection().open(
      "SELECT solbp_id::text FROM Solicitacao_Liberacao WHERE solbp_fiou_fkey = $1 ORDER BY"
      " solbp_id",
      {db::Value(fiou_pkey)}));
}

}  // namespace invoicing::workbench
