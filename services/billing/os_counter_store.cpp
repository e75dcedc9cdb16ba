/*
 * Hands over and takes back the products of a service order at the counter, and reads the header,
 * items and history shown with them. Writing goes through counter_post: it locks the order, sends
 * a positive quantity to withdraw and any other to give_back, then recomputes the order's value
 * and calls Empenhar before the commit. The two helpers report a refusal in the shared
 * CounterOutcome and leave the rollback to counter_post. What an item has delivered is not stored
 * on it but summed from its OS_Itens_Retirada rows, so the item key and sign of each posting
 * matter.
 */
#include "services/billing/os_counter_store.h"

#include <algorithm>
#include <cmath>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "services/orders/Cls_Ordem_Servico.h"
#include "stock/posting/Cls_Stock.h"

namespace services::billing {

namespace {

db::Connection& conn() { return Session().Connection(); }

double number(const db::Recordset& rs, int field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() ? 0 : v.to_double();
}

constexpr const char* kMainWarehouse = "11111111-1111-1111-1111-111111111111";

// What the counter's postings hold of each item.
constexpr const char* kDelivered =
    "COALESCE((SELECT SUM(r.osrt_qtde) FROM OS_Itens_Retirada r"
    " WHERE r.osrt_osit_fkey = i.osit_pkey), 0)";

// The quantity is signed: a delivery of 5 and a return of -2 sum to 3 delivered. It fills both
// quantity columns, one summed by kDelivered and the other shown by counter_history. An empty item
// key is stored as NULL, which keeps the posting on the order without counting for an item.
void record(const std::string& oser, const std::string& prod, double q, const std::string& osit,
            const std::string& user, vb::DateTime now) {
  conn().execute(
      "INSERT INTO OS_Itens_Retirada (osrt_pkey, osrt_oser_fkey, osrt_prod_fkey, osrt_qtde,"
      " osrt_qtde_retirada, osrt_osit_fkey, osrt_cuse_fkey, osrt_data_registro) VALUES (NEWID(),"
      " $1, $2, $3, $3, NULLIF($4, ''), $5, $6)",
      {db::Value(oser), db::Value(prod), db::Value(q), db::Value(osit), db::Value(user),
       db::Value(now)});
}

// The branch's warehouse, where the order's reservations are made (the main one when the
// branch names none).
std::string order_warehouse(const std::string& oser) {
  db::Recordset rs = conn().open(
      "SELECT (SELECT NULLIF(btrim(s.site_almx_padrao::text), '') FROM Site s"
      " WHERE s.site_site = o.oser_site ORDER BY s.site_pkey LIMIT 1) FROM OS o"
      " WHERE o.oser_pkey = $1",
      {db::Value(oser)});
  // An order that is not found falls back to the main warehouse too.
  const std::string w = rs.EOF_() ? std::string() : core::trimmed(rs, 0);
  return w.empty() ? kMainWarehouse : w;
}

// Whether the warehouse covers q of the product beyond what the item already holds reserved.
bool covered(const std::string& oser, const std::string& prod, double q, const std::string& osit,
             CounterOutcome& out) {
  stock::Cls_Stock engine;
  db::Recordset p = conn().open(
      "SELECT COALESCE(prod_service, 0) FROM Product WHERE prod_pkey = $1", {db::Value(prod)});
  // Services and direct sales pass without a lock or a stock check, and leave required and
  // available in the outcome untouched.
  if ((!p.EOF_() && core::flag(p, 0)) || engine.IsVendaDireta(prod)) return true;
  const std::string warehouse = order_warehouse(oser);
  // Taken before the quantity is read, so that two postings do not both count on the same units.
  stock::lock_product_warehouse(prod, warehouse);
  double reserved = 0;
  if (!osit.empty()) {
    db::Recordset r =
        conn().open("SELECT COALESCE(SUM(stol_qty), 0) FROM Stock_Lock WHERE stol_osit_fkey = $1",
                    {db::Value(osit)});
    reserved = number(r, 0);
  }
  out.required = q;
  // The item's own reservation is added back: with an actual quantity of 3 and 2 reserved for the
  // item, 5 is covered and 6 is not.
  out.available = engine.GetActual_Qty(prod, "", warehouse) + reserved;
  return out.available + 1e-9 >= q;
}

// Adds an item already launched in full, planned quantity equal to q, at the product's sale price
// cut to two decimals (12.349 gives 12.34), or 0 when there is none. The key is returned so that
// the delivery can be recorded against it.
std::string new_item(const std::string& oser, const std::string& prod, double q) {
  db::Recordset key = conn().open("SELECT NEWID() AS ID");
  const std::string osit = core::text_of(key, 0);
  conn().execute(
      "INSERT INTO OS_Itens (osit_pkey, osit_oser_fkey, osit_prod_fkey, osit_qtde,"
      " osit_unit_price, osit_movi_estoque, osit_sai_nota, osit_sai_impresso, osit_garantia,"
      " osit_qtde_prev, osit_unit_price_prev, osit_consumo, osit_dept_fkey, osit_separacao,"
      " osit_lote, osit_memo) SELECT $1, $2, $3, $4, p.price, 1, 0, 1, 0, $4, p.price, 0, NULL,"
      " 0, '', '' FROM (SELECT trunc(COALESCE((SELECT prod_sell_price FROM Product"
      " WHERE prod_pkey = $3), 0), 2) AS price) p",
      {db::Value(osit), db::Value(oser), db::Value(prod), db::Value(q)});
  return osit;
}

// Fills the first item of the product that still has something pending, then opens a new item for
// the rest. With 5 launched and 3 delivered, a withdrawal of 4 records 2 on that item and 2 on a
// new one. Stock is tested for the rest alone.
void withdraw(const std::string& oser, const std::string& prod, double q, const std::string& user,
              vb::DateTime now, CounterOutcome& out) {
  db::Recordset item =
      conn().open(std::string("SELECT i.osit_pkey, COALESCE(i.osit_qtde, 0) - ") + kDelivered +
                      " FROM OS_Itens i WHERE i.osit_oser_fkey = $1 AND i.osit_prod_fkey = $2"
                      " AND COALESCE(i.osit_qtde, 0) - " +
                      kDelivered + " > 0 ORDER BY i.osit_ordem, i.osit_pkey LIMIT 1 FOR UPDATE",
                  {db::Value(oser), db::Value(prod)});
  std::string osit;
  if (!item.EOF_()) {
    osit = core::trimmed(item, 0);
    const double pending = number(item, 1);
    record(oser, prod, std::min(q, pending), osit, user, now);
    // Rounding to four decimals drops binary residue: 0.30000000000000004 less 0.3 gives 0, not a
    // tiny rest that would open another item.
    q = std::round((q - std::min(q, pending)) * 10000) / 10000;
    if (!(q > 0)) return;
  }
  // The pending part may already be recorded when this refuses; the rollback in counter_post
  // undoes it, so a withdrawal is posted whole or not at all.
  if (!covered(oser, prod, q, osit, out)) {
    out.kind = CounterOutcome::Kind::Short;
    return;
  }
  // Launched and delivered by the same q, the new item has nothing pending.
  record(oser, prod, q, new_item(oser, prod, q), user, now);
}

// Takes the quantity off the product's items, smallest first, so small items disappear before
// larger ones are lowered. Returning 3 from items of 2 and 5 deletes the first and leaves the
// second at 4.
void give_back(const std::string& oser, const std::string& prod, double q, const std::string& user,
               vb::DateTime now, CounterOutcome& out) {
  db::Recordset items = conn().open(
      "SELECT osit_pkey, COALESCE(osit_qtde, 0) FROM OS_Itens WHERE osit_oser_fkey = $1"
      " AND osit_prod_fkey = $2 ORDER BY osit_qtde, osit_ordem, osit_pkey FOR UPDATE",
      {db::Value(oser), db::Value(prod)});
  std::vector<std::pair<std::string, double>> launched;
  double total = 0;
  for (; !items.EOF_(); items.MoveNext()) {
    launched.emplace_back(core::trimmed(items, 0), number(items, 1));
    total += launched.back().second;
  }
  if (launched.empty()) {
    out.kind = CounterOutcome::Kind::NotInOrder;
    return;
  }
  // Checked against the sum of all items before anything is written: with 7 launched, a return of
  // 8 is refused entirely.
  if (total + 1e-9 < q) {
    out.kind = CounterOutcome::Kind::AboveLaunched;
    return;
  }
  // Comes before the items are changed; its counterpart, Empenhar, is called by counter_post once
  // they are final.
  Cls_Ordem_Servico().Limpar_Empenhos(oser);
  for (const auto& [osit, qty] : launched) {
    if (!(q > 1e-9)) break;
    const double r = std::min(q, qty);
    q -= r;
    // An item lowered by what goes back keeps its pending quantity; emptied, it goes and its
    // postings stay with the order.
    if (qty - r <= 1e-9) {
      // The postings have to be unlinked before the delete. The return recorded below has no item
      // key either, because its item is gone.
      conn().execute("UPDATE OS_Itens_Retirada SET osrt_osit_fkey = NULL WHERE osrt_osit_fkey = $1",
                     {db::Value(osit)});
      conn().execute("DELETE FROM OS_Itens WHERE osit_pkey = $1", {db::Value(osit)});
      record(oser, prod, -r, "", user, now);
    } else {
      // Lowering the item and posting -r move launched and delivered together: 5 launched and 3
      // delivered, less 2, become 3 and 1, with 2 still pending.
      conn().execute(
          "UPDATE OS_Itens SET osit_qtde = osit_qtde - $2, osit_qtde_prev = osit_qtde_prev - $2"
          " WHERE osit_pkey = $1",
          {db::Value(osit), db::Value(r)});
      record(oser, prod, -r, osit, user, now);
    }
  }
}

}  // namespace

// The number is looked up within one site. The lowest key wins among duplicates, and an empty text
// means there is no such order.
std::string counter_order(const std::string& number, const std::string& site) {
  db::Recordset rs = conn().open(
      "SELECT oser_pkey FROM OS WHERE oser_docu_numb = $1 AND oser_site = $2 ORDER BY oser_pkey"
      " LIMIT 1",
      {db::Value(number), db::Value(site)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

// The left joins keep the header when the customer, employee or vehicle is missing; nullopt means
// the order itself was not found. The vehicle text keeps its label and dashes even without a
// vehicle.
std::optional<CounterHeader> counter_header(const std::string& oser_pkey) {
  db::Recordset rs = conn().open(
      "SELECT o.oser_vivi_fkey, c.cust_alia, e.empl_desc, v.veitr_placa, m.vemrc_nome,"
      " v.veitr_modelo FROM OS o LEFT JOIN Customer c ON c.cust_pkey = o.oser_cust_fkey"
      " LEFT JOIN Employee e ON e.empl_pkey = o.oser_empl_fkey"
      " LEFT JOIN Veiculos_Terceiros v ON v.veitr_id = o.oser_veitr_id"
      " LEFT JOIN Veiculos_Marca m ON m.vemrc_id = v.veitr_vemrc_id WHERE o.oser_pkey = $1",
      {db::Value(oser_pkey)});
  if (rs.EOF_()) return std::nullopt;
  CounterHeader h;
  h.sales_order = core::trimmed(rs, 0);
  h.customer = core::trimmed(rs, 1);
  h.issued_by = core::trimmed(rs, 2);
  h.vehicle = "VEÍCULO: " + core::trimmed(rs, 3) + " - " + core::trimmed(rs, 4) + " - " +
              core::trimmed(rs, 5);
  return h;
}

// Services are left out, and a product with a NULL service flag counts as goods.
std::vector<CounterItem> counter_items(const std::string& oser_pkey) {
  db::Recordset rs = conn().open(
      std::string("SELECT btrim(p.prod_bar__code::text), p.prod_desc, p.prod_unit,"
                  " COALESCE(i.osit_qtde, 0), ") +
          kDelivered +
          ", i.osit_pkey FROM OS_Itens i JOIN Product p ON p.prod_pkey = i.osit_prod_fkey"
          " WHERE i.osit_oser_fkey = $1 AND COALESCE(p.prod_service, 0) = 0"
          " ORDER BY i.osit_ordem, i.osit_pkey",
      {db::Value(oser_pkey)});
  std::vector<CounterItem> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    CounterItem i;
    i.code = core::text_of(rs, 0);
    i.description = core::text_of(rs, 1);
    i.unit = core::text_of(rs, 2);
    i.launched = number(rs, 3);
    i.delivered = number(rs, 4);
    // The same difference withdraw computes in SQL to find the item it fills.
    i.pending = i.launched - i.delivered;
    i.osit_pkey = core::trimmed(rs, 5);
    out.push_back(std::move(i));
  }
  return out;
}

std::string counter_user(const std::string& cuse_pkey) {
  db::Recordset rs =
      conn().open("SELECT cuse_desc FROM VOQ_User WHERE cuse_pkey = $1", {db::Value(cuse_pkey)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

// Returns appear with a negative quantity. The inner joins drop a posting whose user or product
// row is missing.
std::vector<CounterPosting> counter_history(const std::string& oser_pkey) {
  db::Recordset rs = conn().open(
      "SELECT u.cuse_alia, r.osrt_data_registro, btrim(p.prod_bar__code::text), p.prod_desc,"
      " p.prod_unit, r.osrt_qtde_retirada FROM OS_Itens_Retirada r"
      " JOIN Product p ON p.prod_pkey = r.osrt_prod_fkey"
      " JOIN VOQ_User u ON u.cuse_pkey = r.osrt_cuse_fkey WHERE r.osrt_oser_fkey = $1"
      " ORDER BY r.osrt_data_registro, r.osrt_ordem",
      {db::Value(oser_pkey)});
  std::vector<CounterPosting> out;
  // The date is column 1 of the query but the fifth member of the posting, so the indexes do not
  // run in order.
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, 0), core::text_of(rs, 2), core::text_of(rs, 3),
                   core::text_of(rs, 4), core::date_of(rs, 1), number(rs, 5)});
  return out;
}

CounterOutcome counter_post(const std::string& oser_pkey, const std::string& prod_pkey, double q,
                            const std::string& user, const std::string& source) {
  CounterOutcome out;
  Marn_Generic::TransactionScope tx(source);
  // The order is locked first: postings on one order take turns, and an order finished into a
  // sales order meanwhile takes none.
  db::Recordset order = conn().open(
      "SELECT COALESCE(btrim(oser_vivi_fkey::text), '') FROM OS WHERE oser_pkey = $1 FOR UPDATE",
      {db::Value(oser_pkey)});
  // A missing order and one that already has a sales order both end as Finished.
  if (order.EOF_() || !core::text_of(order, 0).empty()) {
    tx.rollback();
    out.kind = CounterOutcome::Kind::Finished;
    return out;
  }
  // Read once, so the rows of a posting split over several items share one time; the history then
  // orders them by osrt_ordem.
  const vb::DateTime now = Marn_Generic::ServerNow(conn());
  // A q of 0 takes the give_back branch, whose loop stops before changing an item.
  if (q > 0)
    withdraw(oser_pkey, prod_pkey, q, user, now, out);
  else
    give_back(oser_pkey, prod_pkey, -q, user, now, out);
  if (out.kind != CounterOutcome::Kind::Posted) {
    tx.rollback();
    return out;
  }
  // Rebuilt from the items rather than adjusted, since either branch may have added, lowered or
  // deleted some: 2 at 10 and 1 at 5, less a discount of 3, give 22.
  conn().execute(
      "UPDATE OS SET oser_valu = COALESCE((SELECT SUM(osit_qtde * osit_unit_price) FROM OS_Itens"
      " WHERE osit_oser_fkey = $1), 0) - COALESCE(oser_desconto, 0) WHERE oser_pkey = $1",
      {db::Value(oser_pkey)});
  // Runs after the items have their final quantities and inside the transaction, so an error here
  // leaves the posting uncommitted.
  Cls_Ordem_Servico().Empenhar(oser_pkey);
  tx.commit();
  return out;
}

}  // namespace services::billing
