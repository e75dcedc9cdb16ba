/*
 * Lists, posts and undoes the material a department consumes for a service order, in SQL over the
 * session's connection. Each posting opens its own transaction, locks the order or item row first
 * and the product in its warehouse next, and only then posts the stock movement. The item's key
 * ties the order item to its stock and lot movements: add_consumption hands it to the stock
 * engine, consumption_rows joins on it, and remove_consumption finds the exit by it and clears it
 * before deleting the item.
 */
#include "services/billing/os_consumption_store.h"

#include <cmath>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "stock/lots/lot_movements.h"
#include "stock/posting/Cls_Stock.h"

namespace services::billing {

namespace {

db::Connection& conn() { return Session().Connection(); }

// Reads by position: a query passed here must select the key first and the text second.
std::vector<Entry> entries(db::Recordset rs) {
  std::vector<Entry> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1)});
  return out;
}

// A NULL column reads as 0, so a missing price or quantity reaches the callers as zero.
double number(const db::Recordset& rs, int field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() ? 0 : v.to_double();
}

// Two decimals, the rest cut: how the form reads every figure.
double cut2(double v) { return std::trunc(v * 100 + (v < 0 ? -1e-7 : 1e-7)) / 100; }

}  // namespace

// The key breaks ties between departments of equal description, which keeps the list in a stable
// order.
std::vector<Entry> departments() {
  return entries(conn().open(
      "SELECT dept_pkey, COALESCE(dept_desc::text, '') FROM Department ORDER BY dept_desc, "
      "dept_pkey"));
}

std::vector<Entry> production_exit_types() {
  return entries(conn().open(
      "SELECT moty_pkey, COALESCE(moty_desc::text, '') FROM Moviment_Type WHERE moty_producao = 1"
      " AND moty_tipo = 'S' ORDER BY moty_pkey"));
}

// The code is compared as the caller passes it; only the returned fields are trimmed.
std::optional<ConsumedProduct> product_by_code(const std::string& code) {
  db::Recordset rs = conn().open(
      "SELECT prod_pkey, btrim(prod_bar__code::text), btrim(prod_desc::text) FROM Product"
      " WHERE prod_bar__code = $1 ORDER BY prod_pkey LIMIT 1",
      {db::Value(code)});
  if (rs.EOF_()) return std::nullopt;
  return ConsumedProduct{core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2)};
}

std::optional<ConsumedProduct> product_by_key(const std::string& prod_pkey) {
  db::Recordset rs = conn().open(
      "SELECT prod_pkey, btrim(prod_bar__code::text), btrim(prod_desc::text) FROM Product"
      " WHERE prod_pkey = $1",
      {db::Value(prod_pkey)});
  if (rs.EOF_()) return std::nullopt;
  return ConsumedProduct{core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2)};
}

// The contract price goes through the order's customer. Several prices for the same product are
// sorted downwards and the first is taken. An unknown product leaves all five figures at 0.
ConsumptionPrices consumption_prices(const std::string& prod_pkey, const std::string& oser_pkey) {
  db::Recordset rs = conn().open(
      "SELECT p.prod_sell_price, p.prod_sell_pric2, p.prod_sell_pric3, p.prod_sell_pric4,"
      " (SELECT c.cupr_pric FROM Customer_Price c JOIN OS o ON o.oser_cust_fkey = c.cupr_cust_fkey"
      "   WHERE o.oser_pkey = $2 AND c.cupr_prod_fkey = p.prod_pkey ORDER BY c.cupr_pric DESC"
      "   LIMIT 1) FROM Product p WHERE p.prod_pkey = $1",
      {db::Value(prod_pkey), db::Value(oser_pkey)});
  ConsumptionPrices out;
  if (rs.EOF_()) return out;
  // cut2 cuts towards zero after a nudge of 1e-7: 12.349 becomes 12.34, while 0.29, which times
  // 100 is 28.999999999999996 in binary, stays 0.29 instead of falling to 0.28.
  for (int i = 0; i < 4; ++i) out.list[i] = cut2(number(rs, i));
  out.contract = cut2(number(rs, 4));
  return out;
}

// The inner joins decide what is listed: an item without a lot exit, a product or a department is
// left out, so the counter's items, inserted with a NULL department, do not appear. An item with
// several lot exits gives one row for each, and every such row carries the item's whole quantity.
std::vector<ConsumptionRow> consumption_rows(const std::string& oser_pkey) {
  db::Recordset rs = conn().open(
      "SELECT d.dept_desc, k.kard_data, btrim(p.prod_bar__code::text), p.prod_desc, i.osit_qtde,"
      " l.klot_lote_numero_fkey, i.osit_unit_price, i.osit_dept_fkey, i.osit_prod_fkey,"
      " i.osit_pkey FROM OS_Itens i JOIN Kardex_Lote l ON l.klot_osit_fkey = i.osit_pkey"
      " JOIN Kardex k ON k.kard_pkey = l.klot_kard_fkey"
      " JOIN Product p ON p.prod_pkey = i.osit_prod_fkey"
      " JOIN Department d ON d.dept_pkey = i.osit_dept_fkey"
      " WHERE i.osit_oser_fkey = $1 AND l.klot_tipo = 'S' ORDER BY k.kard_data, i.osit_pkey",
      {db::Value(oser_pkey)});
  std::vector<ConsumptionRow> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    ConsumptionRow r;
    r.department = core::text_of(rs, 0);
    r.date = core::date_of(rs, 1);
    r.code = core::text_of(rs, 2);
    r.product = core::text_of(rs, 3);
    r.quantity = number(rs, 4);
    r.lot = core::trimmed(rs, 5);
    r.unit_price = core::money_of(rs, 6);
    r.dept_pkey = core::trimmed(rs, 7);
    r.prod_pkey = core::trimmed(rs, 8);
    r.osit_pkey = core::trimmed(rs, 9);
    out.push_back(std::move(r));
  }
  return out;
}

ConsumptionOutcome add_consumption(const Consumption& c, const std::string& source) {
  ConsumptionOutcome out;
  Marn_Generic::TransactionScope tx(source);
  // The row lock makes postings on one order take turns, those of counter_post included, since it
  // locks the same row.
  db::Recordset order = conn().open(
      "SELECT oser_docu_numb, btrim(COALESCE(oser_osti_fkey::text, '')) FROM OS"
      " WHERE oser_pkey = $1 FOR UPDATE",
      {db::Value(c.oser_pkey)});
  if (order.EOF_()) {
    tx.rollback();
    out.kind = ConsumptionOutcome::Kind::Refused;
    return out;
  }
  const std::string number_of_order = core::trimmed(order, 0);
  // The flag ends up in osit_sai_impresso: 0 for the order type "003", 1 for any other, a missing
  // type included because COALESCE turns it into an empty text.
  const bool printed = core::text_of(order, 1) != "003";
  // The lot's balance is read under the posting lock, so two workstations never both take the
  // last units of a lot.
  stock::lock_product_warehouse(c.prod_pkey, c.almx_pkey);
  out.lot_balance = cut2(stock::Stock_Lots().GetSaldo_Lote(c.prod_pkey, c.lot, c.almx_pkey));
  // The tolerance lets a request equal to the balance pass despite binary rounding: with 5.00 in
  // the lot, 5 is posted and 5.01 is short. The balance was cut to two decimals, so a lot of 2.999
  // counts as 2.99.
  if (c.quantity > out.lot_balance + 1e-9) {
    tx.rollback();
    out.kind = ConsumptionOutcome::Kind::LotShort;
    return out;
  }
  // The key is drawn before the insert because the item, its stock movement and the outcome all
  // carry it.
  db::Recordset key = conn().open("SELECT NEWID() AS ID");
  out.osit_pkey = core::text_of(key, 0);
  // osit_consumo = 1 marks the item as a consumption, and remove_consumption accepts no other. The
  // planned quantity and price stay 0.
  conn().execute(
      "INSERT INTO OS_Itens (osit_pkey, osit_oser_fkey, osit_prod_fkey, osit_qtde,"
      " osit_unit_price, osit_qtde_prev, osit_unit_price_prev, osit_movi_estoque, osit_sai_nota,"
      " osit_sai_impresso, osit_garantia, osit_consumo, osit_dept_fkey) VALUES ($1, $2, $3, $4,"
      " $5, 0, 0, 1, 0, $6, 0, 1, $7)",
      {db::Value(out.osit_pkey), db::Value(c.oser_pkey), db::Value(c.prod_pkey),
       db::Value(c.quantity), db::Value(c.unit_price), db::Value(printed ? 1 : 0),
       db::Value(c.dept_pkey)});
  stock::Cls_Stock engine;
  double average = 0, last = 0;
  // Both figures come back through the references; the movement is costed at the average alone.
  engine.GetCusto(c.prod_pkey, c.almx_pkey, average, last);
  stock::StockMovement m;
  m.dData_Movimento = Marn_Generic::ServerNow(conn());
  m.sMovimentType = c.moty_pkey;
  m.sProd_Pkey = c.prod_pkey;
  m.dQtdeRef = c.quantity;
  m.sDocument_Number = number_of_order;
  m.dCusto = vb::Currency::from_double(average);
  m.sKardex_Memo = "SISTEMA: CONSUMO DE COMPONENTES NA OS";
  m.sAlmx_Pkey = c.almx_pkey;
  m.sOsit_Pkey = out.osit_pkey;
  m.sLote = vb::Trim(c.lot);
  // The item is already inserted here, so a refused movement has to roll it back. The outcome then
  // still holds the key of a row that no longer exists.
  if (!engine.Make_Moviment_New(m)) {
    tx.rollback();
    out.kind = ConsumptionOutcome::Kind::Refused;
    return out;
  }
  tx.commit();
  return out;
}

bool remove_consumption(const std::string& oser_pkey, const std::string& osit_pkey,
                        const std::string& moty_pkey, const std::string& source) {
  Marn_Generic::TransactionScope tx(source);
  // Key, order and consumption mark must all match, so an ordinary item cannot be removed this
  // way. The row lock makes a second removal of the same item wait for the first, so the quantity
  // is not returned twice.
  db::Recordset item = conn().open(
      "SELECT osit_prod_fkey, osit_qtde FROM OS_Itens WHERE osit_pkey = $1"
      " AND osit_oser_fkey = $2 AND osit_consumo = 1 FOR UPDATE",
      {db::Value(osit_pkey), db::Value(oser_pkey)});
  if (item.EOF_()) {
    tx.rollback();
    return false;
  }
  const std::string product = core::trimmed(item, 0);
  // The exit of the consumption tells the warehouse, the lot and the cost the return takes.
  db::Recordset exit = conn().open(
      "SELECT k.kard_almx_fkey, k.kard_custo, (SELECT l.klot_lote_numero_fkey FROM Kardex_Lote l"
      " WHERE l.klot_kard_fkey = k.kard_pkey ORDER BY l.klot_pkey LIMIT 1) FROM Kardex k"
      " WHERE k.kard_osit_fkey = $1 AND k.kard_tipo = 'S' ORDER BY k.kard_pkey LIMIT 1",
      {db::Value(osit_pkey)});
  // An item without a recorded exit has nothing to return, yet it is still unlinked and deleted
  // below.
  if (!exit.EOF_()) {
    const std::string warehouse = core::trimmed(exit, 0);
    stock::lock_product_warehouse(product, warehouse);
    stock::KardexMovement r;
    r.dData_Movimento = Marn_Generic::ServerNow(conn());
    r.sProd_Pkey = product;
    r.sMovimentType = moty_pkey;
    r.sTipo = "C";
    r.dQtde = number(item, 1);
    // The return carries the cost of the exit, cut to two decimals, not today's average; its
    // quantity is the item's.
    r.dCusto = vb::Currency::from_double(cut2(number(exit, 1)));
    r.sAlmx_Pkey = warehouse;
    r.sOsit_Pkey = osit_pkey;
    r.sLote = core::trimmed(exit, 2);
    stock::Cls_Stock().Make_Kardex_Moviment_New(r);
  }
  // Must follow the return, which carries the item's key as well, and precede the delete. The
  // movements stay as stock history without pointing to an item that is gone.
  conn().execute("UPDATE Kardex SET kard_osit_fkey = NULL WHERE kard_osit_fkey = $1",
                 {db::Value(osit_pkey)});
  conn().execute("UPDATE Kardex_Lote SET klot_osit_fkey = NULL WHERE klot_osit_fkey = $1",
                 {db::Value(osit_pkey)});
  conn().execute("DELETE FROM OS_Itens WHERE osit_pkey = $1", {db::Value(osit_pkey)});
  tx.commit();
  return true;
}

// Counts detail rows, not the withdrawn quantity; a withdrawal without details adds nothing.
std::vector<WithdrawnUnits> withdrawn_units(const std::string& oser_pkey) {
  db::Recordset rs = conn().open(
      "SELECT r.osrt_prod_fkey, d.osrs_oper_fkey, count(*) FROM OS_Itens_Retirada r"
      " JOIN OS_Itens_Retirada_Detail d ON d.osrs_osrt_fkey = r.osrt_pkey"
      " WHERE r.osrt_oser_fkey = $1 GROUP BY r.osrt_prod_fkey, d.osrs_oper_fkey"
      " ORDER BY r.osrt_prod_fkey, d.osrs_oper_fkey",
      {db::Value(oser_pkey)});
  std::vector<WithdrawnUnits> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1), number(rs, 2)});
  return out;
}

// Goes from the recharge product to its agent type and from there to the material. A missing link
// gives no row, and a material with a blank code is treated the same way.
std::optional<RechargeMaterial> recharge_material(const std::string& recharge_pkey) {
  db::Recordset rs = conn().open(
      "SELECT btrim(COALESCE(m.prod_bar__code::text, '')), r.prod_extin_carga_nominal_efetiva"
      " FROM Product r JOIN Extin_Tipo_Agente_Extintor t ON t.tage_pkey = r.prod_tage_fkey"
      " JOIN Product m ON m.prod_pkey = t.tage_prod_fkey WHERE r.prod_pkey = $1",
      {db::Value(recharge_pkey)});
  if (rs.EOF_() || core::trimmed(rs, 0).empty()) return std::nullopt;
  return RechargeMaterial{core::trimmed(rs, 0), number(rs, 1)};
}

}  // namespace services::billing
