/*
 * Runs the PostgreSQL statements that fill two report tables and that read and write the sales
 * orders, purchases and titles around them. The delivery table is rebuilt whole by one INSERT from
 * a SELECT, in a transaction opened here. The profitability table is filled item by item:
 * profitability_items gives the sales items, replace_item_row writes a full-share row for one, and
 * rows_to_split with split_row later turn such a row into one per seller. Those two writers share
 * an advisory lock per item that lasts as long as the caller's transaction, so the caller must
 * have one open. The small helpers at the top fix how NULL, empty keys and day limits pass between
 * SQL and C++.
 */
#include "custom/specific/quenda_store.h"

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"

namespace custom::quenda_store {

namespace {

// The installation's fixed values.
constexpr const char* kReceivedOnOrderBranch = "010";  // received quantity from the order item
constexpr const char* kAssistanceType = "00046";       // product type of assistance products
// Stock of an assistance product in this warehouse sets `rard_servico_disp_envio_forn` in the
// availability rebuild.
constexpr const char* kAssistanceWarehouse = "DCDCDCDC-DCDC-DCDC-DCDC-DCDCDCDCDCDC";
constexpr const char* kReserveAccount = "010010006";  // cash-flow account of the reserve
constexpr const char* kStockCostFamily = "01460101";

// NULL reads as 0, so a caller cannot tell a missing amount from a stored zero.
double number_of(const db::Recordset& rs, const char* field) {
  const db::Value& v = rs.Fields(field).Value();
  return v.is_null() ? 0 : v.to_double();
}

// Digits beyond the second dropped, whatever the workstation's decimal mark.
double cut2(const db::Recordset& rs, const char* field) {
  // 12.349 gives 12.34, where ordinary rounding would give 12.35.
  return vb::round_by_rule(number_of(rs, field), 2, vb::RoundingRule::Cut);
}

// Keeps a NULL date apart from a real one, which matters for aggregates such as min() that return
// a row even when nothing matched.
std::optional<vb::DateTime> date_of(const db::Recordset& rs, const char* field) {
  const db::Value& v = rs.Fields(field).Value();
  if (v.is_null()) return std::nullopt;
  return v.to_date();
}

// Stores an absent key as NULL instead of an empty string, so that `IS NULL` tests and joins on
// the column treat it as missing.
db::Value optional_key(const std::string& key) {
  return key.empty() ? db::Value::null() : db::Value(key);
}

// The queries compare with `<=`, so the last day needs its closing second as the limit; midnight
// would drop the orders registered during that day.
vb::DateTime day_end(const vb::DateTime& day) {
  return vb::DateTime::from_parts(day.year(), day.month(), day.day(), 23, 59, 59);
}

// The site and movement-type conditions of the profitability run, from parameter $3 on.
std::string request_conditions(const sales::ProfitabilityRequest& r, std::vector<db::Value>& params,
                               bool with_movement_type) {
  // The caller must already have put the two period limits in `params`, because each placeholder
  // takes its number from the vector's size after the push. With site and type given they become
  // $3 and $4; with the type alone it becomes $3.
  std::string sql;
  const std::string site = vb::Trim(r.site);
  if (!site.empty()) {
    params.emplace_back(site);
    const std::string p = "$" + std::to_string(params.size());
    // One parameter serves both comparisons: an order belongs to the site when either its first or
    // its second site is that one.
    sql += " AND (o.vivi_site = " + p + " OR COALESCE(o.vivi_site_2, '') = " + p + ")";
  }
  const std::string type = vb::Trim(r.movement_type);
  if (with_movement_type && !type.empty()) {
    // "VENDA", in any letter case, stands for every movement type flagged `moty_venda = 1` and
    // adds no parameter. Any other text is compared as a movement type key.
    if (vb::UCase(type) == "VENDA") {
      sql +=
          " AND EXISTS (SELECT 1 FROM Moviment_Type m WHERE m.moty_pkey = o.vivi_moty_fkey"
          " AND m.moty_venda = 1)";
    } else {
      params.emplace_back(type);
      sql += " AND o.vivi_moty_fkey = $" + std::to_string(params.size());
    }
  }
  return sql;
}

}  // namespace

// Writes one row per sales order item registered from `first` to the end of `last` that still has
// something open. The open test is quantity above invoiced plus cancelled: 10 ordered with 6
// invoiced and 3 cancelled stays, with 4 cancelled it goes. Items marked 'C' in `seli_cust_invo`
// and service products are left out. A blank `branch` selects every site.
std::int64_t rebuild_delivery_availability(db::Connection& conn, const vb::DateTime& first,
                                           const vb::DateTime& last, const std::string& branch) {
  // The lock, the delete and the insert must share this transaction: PostgreSQL holds a table lock
  // until the transaction ends, so a commit in between would let a second rebuild in or show
  // readers an empty table.
  Marn_Generic::TransactionScope tx(conn, "Mod_Specific_Customer.Gerar_Report_Disp_Entrega()");
  // Readers keep the rows of the last rebuild until this one commits; a second rebuild waits.
  conn.execute("LOCK TABLE Report_Quenda_Disp_Entrega IN EXCLUSIVE MODE");
  // The delete has no condition, so rows of other branches and periods go too; the table
  // afterwards holds just this run's selection.
  conn.execute("DELETE FROM Report_Quenda_Disp_Entrega");
  // The lateral joins keep the result at one row per item: `b` takes the matching purchase item
  // with the lowest key, `r` is an aggregate and `d` takes the earliest outbound document. Being
  // left joins, they also keep items with no purchase or delivery, whose received quantity is then
  // 0. For orders of site $4 the received quantity comes from the purchase item itself and the
  // inbound key stays NULL; for other sites it is the sum of the linked inbound quantities.
  const std::int64_t rows = conn.execute(
      "INSERT INTO Report_Quenda_Disp_Entrega (rard_pkey, rard_site, rard_vivi_fkey,"
      " rard_seli_fkey, rard_buoi_fkey, rard_buyo_fkey, rard_count_eventos_pc, rard_prod_fkey,"
      " rard_fiin_fkey, rard_qtde_recebida, rard_fiou_fkey, rard_data_entrega,"
      " rard_count_eventos_pv, rard_saida_ass_fornec, rard_servico_disp_envio_forn,"
      " rard_servico_saiu_forn)"
      " SELECT NEWID(), o.vivi_site, o.vivi_pkey, i.seli_pkey, b.buoi_pkey, b.buoi_buyo_fkey,"
      " CASE WHEN b.buoi_buyo_fkey IS NULL THEN 0 ELSE (SELECT count(*) FROM CRM_Follow_UP c"
      "  WHERE c.crmf_buyo_fkey = b.buoi_buyo_fkey AND COALESCE(c.crmf_concluido, 0) = 0) END,"
      " i.seli_prod_fkey,"
      " CASE WHEN b.buoi_pkey IS NULL OR btrim(o.vivi_site::text) = $4 THEN NULL ELSE r.fiin END,"
      " CASE WHEN b.buoi_pkey IS NULL THEN 0"
      "  WHEN btrim(o.vivi_site::text) = $4 THEN COALESCE(b.buoi_deli_qty, 0)"
      "  ELSE COALESCE(r.qty, 0) END,"
      " d.fiou_key, date_trunc('day', d.fiou_date),"
      " (SELECT count(*) FROM CRM_Follow_UP c WHERE c.crmf_vivi_fkey = o.vivi_pkey),"
      " CASE WHEN EXISTS (SELECT 1 FROM Fiscal_Document_Out_Item fi JOIN Fiscal_Document_Out f"
      "  ON f.fiou_pkey = fi.fiot_fiou_fkey WHERE fi.fiot_prod_fkey = i.seli_prod_fkey"
      "  AND f.fiou_moty_fkey IN ('010017', '010047', '010054')) THEN 1 ELSE 0 END,"
      " CASE WHEN p.prod_tipr_fkey = $5 AND COALESCE((SELECT COALESCE(s.stoc_actu_qty, 0)"
      "  + COALESCE(s.stoc_lock_qty, 0) FROM Stock s WHERE s.stoc_prod_fkey = i.seli_prod_fkey"
      "  AND s.stoc_almx_fkey = $6 ORDER BY s.stoc_pkey LIMIT 1), 0) > 0 THEN 1 ELSE 0 END,"
      " CASE WHEN p.prod_tipr_fkey = $5 AND EXISTS (SELECT 1 FROM Fiscal_Document_Out_Item fi"
      "  JOIN Fiscal_Document_Out f ON f.fiou_pkey = fi.fiot_fiou_fkey"
      "  WHERE fi.fiot_prod_fkey = i.seli_prod_fkey AND f.fiou_moty_fkey = '010063')"
      "  THEN 1 ELSE 0 END"
      " FROM Sell_Order_Iten i JOIN Sell_Order o ON o.vivi_pkey = i.seli_vivi_fkey"
      " JOIN Product p ON p.prod_pkey = i.seli_prod_fkey"
      // The purchase order item bought for the sale: its order number begins with the sales
      // order's number.
      " LEFT JOIN LATERAL (SELECT bi.buoi_pkey, bi.buoi_buyo_fkey, bi.buoi_deli_qty"
      "  FROM Buy_Order_Iten bi JOIN Buy_Order bo ON bo.buyo_pkey = bi.buoi_buyo_fkey"
      "  WHERE bi.buoi_prod_fkey = i.seli_prod_fkey AND left(bo.buyo_docu_numb::text,"
      "  length(btrim(o.vivi_docu_numb::text))) = btrim(o.vivi_docu_numb::text)"
      "  ORDER BY bi.buoi_pkey LIMIT 1) b ON true"
      " LEFT JOIN LATERAL (SELECT sum(l.fioi_qty) AS qty, max(btrim(l.fioi_fiin_fkey::text))"
      "  AS fiin FROM Fiscal_Document_In_Item_Buy_Order_Item l"
      "  WHERE l.fioi_buoi_fkey = b.buoi_pkey) r ON true"
      " LEFT JOIN LATERAL (SELECT btrim(f.fiou_pkey::text) AS fiou_key, f.fiou_date"
      "  FROM Fiscal_Document_Out_Sell_Order fs JOIN Fiscal_Document_Out f"
      "  ON f.fiou_pkey = fs.fise_fiou_fkey WHERE fs.fise_seli_fkey = i.seli_pkey"
      "  ORDER BY f.fiou_date, f.fiou_pkey LIMIT 1) d ON true"
      " WHERE o.vivi_regi_date >= $1 AND o.vivi_regi_date <= $2"
      " AND ($3 = '' OR o.vivi_site = $3)"
      " AND COALESCE(i.seli_qty, 0) > 0"
      " AND i.seli_qty > COALESCE(i.seli_qty_faturado, 0) + COALESCE(i.seli_qty_cancelado, 0)"
      " AND upper(COALESCE(i.seli_cust_invo::text, '')) <> 'C'"
      " AND COALESCE(p.prod_service, 0) = 0",
      {db::Value(first.date_part()), db::Value(day_end(last)), db::Value(vb::Trim(branch)),
       db::Value(std::string(kReceivedOnOrderBranch)), db::Value(std::string(kAssistanceType)),
       db::Value(std::string(kAssistanceWarehouse))});
  tx.commit();
  return rows;
}

// Two cases are removed: rows whose sales item no longer exists, and rows whose item has any
// cancelled quantity. A partial cancellation is enough: an item of 10 with 1 cancelled loses its
// row, and profitability_items skips the same item, so a later run does not bring it back.
void delete_stale_profitability(db::Connection& conn) {
  conn.execute(
      "DELETE FROM Report_Quenda_Rentabilidade r WHERE NOT EXISTS (SELECT 1 FROM Sell_Order_Iten"
      " i WHERE i.seli_pkey = r.rpar_seli_fkey)");
  conn.execute(
      "DELETE FROM Report_Quenda_Rentabilidade r USING Sell_Order_Iten i"
      " WHERE i.seli_pkey = r.rpar_seli_fkey AND COALESCE(i.seli_qty_cancelado, 0) <> 0");
}

std::vector<ProfitabilityItem> profitability_items(db::Connection& conn,
                                                   const sales::ProfitabilityRequest& request) {
  std::vector<db::Value> params{db::Value(request.first_day.date_part()),
                                db::Value(day_end(request.last_day))};
  // Must run before the query is opened, since it appends to `params` the values that its
  // placeholders refer to.
  const std::string conditions = request_conditions(request, params, true);
  // A seller whose employee is several users' still counts once.
  db::Recordset rs = conn.open(
      "SELECT o.vivi_pkey, btrim(o.vivi_docu_numb::text) AS number, o.vivi_site, o.vivi_valu,"
      " o.vivi_regi_date, o.vivi_sell_fkey, i.seli_pkey, i.seli_prod_fkey, i.seli_qty,"
      " i.seli_unit_pric, p.prod_buy__pric, btrim(COALESCE(p.prod_fal3_fkey::text, '')) AS fal3"
      " FROM Sell_Order_Iten i JOIN Sell_Order o ON o.vivi_pkey = i.seli_vivi_fkey"
      " JOIN Product p ON p.prod_pkey = i.seli_prod_fkey"
      " WHERE o.vivi_regi_date >= $1 AND o.vivi_regi_date <= $2"
      " AND EXISTS (SELECT 1 FROM VOQ_User u WHERE u.cuse_empl_fkey = o.vivi_sell_fkey)"
      " AND COALESCE(i.seli_qty, 0) > 0 AND COALESCE(i.seli_qty_cancelado, 0) = 0" +
          conditions + " ORDER BY o.vivi_docu_numb, o.vivi_pkey, i.seli_pkey",
      params);
  std::vector<ProfitabilityItem> out;
  // One entry per item, so the fields of the order repeat on each of its items; adding up
  // `order_value` over the list would count an order once per item.
  for (; !rs.EOF_(); rs.MoveNext()) {
    ProfitabilityItem it;
    it.order_key = core::trimmed(rs, "vivi_pkey");
    it.order_number = core::trimmed(rs, "number");
    it.site = core::trimmed(rs, "vivi_site");
    it.first_seller = core::trimmed(rs, "vivi_sell_fkey");
    it.item_key = core::trimmed(rs, "seli_pkey");
    it.product = core::trimmed(rs, "seli_prod_fkey");
    it.family = core::trimmed(rs, "fal3");
    it.registered = rs.Fields("vivi_regi_date").Value().to_date();
    it.order_value = number_of(rs, "vivi_valu");
    it.quantity = number_of(rs, "seli_qty");
    it.unit_price = number_of(rs, "seli_unit_pric");
    it.purchase_price = number_of(rs, "prod_buy__pric");
    out.push_back(std::move(it));
  }
  return out;
}

// Matches by prefix: for order "4501" the purchase orders "4501" and "4501-1" both qualify, and
// the purchase item with the lowest key wins. `order_number` must not be empty, because a prefix
// of length zero equals the start of every number.
std::optional<PurchaseMatch> purchase_match(db::Connection& conn, const std::string& product,
                                            const std::string& order_number) {
  db::Recordset rs = conn.open(
      "SELECT bi.buoi_pkey, bi.buoi_buyo_fkey, bi.buoi_unit_pric_final, bi.buoi_tax2_valu,"
      " bi.buoi_orig_deli_date, bo.buyo_tall_fkey FROM Buy_Order_Iten bi JOIN Buy_Order bo"
      " ON bo.buyo_pkey = bi.buoi_buyo_fkey WHERE bi.buoi_prod_fkey = $1"
      " AND left(bo.buyo_docu_numb::text, length($2::text)) = $2::text ORDER BY bi.buoi_pkey"
      " LIMIT 1",
      {db::Value(product), db::Value(order_number)});
  if (rs.EOF_()) return std::nullopt;
  // The values are placed by position, and the first three are all strings, so reordering the
  // fields of PurchaseMatch would swap keys without a compile error.
  return PurchaseMatch{core::trimmed(rs, "buoi_pkey"),      core::trimmed(rs, "buoi_buyo_fkey"),
                       core::trimmed(rs, "buyo_tall_fkey"), number_of(rs, "buoi_unit_pric_final"),
                       number_of(rs, "buoi_tax2_valu"),     date_of(rs, "buoi_orig_deli_date")};
}

// Goes from the purchase order through the link table to its inbound documents and from these to
// their payables. min() returns one row even over nothing, so no end-of-rows test is needed: its
// NULL becomes nullopt.
std::optional<vb::DateTime> earliest_purchase_payable(db::Connection& conn,
                                                      const std::string& purchase_order) {
  db::Recordset rs = conn.open(
      "SELECT min(t.topa_due__date) AS due FROM Account_ToPay t WHERE t.topa_fiin_fkey IN"
      " (SELECT l.fioi_fiin_fkey FROM Fiscal_Document_In_Item_Buy_Order_Item l"
      " WHERE l.fioi_buyo_fkey = $1)",
      {db::Value(purchase_order)});
  return date_of(rs, "due");
}

// "First" means the lowest participant key, which makes the choice repeatable when an order has
// several.
std::optional<Participant> first_participant(db::Connection& conn, const std::string& order_key) {
  db::Recordset rs = conn.open(
      "SELECT sepa_dist_fkey, sepa_comissao FROM Sell_Order_Participantes"
      " WHERE sepa_vivi_fkey = $1 ORDER BY sepa_dist_fkey LIMIT 1",
      {db::Value(order_key)});
  if (rs.EOF_()) return std::nullopt;
  return Participant{core::trimmed(rs, "sepa_dist_fkey"), cut2(rs, "sepa_comissao")};
}

// The stored number is trimmed but the argument is not, so pass it trimmed. Without a matching
// order the result is {0, 0}.
std::pair<long, double> orders_of_number(db::Connection& conn, const std::string& number,
                                         const std::string& site) {
  db::Recordset rs = conn.open(
      "SELECT count(*) AS n, COALESCE(sum(vivi_valu), 0) AS total FROM Sell_Order"
      " WHERE btrim(vivi_docu_numb::text) = $1 AND vivi_site = $2",
      {db::Value(number), db::Value(site)});
  return {static_cast<long>(rs.Fields("n").Value().as_integer()), number_of(rs, "total")};
}

namespace {

// The values must stay in the order of $1 to $14. The row key is new on each insert, the two
// average-term columns and `rpar_idade` are written as 0, and empty optional keys become NULL.
void insert_row(db::Connection& conn, const ProfitabilityRow& r) {
  conn.execute(
      "INSERT INTO Report_Quenda_Rentabilidade (rpar_pkey, rpar_site, rpar_vivi_fkey,"
      " rpar_seli_fkey, rpar_buoi_fkey, rpar_buyo_fkey, rpar_prod_fkey, rpar_prazo_medio_venda,"
      " rpar_prazo_medio_compras, rpar_unitario_compra, rpar_idade, rpar_participante_dist_fkey,"
      " rpar_participante_perc, rpar_venda_total_vp, rpar_compra_total_vp,"
      " rpar_valor_rt_rateado, rpar_sell_fkey, rpar_participacao_vendedor)"
      " VALUES (NEWID(), $1, $2, $3, $4, $5, $6, 0, 0, $7, 0, $8, $9, $10, $11, $12, $13, $14)",
      {optional_key(r.site), db::Value(r.order_key), db::Value(r.item_key),
       optional_key(r.purchase_item), optional_key(r.purchase_order), optional_key(r.product),
       db::Value(r.unit_cost), optional_key(r.participant), db::Value(r.participant_share),
       db::Value(r.sale_pv), db::Value(r.purchase_pv), db::Value(r.reserve), optional_key(r.seller),
       db::Value(r.seller_share)});
}

// Two workstations rebuilding one item wait for each other.
void lock_item(db::Connection& conn, const std::string& item_key) {
  // The first hash sets these locks apart from other advisory locks, the second names the item;
  // upper() makes two spellings of one key meet on the same lock. PostgreSQL frees it at the end
  // of the transaction, so without an open transaction it would protect nothing beyond this
  // statement. Two items whose hashes coincide merely wait for each other.
  conn.execute(
      "SELECT pg_advisory_xact_lock(hashtext('Report_Quenda_Rentabilidade'),"
      " hashtext(upper($1::text)))",
      {db::Value(item_key)});
}

}  // namespace

// The lock comes first so that two workstations cannot both delete and then both insert. The
// delete goes by item, not by row key, so it also clears both halves of an item split earlier; a
// new row with the default share of 100 can then be split again.
void replace_item_row(db::Connection& conn, const ProfitabilityRow& row) {
  lock_item(conn, row.item_key);
  conn.execute("DELETE FROM Report_Quenda_Rentabilidade WHERE rpar_seli_fkey = $1",
               {db::Value(row.item_key)});
  insert_row(conn, row);
}

// A seller share of 100 marks a row as not yet split. Once split_row has written shares such as 60
// and 40, the item no longer matches and a repeated run leaves it alone.
std::vector<SplitRow> rows_to_split(db::Connection& conn,
                                    const sales::ProfitabilityRequest& request) {
  std::vector<db::Value> params{db::Value(request.first_day.date_part()),
                                db::Value(day_end(request.last_day))};
  // The `false` leaves the request's movement type out, so the split covers every type within the
  // period and site.
  const std::string conditions = request_conditions(request, params, false);
  db::Recordset rs = conn.open(
      "SELECT r.*, o.vivi_site, o.vivi_site_2, o.vivi_sell_fkey, o.vivi_sell2_fkey,"
      " o.vivi_sell_1_participacao_perc, o.vivi_sell_2_participacao_perc"
      " FROM Report_Quenda_Rentabilidade r JOIN Sell_Order o ON o.vivi_pkey = r.rpar_vivi_fkey"
      " WHERE o.vivi_sell2_fkey IS NOT NULL AND r.rpar_participacao_vendedor = 100"
      " AND o.vivi_regi_date >= $1 AND o.vivi_regi_date <= $2"
      " AND EXISTS (SELECT 1 FROM VOQ_User u WHERE u.cuse_empl_fkey = o.vivi_sell_fkey)"
      " AND EXISTS (SELECT 1 FROM VOQ_User u WHERE u.cuse_empl_fkey = o.vivi_sell2_fkey)" +
          conditions + " ORDER BY r.rpar_vivi_fkey, r.rpar_seli_fkey",
      params);
  std::vector<SplitRow> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    SplitRow s;
    s.key = core::trimmed(rs, "rpar_pkey");
    ProfitabilityRow& r = s.row;
    // Site and seller are taken from the order as it stands now, not from the stored report row.
    r.site = core::trimmed(rs, "vivi_site");
    r.order_key = core::trimmed(rs, "rpar_vivi_fkey");
    r.item_key = core::trimmed(rs, "rpar_seli_fkey");
    r.purchase_item = core::trimmed(rs, "rpar_buoi_fkey");
    r.purchase_order = core::trimmed(rs, "rpar_buyo_fkey");
    r.product = core::trimmed(rs, "rpar_prod_fkey");
    r.participant = core::trimmed(rs, "rpar_participante_dist_fkey");
    r.seller = core::trimmed(rs, "vivi_sell_fkey");
    r.unit_cost = number_of(rs, "rpar_unitario_compra");
    r.participant_share = number_of(rs, "rpar_participante_perc");
    r.sale_pv = number_of(rs, "rpar_venda_total_vp");
    r.purchase_pv = number_of(rs, "rpar_compra_total_vp");
    r.reserve = number_of(rs, "rpar_valor_rt_rateado");
    s.second_seller = core::trimmed(rs, "vivi_sell2_fkey");
    s.second_site = core::trimmed(rs, "vivi_site_2");
    s.first_share = number_of(rs, "vivi_sell_1_participacao_perc");
    s.second_share = number_of(rs, "vivi_sell_2_participacao_perc");
    out.push_back(std::move(s));
  }
  return out;
}

// The delete by row key decides who does the split. If another workstation has split or rebuilt
// the item meanwhile, the old key is gone, no row is deleted, and the function returns false
// before inserting anything.
bool split_row(db::Connection& conn, const SplitRow& split) {
  lock_item(conn, split.row.item_key);
  if (conn.execute("DELETE FROM Report_Quenda_Rentabilidade WHERE rpar_pkey = $1",
                   {db::Value(split.key)}) == 0)
    return false;
  // 1000.00 at 60 percent gives 600.00, rounded to two decimals.
  const auto share = [](double amount, double percent) {
    return vb::Round(amount * percent / 100.0, 2);
  };
  for (int k = 1; k <= 2; ++k) {
    const double p = k == 1 ? split.first_share : split.second_share;
    // Each pass starts from a fresh copy of the unsplit row, so the second percentage applies to
    // the full amounts and not to the first seller's part. Unit cost and participant share are
    // copied undivided to both rows.
    ProfitabilityRow r = split.row;
    r.sale_pv = share(r.sale_pv, p);
    r.purchase_pv = share(r.purchase_pv, p);
    r.reserve = share(r.reserve, p);
    r.seller_share = p;
    // The first row keeps the order's first seller and site; just these two fields change for the
    // second seller.
    if (k == 2) {
      r.seller = split.second_seller;
      r.site = split.second_site;
    }
    insert_row(conn, r);
  }
  return true;
}

// Returns an empty string both for an unknown order and for one with a blank number;
// order_numbering tells the two apart.
std::string order_number(db::Connection& conn, const std::string& order_key) {
  db::Recordset rs = conn.open("SELECT vivi_docu_numb FROM Sell_Order WHERE vivi_pkey = $1",
                               {db::Value(order_key)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, "vivi_docu_numb");
}

// Sums over every site, unlike orders_of_number, which is limited to one. With no such order the
// total is 0.
double total_of_number(db::Connection& conn, const std::string& number) {
  db::Recordset rs = conn.open(
      "SELECT COALESCE(sum(vivi_valu), 0) AS total FROM Sell_Order"
      " WHERE btrim(vivi_docu_numb::text) = $1",
      {db::Value(number)});
  return number_of(rs, "total");
}

// Titles without a due date fall into one group, returned last with an empty `date`. The cut
// applies to the day's sum: 10.006 and 10.006 give 20.01, where cutting each first would give
// 20.00.
std::vector<DatedAmount> receivables_by_day(db::Connection& conn, const std::string& number) {
  db::Recordset rs = conn.open(
      "SELECT date_trunc('day', t.tore_orig_due__date) AS due, sum(t.tore_valu) AS amount"
      " FROM Account_ToReceive t JOIN Sell_Order o ON o.vivi_pkey = t.tore_vivi_fkey"
      " WHERE btrim(o.vivi_docu_numb::text) = $1 AND NOT EXISTS (SELECT 1 FROM"
      " Account_ToReceive_Renegotiation n WHERE n.rere_new__tore_fkey = t.tore_pkey)"
      " GROUP BY date_trunc('day', t.tore_orig_due__date) ORDER BY 1",
      {db::Value(number)});
  std::vector<DatedAmount> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back({date_of(rs, "due"), cut2(rs, "amount")});
  return out;
}

// Takes payables whose document number begins with the order number, unless a 'D' follows
// directly: for "4501", "4501" and "4501-1" count and "4501D" does not. Here the titles replaced
// by a renegotiation are left out, whereas receivables_by_day leaves out those a renegotiation
// created. Each payable is its own entry, so a date can repeat.
std::vector<DatedAmount> reserve_payables(db::Connection& conn, const std::string& number) {
  db::Recordset rs = conn.open(
      "SELECT t.topa_orig_due__date AS due, t.topa_valu AS amount FROM Account_ToPay t"
      " WHERE left(t.topa_docu_numb::text, length($1::text)) = $1::text"
      " AND left(t.topa_docu_numb::text, length($1::text) + 1) <> $1::text || 'D'"
      " AND t.topa_cafl_fkey = $2 AND NOT EXISTS (SELECT 1 FROM Account_ToPay_Renegotiation n"
      " WHERE n.repa_old__topa_fkey = t.topa_pkey) ORDER BY t.topa_pkey",
      {db::Value(number), db::Value(std::string(kReserveAccount))});
  std::vector<DatedAmount> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back({date_of(rs, "due"), cut2(rs, "amount")});
  return out;
}

// Sorted by rising number of days; a condition without instalments gives an empty list, which
// callers must expect before dividing by or indexing into it.
std::vector<Instalment> instalments(db::Connection& conn, const std::string& condition) {
  db::Recordset rs = conn.open(
      "SELECT tald_days, tald_perc FROM Installmenting_Day WHERE tald_tall_fkey = $1"
      " ORDER BY tald_days",
      {db::Value(condition)});
  std::vector<Instalment> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({static_cast<int>(number_of(rs, "tald_days")), number_of(rs, "tald_perc")});
  return out;
}

// The comparison is exact, so the key must come trimmed, as profitability_items delivers it.
bool stock_cost_family(const std::string& family) { return family == kStockCostFamily; }

// nullopt means the order does not exist; a blank number on an existing order comes back as an
// empty string.
std::optional<OrderNumbering> order_numbering(db::Connection& conn, const std::string& order_key) {
  db::Recordset rs = conn.open(
      "SELECT vivi_site, vivi_docu_numb, vivi_moty_fkey FROM Sell_Order WHERE vivi_pkey = $1",
      {db::Value(order_key)});
  if (rs.EOF_()) return std::nullopt;
  return OrderNumbering{core::trimmed(rs, "vivi_site"), core::trimmed(rs, "vivi_docu_numb"),
                        core::trimmed(rs, "vivi_moty_fkey")};
}

// Writes the number as given, without checking whether another order carries it. An unknown key
// changes no row and is not reported.
void set_order_number(db::Connection& conn, const std::string& order_key,
                      const std::string& number) {
  conn.execute("UPDATE Sell_Order SET vivi_docu_numb = $2 WHERE vivi_pkey = $1",
               {db::Value(order_key), db::Value(number)});
}

// Membership is read from the product's current family. Since write_item_code can move a product
// to another family, fetch this list before writing codes; a later call may no longer return the
// same items.
std::vector<DisposableItem> family_items(db::Connection& conn, const std::string& order_key,
                                         const std::string& family) {
  db::Recordset rs = conn.open(
      "SELECT i.seli_pkey, i.seli_prod_fkey, btrim(COALESCE(p.prod_bar__code::text, '')) AS code"
      " FROM Sell_Order_Iten i JOIN Product p ON p.prod_pkey = i.seli_prod_fkey"
      " WHERE i.seli_vivi_fkey = $1 AND p.prod_fal3_fkey = $2 ORDER BY i.seli_orde, i.seli_pkey",
      {db::Value(order_key), db::Value(family)});
  std::vector<DisposableItem> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, "seli_pkey"), core::trimmed(rs, "seli_prod_fkey"),
                   core::text_of(rs, "code")});
  return out;
}

// Counts the items of every family, so comparing it with the size of family_items shows whether
// the order holds anything else.
long item_count(db::Connection& conn, const std::string& order_key) {
  db::Recordset rs = conn.open("SELECT count(*) FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1",
                               {db::Value(order_key)});
  return static_cast<long>(rs.Fields(0).Value().as_integer());
}

// Among several preferred quotations the one with the lowest key wins. The inner join passes over
// a quotation whose supplier has no extension record; when none remains the result is empty.
std::string preferred_supplier_code(db::Connection& conn, const std::string& product) {
  db::Recordset rs = conn.open(
      "SELECT e.diext_varchar_01 FROM Product_Quotation q JOIN Distributor_Extensao e"
      " ON e.diext_dist_fkey = q.proq_dist_fkey WHERE q.proq_prod_fkey = $1"
      " AND q.proq_preferencial ORDER BY q.proq_pkey LIMIT 1",
      {db::Value(product)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, "diext_varchar_01");
}

// The `code` parameter is what gets written, not `item.code`, which still holds the product's code
// as read. The two updates open no transaction here, so the caller needs one if item and product
// must change together.
void write_item_code(db::Connection& conn, const DisposableItem& item, const std::string& code,
                     const std::string& family) {
  conn.execute("UPDATE Sell_Order_Iten SET seli_prod_bar__code = $2 WHERE seli_pkey = $1",
               {db::Value(item.item), db::Value(code)});
  // The product is shared, so its new code and family hold for every order that uses it, while
  // items of other orders keep the code stored on them. An empty `family` is sent as NULL, and
  // COALESCE then keeps the present one.
  conn.execute(
      "UPDATE Product SET prod_bar__code = $2, prod_fal3_fkey = COALESCE($3, prod_fal3_fkey)"
      " WHERE prod_pkey = $1",
      {db::Value(item.product), db::Value(code),
       family.empty() ? db::Value::null() : db::Value(family)});
}

}  // namespace custom::quenda_store
