// The mirror of a saved outgoing document in a warehouse of third parties: what the document
// takes out of the company enters that warehouse, what it brings back leaves it, each item
// with a kardex row linked to the document (and to the holder when the warehouse's kind keeps
// it) and the item's remittance links. One transaction for the whole document.
#include <string>
#include <vector>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "stock/posting/Cls_Stock.h"

namespace fiscal {
namespace {

constexpr const char* kSource = "Cls_NotaFiscal.Gerar_Remessa()";
constexpr const char* kMemo = "SISTEMA: CONTROLE AUTOMÁTICO DE REMESSAS/ALMOXARIFADO DE TERCEIROS";

struct RemittanceItem {
  std::string fiot_pkey, prod, moty, kind;
  std::string qty;   // two decimals, cut
  std::string cost;  // two decimals, cut
};

std::vector<RemittanceItem> items_of(db::Connection& conn, const std::string& fiou_pkey) {
  std::vector<RemittanceItem> items;
  db::Recordset rs = conn.open(
      "SELECT i.fiot_pkey, i.fiot_prod_fkey, i.fiot_qty, d.fiou_moty_fkey, m.moty_tipo,"
      " COALESCE(k.kard_custo, 0) AS custo"
      " FROM Fiscal_Document_Out_Item i"
      " JOIN Fiscal_Document_Out d ON d.fiou_pkey = i.fiot_fiou_fkey"
      " LEFT JOIN Moviment_Type m ON m.moty_pkey = d.fiou_moty_fkey"
      " LEFT JOIN Kardex k ON k.kard_pkey::text = i.fiot_kard_fkey"
      " WHERE i.fiot_fiou_fkey = $1 ORDER BY i.fiot_pkey",
      {db::Value(fiou_pkey)});
  for (; !rs.EOF_(); rs.MoveNext())
    items.push_back({core::text_of(rs, 0), core::text_of(rs, 1), core::text_of(rs, 3),
                     vb::UCase(core::trimmed(rs, 4)),
                     Marn_Generic::SqlNumber(rs.Fields(2).Value(), 2),
                     Marn_Generic::SqlNumber(rs.Fields(5).Value(), 2)});
  return items;
}

}  // namespace

void Cls_NotaFiscal::Gerar_Remessa_Saida(const std::string& sFiou_Pkey,
                                         const std::string& /*sFiin_Pkey*/,
                                         const std::string& sAlmx_Destino_Pkey,
                                         std::string sTerceiros_Cust_Pkey,
                                         std::string sTerceiros_Dist_Pkey) {
  db::Connection& conn = Session().Connection();
  db::Recordset kind =
      conn.open("SELECT almx_terceiros_tipo FROM Almoxarifados WHERE almx_pkey = $1",
                {db::Value(sAlmx_Destino_Pkey)});
  const std::string warehouse_kind = kind.EOF_() ? std::string() : core::trimmed(kind, 0);
  if (warehouse_kind != "1" && warehouse_kind != "2") {
    sTerceiros_Cust_Pkey.clear();
    sTerceiros_Dist_Pkey.clear();
  }
  if (sFiou_Pkey.empty()) return;
  const std::vector<RemittanceItem> items = items_of(conn, sFiou_Pkey);
  if (items.empty()) return;

  Marn_Generic::TransactionScope tx(kSource);
  stock::Cls_Stock stock;
  for (const RemittanceItem& item : items) {
    if (stock.IsVendaDireta(item.prod)) continue;
    db::Recordset has_row =
        conn.open("SELECT 1 FROM Stock WHERE stoc_prod_fkey = $1 AND stoc_almx_fkey = $2 LIMIT 1",
                  {db::Value(item.prod), db::Value(sAlmx_Destino_Pkey)});
    if (has_row.EOF_()) {
      std::string created;
      stock.Generate_Stock_Record(item.prod, 0, sAlmx_Destino_Pkey, created);
    }
    // A document that brings goods back ("E") takes them out of the third party's warehouse.
    const bool back = item.kind == "E";
    conn.execute(std::string("UPDATE Stock SET stoc_actu_qty = stoc_actu_qty ") +
                     (back ? "-" : "+") +
                     " $3::numeric WHERE stoc_prod_fkey = $1 AND stoc_almx_fkey = $2",
                 {db::Value(item.prod), db::Value(sAlmx_Destino_Pkey), db::Value(item.qty)});

    stock::KardexMovement row;
    row.dData_Movimento = Marn_Generic::GetServerDate();
    row.sProd_Pkey = item.prod;
    row.sMovimentType = item.moty;
    row.sTipo = back ? "S" : "E";
    row.dQtde = vb::Val(item.qty);
    row.sFiou_Pkey = sFiou_Pkey;
    row.dCusto = vb::Currency::parse(item.cost).value_or(vb::Currency());
    row.sMemo = kMemo;
    row.sAlmx_Pkey = sAlmx_Destino_Pkey;
    row.sTerceiros_Cust_Pkey = sTerceiros_Cust_Pkey;
    row.sTerceiros_Dist_Pkey = sTerceiros_Dist_Pkey;
    stock.Make_Kardex_Moviment_New(row);

    conn.execute(
        "UPDATE Fiscal_Document_Out_Item SET fiot_remessa_almx_fkey = $2,"
        " fiot_remessa_kard_fkey = $3 WHERE fiot_pkey = $1",
        {db::Value(item.fiot_pkey), db::Value(sAlmx_Destino_Pkey), db::Value(row.sKardPkey)});
  }
  tx.commit();
}

}  // namespace fiscal
