/*
 * Reads and writes vouchers, their items, instalments and links to sales orders, along with the
 * stock balances and product prices tied to them, all as SQL on the connection passed in. Item
 * rows become structs through one shared mapper, which works because the item queries return the
 * same column names. Nothing here begins or ends a transaction: functions that run several
 * statements, and the two that lock rows, count on the caller's transaction to keep their work
 * whole and their locks held. A locking read therefore has to come before the write that depends
 * on it, in the same transaction.
 */
#include "sales/vouchers/voucher_store.h"

#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "core/numbering/numbering.h"
#include "core/text/voq_proc_text.h"

namespace sales::vouchers {
namespace {

// Binds an empty string as NULL, so an absent reference is stored as no value. update_header also
// builds on this: its COALESCE falls back to the stored column only when the parameter is NULL.
db::Value text_or_null(const std::string& v) {
  return v.empty() ? db::Value::null() : db::Value(v);
}

// NULL and Empty both count as 0, so quantities and prices can go straight into arithmetic without
// a test at each use.
double number(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() || v.is_empty() ? 0.0 : v.to_double();
}

// Passes a whole list as one array parameter, so the SQL text stays the same however many keys
// there are. The queries cast it with ::text[].
db::Value key_array(const std::vector<std::string>& keys) {
  return db::Value(core::text_array(keys));
}

// Reads columns by name, so a query feeding it has to return every name used here. A new field
// must be added both to kItemColumns and to the separate list written out in lock_items.
VoucherItemRow item_of(const db::Recordset& rs) {
  VoucherItemRow i;
  i.key = core::text_of(rs, "buai_pkey");
  i.voucher = core::text_of(rs, "buai_buac_fkey");
  i.product = core::text_of(rs, "buai_prod_fkey");
  i.description = core::trimmed(rs, "buai_prod_desc");
  i.alias = core::trimmed(rs, "buai_prod_alia");
  i.unit = core::trimmed(rs, "buai_prod_unit");
  i.code = core::trimmed(rs, "buai_prod_bar__code");
  i.factory = core::trimmed(rs, "buai_prod_fact_fkey");
  i.tax_situation = core::trimmed(rs, "buai_prod_trib_situ");
  i.warehouse = core::text_of(rs, "buai_almx_fkey");
  i.kardex = core::text_of(rs, "buai_kard_fkey");
  i.qty = number(rs, "buai_qty");
  i.unit_price = number(rs, "buai_unit_pric");
  i.discount = number(rs, "buai_disc_perc_embutido");
  i.released = number(rs, "buai_qty_liberado");
  i.billed = number(rs, "buai_qty_fechado");
  i.cancelled = number(rs, "buai_qty_cancelado");
  i.order = static_cast<int>(number(rs, "buai_order"));
  return i;
}

// The cancelled quantity is coalesced but keeps its own name through the alias, because item_of
// looks it up by that name.
constexpr const char* kItemColumns =
    "buai_pkey, buai_buac_fkey, buai_prod_fkey, buai_prod_desc, buai_prod_alia, buai_prod_unit,"
    " buai_prod_bar__code, buai_prod_fact_fkey, buai_prod_trib_situ, buai_almx_fkey,"
    " buai_kard_fkey, buai_qty, buai_unit_pric, buai_disc_perc_embutido, buai_qty_liberado,"
    " buai_qty_fechado, COALESCE(buai_qty_cancelado, 0) AS buai_qty_cancelado, buai_order";

// Takes the first column of the first row, so the SQL must put its count there.
int count_of(db::Connection& conn, const std::string& sql, const std::vector<db::Value>& params) {
  db::Recordset rs = conn.open(sql, params);
  return rs.EOF_() ? 0 : static_cast<int>(rs.Fields(0).Value().to_long());
}

}  // namespace

// Gives an empty string both for an unknown order and for an order with a blank branch; the caller
// cannot tell the two apart.
std::string order_branch(db::Connection& conn, const std::string& order) {
  db::Recordset rs =
      conn.open("SELECT vivi_site FROM Sell_Order WHERE vivi_pkey = $1", {db::Value(order)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

// The condition and the lock name both carry the branch, so each branch runs its own sequence and
// does not wait for another's. The two must keep covering the same rows. The code is text padded
// to ten digits, so 42 becomes 0000000042 and codes of that width sort as numbers do.
std::string next_code(db::Connection& conn, const std::string& branch) {
  const std::int64_t code = core::next_number(conn, {.table = "Buyer_Account",
                                                     .column = "buac_code",
                                                     .condition = "buac_site = $1",
                                                     .params = {db::Value(branch)},
                                                     .kind = core::NumberColumn::DigitText,
                                                     .lock_name = "buyer_account_" + branch});
  return Voq_Proc::ZeroFill(std::to_string(code), 10);
}

// The registration date comes from the database clock, not from h.issued. The key, branch, code
// and buyer are stored as given, so the code has to be drawn beforehand, while the optional
// references and the memo become NULL when empty.
void insert_header(db::Connection& conn, const VoucherHeader& h, const std::string& user) {
  conn.execute(
      "INSERT INTO Buyer_Account (buac_pkey, buac_site, buac_code, buac_cust_fkey,"
      " buac_regi_date, buac_moty_fkey, buac_buye_name, buac_memo, buac_sell_fkey,"
      " buac_tall_fkey, buac_cuse_fkey) VALUES ($1, $2, $3, $4, GETDATE(), $5, $6, $7, $8, $9,"
      " $10)",
      {db::Value(h.key), db::Value(h.site), db::Value(h.code), text_or_null(h.customer),
       text_or_null(h.movement_type), db::Value(h.buyer), text_or_null(h.memo),
       text_or_null(h.seller), text_or_null(h.condition), text_or_null(user)});
}

// Empty fields are treated in two ways. An empty seller clears the stored one, but an empty memo
// or condition keeps what is there, so a memo cannot be blanked through this function;
// update_date_and_memo can do that. Customer, movement type, branch and code stay as inserted.
// False means no voucher has the key.
bool update_header(db::Connection& conn, const VoucherHeader& h) {
  return conn.execute(
             "UPDATE Buyer_Account SET buac_buye_name = $2, buac_sell_fkey = $3,"
             " buac_memo = COALESCE($4, buac_memo), buac_tall_fkey = COALESCE($5,"
             " buac_tall_fkey) WHERE buac_pkey = $1",
             {db::Value(h.key), db::Value(h.buyer), text_or_null(h.seller), text_or_null(h.memo),
              text_or_null(h.condition)}) > 0;
}

// Copies the product's description, unit, codes and tax situation into the item, so later edits to
// the product leave the voucher's text alone. The same fields in `item` are ignored, and so are
// its released, billed and cancelled quantities, which start at 0.
void insert_item(db::Connection& conn, const VoucherItemRow& item, const std::string& order,
                 const std::string& order_item) {
  // Selecting from a one-row subquery with a LEFT JOIN inserts the item even when the product is
  // not found; its descriptive columns are then blank. A plain SELECT from Product would insert
  // nothing in that case.
  conn.execute(
      "INSERT INTO Buyer_Account_Iten (buai_pkey, buai_buac_fkey, buai_prod_fkey,"
      " buai_prod_desc, buai_prod_alia, buai_prod_unit, buai_prod_bar__code,"
      " buai_prod_fact_fkey, buai_prod_trib_situ, buai_qty, buai_order, buai_unit_pric,"
      " buai_disc_perc_embutido, buai_qty_liberado, buai_qty_fechado, buai_qty_cancelado,"
      " buai_almx_fkey, buai_kard_fkey, buai_seli_fkey) SELECT $1, $2, $3,"
      " COALESCE(btrim(p.prod_desc), ''), COALESCE(btrim(p.prod_alia), ''),"
      " COALESCE(btrim(p.prod_unit), ''), COALESCE(btrim(p.prod_bar__code), ''),"
      " COALESCE(btrim(p.prod_fact_fkey), ''), COALESCE(btrim(p.prod_trib_situ), ''), $4, $5,"
      " $6, $7, 0, 0, 0, $8, $9, $10 FROM (SELECT 1) one LEFT JOIN Product p ON p.prod_pkey = $3",
      {db::Value(item.key), db::Value(item.voucher), db::Value(item.product), db::Value(item.qty),
       db::Value(item.order), db::Value(item.unit_price), db::Value(item.discount),
       text_or_null(item.warehouse), text_or_null(item.kardex), text_or_null(order_item)});
  // Ties the voucher item to the order item with the quantity taken. list_vouchers finds a
  // voucher's orders through these rows, and delete_item removes them with the item.
  conn.execute(
      "INSERT INTO Buyer_Account_Sell_Order (buse_pkey, buse_seli_fkey, buse_buai_fkey,"
      " buse_vivi_fkey, buse_buac_fkey, buse_qty) VALUES (NEWID(), $1, $2, $3, $4, $5)",
      {db::Value(order_item), db::Value(item.key), db::Value(order), db::Value(item.voucher),
       db::Value(item.qty)});
}

// An item's number is its position in `keys`, counted from 1: keys B, A give B number 1 and A
// number 2. Items not in the list keep the number they had, so pass the voucher's full list to
// avoid repeats.
void number_items(db::Connection& conn, const std::vector<std::string>& keys) {
  conn.execute(
      "UPDATE Buyer_Account_Iten i SET buai_order = k.n FROM unnest($1::text[]) WITH ORDINALITY"
      " AS k(key, n) WHERE i.buai_pkey = k.key",
      {key_array(keys)});
}

// Deletes the old plan and writes the new one with fresh keys, so keys from an earlier
// load_installments no longer match. An empty plan leaves the voucher with no instalments. The
// delete and each insert are separate statements, and a failure midway is undone only by the
// caller's transaction.
void replace_installments(db::Connection& conn, const std::string& voucher,
                          const std::vector<InstallmentRow>& plan) {
  conn.execute("DELETE FROM Buyer_Account_ToReceive WHERE buto_buac_fkey = $1",
               {db::Value(voucher)});
  for (const InstallmentRow& i : plan)
    conn.execute(
        "INSERT INTO Buyer_Account_ToReceive (buto_pkey, buto_buac_fkey, buto_sequ, buto_days,"
        " buto_perc) VALUES (NEWID(), $1, $2, $3, $4)",
        {db::Value(voucher), db::Value(i.sequence), db::Value(i.days), db::Value(i.percent)});
}

std::optional<VoucherHeader> load_header(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open(
      "SELECT buac_pkey, buac_code, buac_site, buac_cust_fkey, buac_moty_fkey, buac_buye_name,"
      " buac_memo, buac_sell_fkey, buac_tall_fkey, buac_regi_date FROM Buyer_Account WHERE"
      " buac_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  VoucherHeader h;
  h.key = core::text_of(rs, "buac_pkey");
  h.code = core::trimmed(rs, "buac_code");
  h.site = core::trimmed(rs, "buac_site");
  h.customer = core::text_of(rs, "buac_cust_fkey");
  h.movement_type = core::text_of(rs, "buac_moty_fkey");
  h.buyer = core::trimmed(rs, "buac_buye_name");
  h.memo = core::trimmed(rs, "buac_memo");
  h.seller = core::text_of(rs, "buac_sell_fkey");
  h.condition = core::text_of(rs, "buac_tall_fkey");
  const db::Value date = rs.Fields("buac_regi_date").Value();
  // A NULL date leaves `issued` at its default.
  if (!date.is_null()) h.issued = date.to_date();
  return h;
}

// The key breaks ties between items with the same order number, so repeated loads give the same
// sequence.
std::vector<VoucherItemRow> load_items(db::Connection& conn, const std::string& voucher) {
  db::Recordset rs = conn.open(std::string("SELECT ") + kItemColumns +
                                   " FROM Buyer_Account_Iten WHERE buai_buac_fkey = $1 ORDER BY"
                                   " buai_order, buai_pkey",
                               {db::Value(voucher)});
  std::vector<VoucherItemRow> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back(item_of(rs));
  return out;
}

// The inner join drops items whose product is not in Product, which insert_item lets in. Use
// load_items when those must be seen too.
std::vector<VoucherItemRow> load_items_with_product(db::Connection& conn,
                                                    const std::string& voucher) {
  db::Recordset rs = conn.open(std::string("SELECT ") + kItemColumns +
                                   " FROM Buyer_Account_Iten JOIN Product ON prod_pkey ="
                                   " buai_prod_fkey WHERE buai_buac_fkey = $1 ORDER BY"
                                   " buai_order, buai_pkey",
                               {db::Value(voucher)});
  std::vector<VoucherItemRow> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back(item_of(rs));
  return out;
}

// A plain read that takes no lock, so the quantities may change before a later write; lock_items
// is the read to use ahead of one.
std::optional<VoucherItemRow> load_item(db::Connection& conn, const std::string& item) {
  db::Recordset rs = conn.open(
      std::string("SELECT ") + kItemColumns + " FROM Buyer_Account_Iten WHERE buai_pkey = $1",
      {db::Value(item)});
  if (rs.EOF_()) return std::nullopt;
  return item_of(rs);
}

std::vector<InstallmentRow> load_installments(db::Connection& conn, const std::string& voucher) {
  db::Recordset rs = conn.open(
      "SELECT buto_pkey, buto_sequ, buto_days, buto_perc FROM Buyer_Account_ToReceive WHERE"
      " buto_buac_fkey = $1 ORDER BY buto_sequ, buto_pkey",
      {db::Value(voucher)});
  std::vector<InstallmentRow> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::text_of(rs, "buto_pkey"), static_cast<int>(number(rs, "buto_sequ")),
                   static_cast<int>(number(rs, "buto_days")), number(rs, "buto_perc")});
  return out;
}

// The inner join makes the result nullopt when the voucher has no movement type as well as when
// the voucher does not exist. A NULL stock flag counts as not moving stock.
std::optional<VoucherMovement> voucher_movement(db::Connection& conn, const std::string& voucher) {
  db::Recordset rs = conn.open(
      "SELECT m.moty_pkey, btrim(COALESCE(m.moty_tipo, '')) AS kind,"
      " COALESCE(m.moty_movi_esto, 0) <> 0 AS moves, btrim(COALESCE(a.buac_site, '')) AS site"
      " FROM Buyer_Account a JOIN Moviment_Type m ON m.moty_pkey = a.buac_moty_fkey WHERE"
      " a.buac_pkey = $1",
      {db::Value(voucher)});
  if (rs.EOF_()) return std::nullopt;
  // Columns are read by position and out of order: the struct takes the branch, column 3, before
  // the flag, column 2.
  return VoucherMovement{core::text_of(rs, 0), core::text_of(rs, 1), core::text_of(rs, 3),
                         rs.Fields(2).Value().to_bool()};
}

// Locks the voucher's items, or just one when `item` is given, until the transaction ends, so the
// quantities returned stay true for the writes that follow. Quantity, billed and cancelled are cut
// to two decimals, not rounded: 1.239 reads as 1.23. add_cancelled cuts the same way, so what is
// checked here and what is written there agree.
std::vector<VoucherItemRow> lock_items(db::Connection& conn, const std::string& voucher,
                                       const std::string& item) {
  db::Recordset rs = conn.open(
      std::string("SELECT buai_pkey, buai_buac_fkey, buai_prod_fkey, buai_prod_desc,"
                  " buai_prod_alia, buai_prod_unit, buai_prod_bar__code, buai_prod_fact_fkey,"
                  " buai_prod_trib_situ, buai_almx_fkey, buai_kard_fkey,"
                  " trunc(COALESCE(buai_qty, 0), 2) AS buai_qty, buai_unit_pric,"
                  " buai_disc_perc_embutido, buai_qty_liberado,"
                  " trunc(COALESCE(buai_qty_fechado, 0), 2) AS buai_qty_fechado,"
                  " trunc(COALESCE(buai_qty_cancelado, 0), 2) AS buai_qty_cancelado, buai_order"
                  " FROM Buyer_Account_Iten WHERE buai_buac_fkey = $1") +
          (item.empty() ? "" : " AND buai_pkey = $2") +
          " ORDER BY buai_order, buai_pkey FOR UPDATE",
      item.empty() ? std::vector<db::Value>{db::Value(voucher)}
                   : std::vector<db::Value>{db::Value(voucher), db::Value(item)});
  // An empty result means that the voucher has no items or that `item` does not belong to it.
  std::vector<VoucherItemRow> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back(item_of(rs));
  return out;
}

// The average cost is cut to two decimals, so 3.679 gives 3.67, and it is 0 for an empty or
// unknown key. Comparing the key as text means a malformed one finds no row instead of failing a
// cast.
double kardex_cost(db::Connection& conn, const std::string& kardex) {
  if (kardex.empty()) return 0;
  db::Recordset rs = conn.open(
      "SELECT trunc(COALESCE(kard_custo_medio, 0), 2) FROM Kardex WHERE kard_pkey::text = $1",
      {db::Value(kardex)});
  return rs.EOF_() ? 0 : rs.Fields(0).Value().to_double();
}

// Undoes a movement: for kind "S" the quantity goes back into stock, for any other kind it comes
// out. Pass a positive quantity in both cases; 1.23456 adds 1.2345 for "S" and otherwise subtracts
// 1.234. The database computes the new balance from the current row, so simultaneous changes add
// up instead of overwriting each other. No Stock row is created when none matches.
void change_balance(db::Connection& conn, const std::string& kind, const std::string& product,
                    const std::string& warehouse, const std::string& branch, double qty) {
  // A return of an exit keeps four decimals, the undoing of an entry three.
  const char* sql = kind == "S"
                        ? "UPDATE Stock SET stoc_actu_qty = stoc_actu_qty + trunc($1::numeric, 4)"
                          " WHERE stoc_prod_fkey = $2 AND stoc_almx_fkey = $3 AND stoc_site = $4"
                        : "UPDATE Stock SET stoc_actu_qty = stoc_actu_qty - trunc($1::numeric, 3)"
                          " WHERE stoc_prod_fkey = $2 AND stoc_almx_fkey = $3 AND stoc_site = $4";
  conn.execute(sql, {db::Value(qty), db::Value(product), db::Value(warehouse), db::Value(branch)});
}

// Adds to what was cancelled before: 1.25 already cancelled plus 0.509 gives 1.75. Nothing here
// compares the sum with the item's quantity, so the caller checks that first, on rows held by
// lock_items.
void add_cancelled(db::Connection& conn, const std::string& item, double qty) {
  conn.execute(
      "UPDATE Buyer_Account_Iten SET buai_qty_cancelado = COALESCE(buai_qty_cancelado, 0) +"
      " trunc($2::numeric, 2) WHERE buai_pkey = $1",
      {db::Value(item), db::Value(qty)});
}

// The order links refer to the item, so they go first. The result speaks only of the item row:
// false means there was none to delete. Stock is not touched.
bool delete_item(db::Connection& conn, const std::string& item) {
  conn.execute("DELETE FROM Buyer_Account_Sell_Order WHERE buse_buai_fkey = $1", {db::Value(item)});
  return conn.execute("DELETE FROM Buyer_Account_Iten WHERE buai_pkey = $1", {db::Value(item)}) > 0;
}

// An item is pending while billed plus cancelled falls short of its quantity: of 10, with 6 billed
// and 3 cancelled, it counts; with 4 cancelled it does not.
int pending_item_count(db::Connection& conn, const std::string& voucher) {
  return count_of(conn,
                  "SELECT COUNT(0) FROM Buyer_Account_Iten WHERE buai_buac_fkey = $1 AND"
                  " (COALESCE(buai_qty_fechado, 0) + COALESCE(buai_qty_cancelado, 0)) < buai_qty",
                  {db::Value(voucher)});
}

// Counts an item as soon as any part of it is billed, so one partly billed item can be in this
// count and in pending_item_count at once.
int billed_item_count(db::Connection& conn, const std::string& voucher) {
  return count_of(conn,
                  "SELECT COUNT(0) FROM Buyer_Account_Iten WHERE buai_buac_fkey = $1 AND"
                  " buai_qty_fechado > 0",
                  {db::Value(voucher)});
}

// COUNT(DISTINCT) skips NULL, so vouchers without a customer add nothing: customers A, A and none
// give 1, and vouchers with no customer at all give 0.
int distinct_customers(db::Connection& conn, const std::vector<std::string>& vouchers) {
  return count_of(conn,
                  "SELECT COUNT(DISTINCT buac_cust_fkey) FROM Buyer_Account WHERE buac_pkey ="
                  " ANY($1::text[])",
                  {key_array(vouchers)});
}

// Vouchers without a movement type are skipped in the same way.
int distinct_movement_types(db::Connection& conn, const std::vector<std::string>& vouchers) {
  return count_of(conn,
                  "SELECT COUNT(DISTINCT buac_moty_fkey) FROM Buyer_Account WHERE buac_pkey ="
                  " ANY($1::text[])",
                  {key_array(vouchers)});
}

// Finds the products that carry more than one unit price among the chosen vouchers and returns all
// of their items, not just the odd one out. If a product costs 10.00 in one voucher and 12.00 in
// another, both lines come back; a product priced alike everywhere is left out. Two prices within
// a single voucher also conflict.
std::vector<PriceConflict> price_conflicts(db::Connection& conn,
                                           const std::vector<std::string>& vouchers) {
  db::Recordset rs = conn.open(
      "WITH chosen AS (SELECT i.*, a.buac_code FROM Buyer_Account_Iten i JOIN Buyer_Account a"
      " ON a.buac_pkey = i.buai_buac_fkey WHERE i.buai_buac_fkey = ANY($1::text[])),"
      " conflicting AS (SELECT buai_prod_fkey FROM chosen GROUP BY buai_prod_fkey HAVING"
      " COUNT(DISTINCT buai_unit_pric) > 1) SELECT buac_code, buai_prod_alia, buai_qty,"
      " buai_unit_pric FROM chosen WHERE buai_prod_fkey IN (SELECT buai_prod_fkey FROM"
      " conflicting) ORDER BY buai_prod_fkey, buac_code, buai_order",
      {key_array(vouchers)});
  std::vector<PriceConflict> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1), number(rs, "buai_qty"),
                   number(rs, "buai_unit_pric")});
  return out;
}

// Loads the header first and then the descriptive data in a second query. The LEFT JOINs keep the
// voucher when its customer or seller is missing. The branch name comes from the Site row with the
// lowest key when several share the branch, and the seller code is the seller key from its sixth
// character on.
std::optional<VoucherDetail> load_detail(db::Connection& conn, const std::string& key) {
  const std::optional<VoucherHeader> h = load_header(conn, key);
  if (!h) return std::nullopt;
  VoucherDetail d;
  d.header = *h;
  db::Recordset rs = conn.open(
      "SELECT (SELECT btrim(site_alia) FROM Site WHERE site_site = a.buac_site ORDER BY site_pkey"
      " LIMIT 1) AS site_alia, c.cust_code, btrim(c.cust_desc) AS cust_desc,"
      " btrim(c.cust_docu_01) AS d1, btrim(c.cust_docu_02) AS d2, btrim(c.cust_adrr) AS adrr,"
      " btrim(c.cust_numb) AS numb, btrim(c.cust_comp) AS comp, btrim(c.cust_zip) AS zip,"
      " btrim(c.cust_neib) AS neib, btrim(c.cust_city) AS city, btrim(c.cust_stat) AS stat,"
      " btrim(c.cust_phon) AS phon, substr(a.buac_sell_fkey, 6) AS sell_code,"
      " btrim(s.sell_alia) AS sell_alia FROM Buyer_Account a LEFT JOIN Customer c ON c.cust_pkey"
      " = a.buac_cust_fkey LEFT JOIN Seller s ON s.sell_pkey = a.buac_sell_fkey WHERE"
      " a.buac_pkey = $1",
      {db::Value(key)});
  // The voucher can be deleted between the two reads; the header already loaded is then returned
  // alone.
  if (rs.EOF_()) return d;
  d.branch_alias = core::text_of(rs, "site_alia");
  d.customer_code = core::text_of(rs, "cust_code");
  d.customer_name = core::text_of(rs, "cust_desc");
  d.customer_docu_01 = core::text_of(rs, "d1");
  d.customer_docu_02 = core::text_of(rs, "d2");
  d.address = core::text_of(rs, "adrr");
  d.number = core::text_of(rs, "numb");
  d.complement = core::text_of(rs, "comp");
  d.zip = core::text_of(rs, "zip");
  d.neighbourhood = core::text_of(rs, "neib");
  d.city = core::text_of(rs, "city");
  d.state = core::text_of(rs, "stat");
  d.phone = core::text_of(rs, "phon");
  d.seller_code = core::text_of(rs, "sell_code");
  d.seller_name = core::text_of(rs, "sell_alia");
  return d;
}

// Stores the memo exactly as given, so an empty one clears the old text, unlike in update_header.
// False means no voucher has the key.
bool update_date_and_memo(db::Connection& conn, const std::string& key, vb::DateTime issued,
                          const std::string& memo) {
  return conn.execute(
             "UPDATE Buyer_Account SET buac_regi_date = $2, buac_memo = $3 WHERE buac_pkey = $1",
             {db::Value(key), db::Value(issued), db::Value(memo)}) > 0;
}

// Holds the voucher row until the transaction ends, so the date and memo read here are still
// current when update_date_and_memo runs in that transaction. A NULL date comes back as a default
// DateTime, and an unknown key as nullopt.
std::optional<DateAndMemo> lock_date_and_memo(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open(
      "SELECT buac_regi_date, COALESCE(buac_memo, '') AS memo FROM Buyer_Account WHERE"
      " buac_pkey = $1 FOR UPDATE",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  const db::Value date = rs.Fields("buac_regi_date").Value();
  return DateAndMemo{date.is_null() ? vb::DateTime() : date.to_date(), core::trimmed(rs, "memo")};
}

// Sets each pending item to the product's purchase price plus `percent`: 20.00 with "15" becomes
// 23.00, and a negative percent lowers it. The right-hand sides see the row as it was, so the
// original price is saved only on the first repricing, while the update date is still NULL; later
// runs keep it. The percent travels as text and is cast to numeric, which avoids binary rounding
// but makes non-numeric text fail the statement. Returns the number of items repriced.
int reprice_items(db::Connection& conn, const std::string& voucher, const std::string& percent,
                  const std::string& user) {
  // The pending condition is evaluated again on each row after its lock is taken, so an item
  // a billing closes meanwhile is left at the price it was billed at.
  return static_cast<int>(conn.execute(
      "UPDATE Buyer_Account_Iten i SET buai_unit_pric_upda_date = GETDATE(),"
      " buai_unit_pric_upda_cuse_fkey = $2, buai_unit_pric_original = CASE WHEN"
      " i.buai_unit_pric_upda_date IS NULL THEN i.buai_unit_pric ELSE i.buai_unit_pric_original"
      " END, buai_unit_pric = COALESCE(p.prod_buy__pric, 0) * (1 + $3::numeric / 100) FROM"
      " Product p WHERE p.prod_pkey = i.buai_prod_fkey AND i.buai_buac_fkey = $1 AND"
      " i.buai_qty - (COALESCE(i.buai_qty_cancelado, 0) + COALESCE(i.buai_qty_fechado, 0)) > 0",
      {db::Value(voucher), db::Value(user), db::Value(percent)}));
}

// Gives one row per voucher, summed over its items; a voucher without items is not listed. Product
// and state filters act on items before the grouping, so the total, the quantities and the status
// then cover only the matching items. Filtering by one product of a two-product voucher shows that
// product's total alone.
std::vector<VoucherListRow> list_vouchers(db::Connection& conn, const VoucherFilter& f) {
  std::vector<db::Value> params;
  // Stores the value and returns its placeholder, so numbering follows the order of the calls.
  // With only branch and code set they become $1 and $2. Call it once per value, at the point
  // where the text is built.
  auto param = [&](db::Value v) {
    params.push_back(std::move(v));
    return "$" + std::to_string(params.size());
  };
  std::string where;
  // Each condition brings its own AND, which is why the query ends its fixed part with WHERE true
  // and stays valid with no filters.
  auto add = [&](const std::string& condition) { where += " AND " + condition; };
  if (!f.branch.empty()) add("a.buac_site = " + param(db::Value(f.branch)));
  if (f.from) add("a.buac_regi_date >= " + param(db::Value(f.from->date_part())));
  // The upper bound is the start of the following day and is excluded, so vouchers from any hour
  // of the last day are kept: up to the 10th means before the 11th at 00:00.
  if (f.to) add("a.buac_regi_date < " + param(db::Value(f.to->date_part())) + "::date + 1");
  // The citext cast compares customer keys without regard to case.
  if (!f.customers.empty())
    add("a.buac_cust_fkey = ANY(" + param(db::Value(core::text_array(f.customers))) +
        "::citext[])");
  // Ticking none or all three boxes applies no state filter. Otherwise an item passes if it meets
  // any ticked state. Out of 10, 4 billed is partly billed, 4 billed with 6 cancelled is wholly
  // billed, and 3 cancelled with none billed is wholly pending.
  const int ticked = int{f.partly_billed} + int{f.wholly_billed} + int{f.wholly_pending};
  if (ticked > 0 && ticked < 3) {
    std::vector<std::string> states;
    if (f.partly_billed) states.push_back("(i.fechado > 0 AND i.fechado + i.cancelado < i.qty)");
    if (f.wholly_billed) states.push_back("(i.fechado + i.cancelado = i.qty)");
    if (f.wholly_pending) states.push_back("(i.fechado = 0 AND i.qty > i.fechado + i.cancelado)");
    std::string any;
    for (const std::string& state : states) any += (any.empty() ? "" : " OR ") + state;
    // The brackets keep the ORs together; without them the ANDs around would bind first and the
    // other filters would apply to only some of the states.
    add("(" + any + ")");
  }
  // The orders are matched in a subquery, since joining the links would repeat items for a voucher
  // with several links and inflate the sums. strpos finds the text anywhere in the number and
  // treats % and _ as ordinary characters.
  if (!f.order_number.empty())
    add("a.buac_pkey IN (SELECT bs.buse_buac_fkey FROM Buyer_Account_Sell_Order bs JOIN"
        " Sell_Order v ON v.vivi_pkey = bs.buse_vivi_fkey WHERE strpos(v.vivi_docu_numb, " +
        param(db::Value(f.order_number)) + ") > 0)");
  if (!f.code.empty()) add("strpos(a.buac_code, " + param(db::Value(f.code)) + ") > 0");
  if (!f.seller.empty()) add("a.buac_sell_fkey = " + param(db::Value(f.seller)));
  if (!f.product.empty()) add("i.buai_prod_fkey = " + param(db::Value(f.product)));
  // Grouping is by voucher key alone, so the header and name columns pass through MAX, though they
  // hold one value per voucher. Each item is rounded before the sum: two items of 3 at 0.335 give
  // 1.01 each and a total of 2.02, not 2.01. The item subquery turns NULL into 0, so state tests
  // and sums have real numbers. With several orders the highest number is shown.
  const std::string sql =
      "SELECT a.buac_pkey, MAX(a.buac_code) AS buac_code, MAX(a.buac_regi_date) AS"
      " buac_regi_date, MAX(a.buac_site) AS buac_site, COALESCE(btrim(MAX(c.cust_alia)), '') AS"
      " cust, COALESCE(btrim(MAX(a.buac_buye_name)), '') AS buyer, COALESCE(btrim(MAX("
      "s.sell_alia)), '') AS seller, COALESCE(btrim(MAX(m.moty_desc)), '') AS moty,"
      " COALESCE(btrim(MAX(a.buac_memo)), '') AS memo, SUM(round(i.qty * i.price, 2)) AS total,"
      " SUM(i.qty - i.fechado - i.cancelado) AS pending, SUM(i.fechado) AS billed,"
      " SUM(i.cancelado) AS cancelled, (SELECT MAX(v.vivi_docu_numb) FROM"
      " Buyer_Account_Sell_Order bs JOIN Sell_Order v ON v.vivi_pkey = bs.buse_vivi_fkey WHERE"
      " bs.buse_buac_fkey = a.buac_pkey) AS order_number"
      " FROM Buyer_Account a JOIN (SELECT buai_buac_fkey, buai_prod_fkey, COALESCE(buai_qty, 0)"
      " AS qty, COALESCE(buai_unit_pric, 0) AS price, COALESCE(buai_qty_fechado, 0) AS fechado,"
      " COALESCE(buai_qty_cancelado, 0) AS cancelado FROM Buyer_Account_Iten) i ON"
      " i.buai_buac_fkey = a.buac_pkey"
      " LEFT JOIN Customer c ON c.cust_pkey = a.buac_cust_fkey"
      " LEFT JOIN Seller s ON s.sell_pkey = a.buac_sell_fkey"
      " LEFT JOIN Moviment_Type m ON m.moty_pkey = a.buac_moty_fkey WHERE true" +
      where + " GROUP BY a.buac_pkey ORDER BY MAX(a.buac_regi_date), a.buac_pkey";
  db::Recordset rs = conn.open(sql, params);
  std::vector<VoucherListRow> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    VoucherListRow r;
    r.key = core::text_of(rs, "buac_pkey");
    r.code = core::trimmed(rs, "buac_code");
    const db::Value date = rs.Fields("buac_regi_date").Value();
    if (!date.is_null()) r.issued = date.to_date();
    r.site = core::trimmed(rs, "buac_site");
    r.customer = core::text_of(rs, "cust");
    r.buyer = core::text_of(rs, "buyer");
    r.seller = core::text_of(rs, "seller");
    r.movement_type = core::text_of(rs, "moty");
    r.memo = core::text_of(rs, "memo");
    r.order_number = core::trimmed(rs, "order_number");
    r.total = number(rs, "total");
    r.pending = number(rs, "pending");
    const double billed = number(rs, "billed");
    // The status follows from the summed quantities. Of 10 units: 4 billed and 6 pending is
    // PARCIAL, as is 4 cancelled and 6 pending; all 10 pending is PENDENTE. With nothing pending,
    // any billed quantity makes it FATURADO, even 1 billed and 9 cancelled, and none makes it
    // CANCELADO.
    if (r.pending > 0)
      r.status = billed > 0 || number(rs, "cancelled") > 0 ? "PARCIAL" : "PENDENTE";
    else
      r.status = billed > 0 ? "FATURADO" : "CANCELADO";
    out.push_back(std::move(r));
  }
  return out;
}

// Lists every seller, whether or not a voucher names them, as key and trimmed alias. A NULL alias
// comes back empty, but the sort uses the stored column, so it is placed last.
std::vector<std::pair<std::string, std::string>> voucher_sellers(db::Connection& conn) {
  std::vector<std::pair<std::string, std::string>> out;
  for (db::Recordset rs = conn.open(
           "SELECT sell_pkey, btrim(COALESCE(sell_alia, '')) FROM Seller ORDER BY sell_alia,"
           " sell_pkey");
       !rs.EOF_(); rs.MoveNext())
    out.emplace_back(core::text_of(rs, 0), core::text_of(rs, 1));
  return out;
}

}  // namespace sales::vouchers
