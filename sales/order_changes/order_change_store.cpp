#include "sales/order_changes/order_change_store.h"

#include <algorithm>
#include <memory>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "platform/db/connection.h"
#include "platform/vb/rounding.h"
#include "stock/reservation/reservation.h"

namespace sales::order_changes {
namespace {

constexpr const char* kApplySource = "frmPedVenda_AlterItens.cmdAlterar_Click()";

db::Connection& conn() { return Session().Connection(); }

vb::Currency money(const db::Recordset& rs, int field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() ? vb::Currency{} : v.to_currency();
}

struct ItemTaxes {
  vb::Currency st_base, st_value, mva, ipi;
};

// The item's taxes as an outgoing document of that one item computes them: the order's
// freight, expenses and discount take no part.
ItemTaxes item_taxes(const OrderHeader& h, const OrderItem& i) {
  fiscal::Cls_NotaFiscal doc;
  doc.Moty_Pkey(h.moty_pkey);
  doc.Estado_Destino(h.state);
  doc.Pais_Destino(h.country);
  auto item = std::make_shared<fiscal::Cls_NotaFiscal_Item>(doc.Item_Document());
  item->Prod_Pkey(i.prod_pkey);
  item->Quantidade(i.qty);
  item->Unitario(i.price.to_double());
  doc.Add_Item(item);
  doc.CalculateBuffer(true, h.final_consumer, h.cust_pkey, {}, true, Session().BranchCode);
  const auto& calculated = doc.Item(1);
  return {calculated->ICMS_Valor_Base_Subst_Tributaria(),
          calculated->ICMS_Valor_Subst_Tributaria() +
              vb::Currency::from_double(calculated->ICMS_vFCPST()),
          calculated->IVA_Aliquota(), calculated->IPI_Valor()};
}

bool moves_stock(const std::string& moty_pkey) {
  db::Recordset rs =
      conn().open("SELECT COALESCE(moty_movi_esto, 0) FROM Moviment_Type WHERE moty_pkey = $1",
                  {db::Value(moty_pkey)});
  return !rs.EOF_() && rs.Fields(0).Value().to_double() != 0;
}

}  // namespace

std::optional<OrderHeader> order_header(const std::string& vivi_pkey) {
  db::Recordset rs = conn().open(
      "SELECT vivi_docu_numb, cust_alia, cust_stat, vivi_cust_fkey, vivi_moty_fkey, cust_coun,"
      " COALESCE(cust_consumidor_final, 0), vivi_desp_acce, vivi_disc_valo, vivi_carr_valo"
      " FROM Sell_Order JOIN Customer ON vivi_cust_fkey = cust_pkey WHERE vivi_pkey = $1",
      {db::Value(vivi_pkey)});
  if (rs.EOF_()) return std::nullopt;
  OrderHeader h;
  h.number = core::trimmed(rs, 0);
  h.customer_alias = core::trimmed(rs, 1);
  h.state = core::trimmed(rs, 2);
  h.cust_pkey = core::trimmed(rs, 3);
  h.moty_pkey = core::trimmed(rs, 4);
  h.country = core::trimmed(rs, 5);
  h.final_consumer = rs.Fields(6).Value().to_double() != 0;
  h.expenses = money(rs, 7);
  h.discount = money(rs, 8);
  h.freight = money(rs, 9);
  return h;
}

std::vector<OrderItem> order_items(const std::string& vivi_pkey) {
  db::Recordset rs = conn().open(
      "SELECT btrim(seli_prod_bar__code), seli_prod_desc, seli_prod_unit, seli_qty,"
      " seli_unit_pric, seli_qty_faturado, seli_qty_cancelado, almx_desc, seli_pkey,"
      " seli_almx_fkey, seli_prod_fkey FROM Sell_Order_Iten JOIN Almoxarifados ON"
      " seli_almx_fkey = almx_pkey WHERE seli_vivi_fkey = $1 ORDER BY seli_orde, seli_pkey",
      {db::Value(vivi_pkey)});
  std::vector<OrderItem> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    OrderItem i;
    i.code = core::text_of(rs, 0);
    i.description = core::text_of(rs, 1);
    i.unit = core::text_of(rs, 2);
    i.qty = money(rs, 3);
    i.price = money(rs, 4);
    i.invoiced = money(rs, 5);
    i.cancelled = money(rs, 6);
    i.warehouse = core::text_of(rs, 7);
    i.seli_pkey = core::text_of(rs, 8);
    i.almx_pkey = core::text_of(rs, 9);
    i.prod_pkey = core::text_of(rs, 10);
    out.push_back(std::move(i));
  }
  return out;
}

Applied apply_change(const Change& change) {
  Applied applied;
  if (change.items.empty()) return applied;
  const bool reserves = moves_stock(change.header.moty_pkey);
  vb::Currency merchandise;
  Marn_Generic::TransactionScope tx(kApplySource);
  std::vector<stock::LockRelease> releases;
  std::vector<stock::LockRequest> requests;
  for (const OrderItem& i : change.items) {
    const ItemTaxes t = item_taxes(change.header, i);
    applied.ipi += t.ipi;
    merchandise += i.qty * i.price;
    const vb::Currency open = i.qty - (i.invoiced + i.cancelled);
    // What was released for invoicing stays released, as far as it is still open.
    conn().execute(
        "UPDATE Sell_Order_Iten SET seli_qty = $1, seli_qty_total = $1, seli_qty_cancelado = $2,"
        " seli_qty_faturar = LEAST(COALESCE(seli_qty_faturar, 0), GREATEST($3::numeric, 0)),"
        " seli_unit_pric = $4, seli_perc_iva = $5, seli_icms_valor_base_st = $6,"
        " seli_icms_valor_st = $7 WHERE seli_pkey = $8",
        {db::Value(i.qty), db::Value(i.cancelled), db::Value(open), db::Value(i.price),
         db::Value(t.mva), db::Value(t.st_base), db::Value(t.st_value), db::Value(i.seli_pkey)});
    stock::ReservationOrigin origin;
    origin.sSeli_Pkey = i.seli_pkey;
    releases.push_back({i.prod_pkey, origin, ""});
    if (reserves && open > vb::Currency{})
      requests.push_back({i.prod_pkey, open.to_double(), "", origin, i.almx_pkey});
  }
  stock::Stock_Reservations reservations;
  reservations.Clear_Locks(releases);
  reservations.Add_Locks(requests);
  for (const stock::LockRequest& r : requests) {
    if (r.bReserved) continue;
    const auto item = std::find_if(change.items.begin(), change.items.end(), [&](const auto& i) {
      return i.seli_pkey == r.origin.sSeli_Pkey;
    });
    applied.unreserved.push_back(item->code);
  }
  const OrderHeader& h = change.header;
  applied.total = merchandise + h.freight + h.expenses - h.discount + applied.ipi;
  conn().execute(
      "UPDATE Sell_Order SET vivi_cuse_fkey = $1, vivi_upda_date_time = GETDATE(),"
      " vivi_ipi_valo = $2, vivi_valu = $3 WHERE vivi_pkey = $4",
      {db::Value(Session().UserKey), db::Value(applied.ipi), db::Value(applied.total),
       db::Value(change.vivi_pkey)});
  const db::Value total(vb::truncate_to(applied.total, 2));
  conn().execute(
      "UPDATE Sell_Order_ToReceive SET seto_valu = $1::numeric * seto_perc / 100.00 WHERE"
      " seto_vivi_fkey = $2",
      {total, db::Value(change.vivi_pkey)});
  // The compensation-day split of each installment follows its new value.
  conn().execute(
      "UPDATE Sell_Order_ToReceive_Detail SET sotd_valor = round(seto_valu * sotd_percentual /"
      " 100.00, 2) FROM Sell_Order_ToReceive WHERE sotd_seto_fkey = seto_pkey AND"
      " seto_vivi_fkey = $1",
      {db::Value(change.vivi_pkey)});
  tx.commit();
  return applied;
}

}  // namespace sales::order_changes
