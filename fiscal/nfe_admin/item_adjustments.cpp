// Completion of an outgoing document's items: the FCI number of goods with imported content,
// the product's short code as the item code, the lots picked for the invoiced order items
// posted on the items' kardex rows, and the CEST of a new item. None opens a transaction.
#include <string>
#include <vector>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/text/marn_generic_validators.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "stock/lots/lot_movements.h"

namespace fiscal {
namespace {

// The FCI number of the product: its latest assessment in the FCI register, else the number
// of its most recently entered inbound item that has a movement type.
std::string fci_number(db::Connection& conn, const std::string& prod) {
  db::Recordset rs = conn.open(
      "SELECT fci__numero_controle_fci FROM QIX_FCI"
      " WHERE fci__prod_fkey = $1 AND fci__numero_controle_fci IS NOT NULL"
      " ORDER BY fci__data_apuracao DESC NULLS LAST, fci__pkey LIMIT 1",
      {db::Value(prod)});
  if (!rs.EOF_()) return core::text_of(rs, 0);
  rs = conn.open(
      "SELECT i.fiit_numero_fci FROM Fiscal_Document_In_Item i"
      " JOIN Fiscal_Document_In d ON d.fiin_pkey = i.fiit_fiin_fkey"
      " JOIN Moviment_Type m ON m.moty_pkey = i.fiit_moty_fkey"
      " WHERE i.fiit_prod_fkey = $1 AND i.fiit_numero_fci IS NOT NULL"
      " ORDER BY d.fiin_in___date DESC NULLS LAST, i.fiit_pkey LIMIT 1",
      {db::Value(prod)});
  return rs.EOF_() ? std::string() : core::text_of(rs, 0);
}

void post_lot(const std::string& prod, const std::string& lot, const db::Value& qty,
              const std::string& kard) {
  stock::LotMovement m;
  m.sProd_Pkey = prod;
  m.sLote = lot;
  m.dData_Registro = Marn_Generic::GetServerDate();
  m.dQtde = vb::Val(Marn_Generic::SqlNumber(qty, 2));
  m.sKard_Pkey = kard;
  m.bLimpar_Lotes_Fantasmas = true;
  stock::Stock_Lots().Make_Moviment_Lote(m);
}

}  // namespace

void Cls_NotaFiscal::Ajustar_FCI(const std::string& sFiou_Pkey) {
  db::Connection& conn = Session().Connection();
  db::Recordset rs = conn.open(
      "SELECT fiot_pkey, fiot_prod_fkey FROM Fiscal_Document_Out_Item"
      " WHERE fiot_fiou_fkey = $1 AND fiot_prod_trib_situ_a IN ('3', '5', '8')"
      " AND fiot_numero_fci IS NULL ORDER BY fiot_pkey",
      {db::Value(sFiou_Pkey)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    const std::string number = fci_number(conn, core::text_of(rs, 1));
    if (number.empty()) continue;
    conn.execute("UPDATE Fiscal_Document_Out_Item SET fiot_numero_fci = $2 WHERE fiot_pkey = $1",
                 {rs.Fields(0).Value(), db::Value(number)});
  }
}

void Cls_NotaFiscal::Forcar_Codigo_Resumido(const std::string& sFiou_Pkey) {
  // Both assignments read the item's values from before the statement.
  Session().Connection().execute(
      "UPDATE Fiscal_Document_Out_Item i SET fiot_prod_bar__code = p.prod_codigo_resumido,"
      " fiot_prod_desc = left(btrim(COALESCE(i.fiot_prod_bar__code, '')) || ' - ' ||"
      "   btrim(COALESCE(i.fiot_prod_desc, '')), 120)"
      " FROM Product p WHERE p.prod_pkey = i.fiot_prod_fkey AND i.fiot_fiou_fkey = $1",
      {db::Value(sFiou_Pkey)});
}

void Cls_NotaFiscal::Lancar_Corridas_Pedidos(const std::string& sFiou_Pkey,
                                             const std::vector<std::string>& asPedido_Pkey) {
  db::Connection& conn = Session().Connection();
  if (Session().SerialNumberStockMode) {
    db::Recordset rs = conn.open(
        "SELECT i.fiot_prod_fkey, s.sift_lote_numero_fkey, s.sift_qtde, i.fiot_kard_fkey"
        " FROM Fiscal_Document_Out_Sell_Order f"
        " JOIN Sell_Order_Iten_Fat_Series s ON s.sift_seli_fkey = f.fise_seli_fkey"
        " JOIN Fiscal_Document_Out_Item i ON i.fiot_pkey = f.fise_fiot_fkey"
        " WHERE f.fise_fiou_fkey = $1 ORDER BY f.fise_fiot_fkey, s.sift_pkey",
        {db::Value(sFiou_Pkey)});
    for (; !rs.EOF_(); rs.MoveNext())
      post_lot(core::text_of(rs, 0), core::text_of(rs, 1), rs.Fields(2).Value(),
               core::text_of(rs, 3));
    return;
  }
  if (asPedido_Pkey.empty()) return;
  db::Recordset tag_rs = conn.open("SELECT vivi_selected_tag FROM Sell_Order WHERE vivi_pkey = $1",
                                   {db::Value(asPedido_Pkey.front())});
  const std::string tag = tag_rs.EOF_() ? std::string() : core::text_of(tag_rs, 0);
  if (vb::Trim(tag).empty()) return;
  db::Recordset items = conn.open(
      "SELECT fiot_prod_fkey, fiot_kard_fkey FROM Fiscal_Document_Out_Item"
      " WHERE fiot_fiou_fkey = $1 AND fiot_kard_fkey IS NOT NULL ORDER BY fiot_pkey",
      {db::Value(sFiou_Pkey)});
  for (; !items.EOF_(); items.MoveNext()) {
    const std::string prod = core::text_of(items, 0);
    db::Recordset lots = conn.open(
        "SELECT s.sift_lote_numero_fkey, SUM(s.sift_qtde) FROM Sell_Order_Iten_Fat_Series s"
        " JOIN Sell_Order_Iten o ON o.seli_pkey = s.sift_seli_fkey"
        " WHERE s.sift_selected_tag = $1 AND o.seli_prod_fkey = $2"
        " GROUP BY s.sift_lote_numero_fkey ORDER BY s.sift_lote_numero_fkey",
        {db::Value(tag), db::Value(prod)});
    for (; !lots.EOF_(); lots.MoveNext())
      post_lot(prod, core::text_of(lots, 0), lots.Fields(1).Value(), core::text_of(items, 1));
  }
  conn.execute("DELETE FROM Sell_Order_Iten_Fat_Series WHERE sift_selected_tag = $1",
               {db::Value(tag)});
}

std::string Cls_NotaFiscal::Pegar_CEST(const std::string& sProd_Pkey) {
  db::Connection& conn = Session().Connection();
  db::Recordset rs = conn.open("SELECT prod_cest, prod_fisc_clas FROM Product WHERE prod_pkey = $1",
                               {db::Value(sProd_Pkey)});
  if (rs.EOF_()) return {};
  const std::string cest = core::trimmed(rs, 0);
  if (!cest.empty()) return cest;
  const std::string digits = Marn_Generic::OnlyDigits(rs.Fields(1).Value());
  if (digits.empty()) return {};
  rs = conn.open(
      "SELECT clfi_cest FROM Classificacao_Fiscal"
      " WHERE Fc_QIX_Pegar_Numeros(clfi_clas) = $1 ORDER BY clfi_clas LIMIT 1",
      {db::Value(digits)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

}  // namespace fiscal
