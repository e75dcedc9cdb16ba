// The stock reservations of a service order's items, the link to the sales order that bills
// the order, and whether its latest appointment is a finished conference.
#include <fmt/format.h>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"
#include "services/orders/Cls_Ordem_Servico.h"
#include "services/orders/os_sql.h"
#include "stock/reservation/reservation.h"

namespace services {

using os_sql::conn;
using os_sql::scalar_text;

namespace {

double number_or_zero(const db::Recordset& rs, int field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() || v.is_empty() ? 0.0 : v.to_double();
}

// What outgoing documents that are not cancelled bill: of each item to reserve, and of the
// order's billed items of the same product (cut to 2 decimals); items in key order.
constexpr const char* kItemsToReserve =
    "SELECT i.osit_pkey, i.osit_prod_fkey, COALESCE(i.osit_qtde, 0),"
    " COALESCE((SELECT SUM(f.fiot_qty) FROM Fiscal_Document_Out_Item f JOIN Fiscal_Document_Out d"
    "   ON d.fiou_pkey = f.fiot_fiou_fkey WHERE f.fiot_osit_fkey = i.osit_pkey"
    "   AND COALESCE(d.fiou_stat, '') <> '6'), 0),"
    " COALESCE((SELECT trunc(SUM(f.fiot_qty), 2) FROM OS_Itens o JOIN Fiscal_Document_Out_Item f"
    "   ON f.fiot_osit_fkey = o.osit_pkey JOIN Fiscal_Document_Out d ON d.fiou_pkey ="
    "   f.fiot_fiou_fkey WHERE o.osit_oser_fkey = i.osit_oser_fkey AND o.osit_prod_fkey ="
    "   i.osit_prod_fkey AND o.osit_sai_nota = 1 AND COALESCE(d.fiou_stat, '') <> '6'), 0)"
    " FROM OS_Itens i JOIN Product p ON p.prod_pkey = i.osit_prod_fkey"
    " WHERE i.osit_oser_fkey = $1 AND COALESCE(i.osit_sai_nota, 0) = 0"
    " AND i.osit_movi_estoque = 1 AND COALESCE(p.prod_fal3_fkey, '') <> '01999999'"
    " AND COALESCE(p.prod_service, 0) = 0 ORDER BY i.osit_pkey";

}  // namespace

bool Cls_Ordem_Servico::Limpar_Empenhos(const std::string& sOser_Pkey) {
  conn().execute(
      "UPDATE Stock_Lock SET stol_qty = 0 WHERE stol_qty <> 0 AND stol_osit_fkey IN"
      " (SELECT osit_pkey FROM OS_Itens WHERE osit_oser_fkey = $1)",
      {db::Value(sOser_Pkey)});
  return true;
}

bool Cls_Ordem_Servico::Empenhar(const std::string& sOser_Pkey) {
  db::Connection& c = conn();
  vb::BusyPointer busy;
  Marn_Generic::TransactionScope tx("Cls_Ordem_Servico.Empenhar()");
  db::Recordset order = c.open(
      "SELECT o.oser_vivi_fkey, (SELECT s.site_almx_padrao FROM Site s WHERE s.site_site ="
      " o.oser_site ORDER BY s.site_pkey LIMIT 1) FROM OS o WHERE o.oser_pkey = $1",
      {db::Value(sOser_Pkey)});
  const std::string sales_order = order.EOF_() ? "" : core::trimmed(order, 0);
  const std::string warehouse = order.EOF_() ? "" : core::trimmed(order, 1);
  Limpar_Empenhos(sOser_Pkey);
  if (!sales_order.empty()) {
    tx.commit();
    return true;
  }
  // Reservations of items deleted from any order.
  c.execute(
      "UPDATE Stock_Lock l SET stol_qty = 0 WHERE l.stol_osit_fkey IS NOT NULL AND l.stol_qty <> 0"
      " AND NOT EXISTS (SELECT 1 FROM OS_Itens i WHERE i.osit_pkey = l.stol_osit_fkey)");

  db::Recordset items = c.open(kItemsToReserve, {db::Value(sOser_Pkey)});
  if (items.EOF_()) {
    tx.commit();
    return false;
  }
  std::vector<stock::LockRequest> requests;
  for (; !items.EOF_(); items.MoveNext()) {
    const double open =
        number_or_zero(items, 2) - number_or_zero(items, 3) - number_or_zero(items, 4);
    if (!(open > 0)) continue;
    stock::LockRequest r;
    r.sProd_Pkey = core::text_of(items, 1);
    r.dQtde = open;
    r.origin.sOsit_Pkey = core::text_of(items, 0);
    r.sAlmx_Pkey = warehouse;
    requests.push_back(std::move(r));
  }
  stock::Stock_Reservations().Add_Locks(requests);
  for (const stock::LockRequest& r : requests) {
    if (r.bReserved) continue;
    throw vb::RuntimeError(
        -1,
        fmt::format("Não foi possível empenhar {} do produto {} no almoxarifado \"{}\": o estoque "
                    "do produto não tem registro nesse almoxarifado.",
                    vb::number_text(r.dQtde), r.sProd_Pkey, r.sAlmx_Pkey),
        "Cls_Ordem_Servico.Empenhar()");
  }
  tx.commit();
  return true;
}

void Cls_Ordem_Servico::Atrelar_Pedido_Venda(const std::vector<std::string>& colOser_Pkey,
                                             const std::string& sVivi_Pkey) {
  db::Connection& c = conn();
  std::string status = vb::Trim(Marn_Generic::GetSetting("ERP_FL_PV_CLOSE_OS_STAT"));
  bool closes = false;
  if (!status.empty()) {
    db::Recordset rs =
        c.open("SELECT osst_pkey, COALESCE(osst_encerra_os, 0) FROM OS_Status WHERE osst_pkey = $1",
               {db::Value(status)});
    status = rs.EOF_() ? "" : core::text_of(rs, 0);
    closes = !rs.EOF_() && core::flag(rs, 1);
  }
  Marn_Generic::TransactionScope tx("Cls_Ordem_Servico.Atrelar_Pedido_Venda()");
  for (const std::string& order : colOser_Pkey) {
    if (status.empty())
      c.execute("UPDATE OS SET oser_vivi_fkey = $2 WHERE oser_pkey = $1",
                {db::Value(order), db::Value(sVivi_Pkey)});
    else
      c.execute(
          "UPDATE OS SET oser_vivi_fkey = $2, oser_osst_fkey = $3, oser_encerramento = CASE WHEN"
          " $4::int = 1 THEN GETDATE() ELSE oser_encerramento END WHERE oser_pkey = $1",
          {db::Value(order), db::Value(sVivi_Pkey), db::Value(status), db::Value(closes ? 1 : 0)});
  }
  tx.commit();
}

std::vector<std::string> Cls_Ordem_Servico::Ordens_Do_Pedido_Venda(const std::string& sVivi_Pkey) {
  return core::first_column(
      conn().open("SELECT TRIM(oser_pkey) FROM OS WHERE oser_vivi_fkey = $1 ORDER BY oser_pkey",
                  {db::Value(sVivi_Pkey)}));
}

bool Cls_Ordem_Servico::Possui_Apontamento_Conferencia(const std::string& sOser_Pkey) {
  db::Recordset rs = conn().open(
      "SELECT CASE WHEN osap_data_termino IS NOT NULL AND COALESCE(osap_conferencia, 0) <> 0"
      " THEN 1 ELSE 0 END FROM"
      " OS_Apontamentos WHERE osap_oser_fkey = $1 ORDER BY osap_data_inicio DESC NULLS LAST,"
      " osap_pkey LIMIT 1",
      {db::Value(sOser_Pkey)});
  return !rs.EOF_() && core::flag(rs, 0);
}

}  // namespace services
