/*
 * Projects the cash flow of one workstation. run() unites receivables, payables, pending transfers
 * and, when the filter asks, orders and cheques in a view, walks it by due date and stores the
 * rows with a running balance in Report_Flow_Account. The reading methods then work on those
 * stored rows alone, so they show what the last committed run() left. Receipts are stored positive
 * and payments negative, and the readers tell one from the other by that sign or by the source key
 * a row carries. View and rows both belong to workstation_, so a new run replaces the previous
 * projection.
 */
#include "finance/cash_flow/projection_store.h"

#include "core/data/marn_generic_transaction.h"
#include "core/data/sql_arrays.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "platform/db/connection.h"
#include "platform/db/literal.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace finance::cash_flow {

namespace {

// Values are written into the text as literals because PostgreSQL accepts no bound parameters in
// CREATE VIEW.
std::string lit(const db::Value& v) { return db::sql_literal(v); }

// The list must not be empty: "()" is a syntax error after IN, so the callers test for that first.
std::string list(const std::vector<std::string>& keys) {
  std::string out = "(";
  for (std::size_t i = 0; i < keys.size(); ++i) out += (i ? ", " : "") + lit(db::Value(keys[i]));
  return out + ")";
}

// "column >= first AND column < the day after the last".
std::string in_period(const std::string& column, const ProjectionFilter& f) {
  // The end is open so that times on the last day count: with 31 March as last day the bound is <
  // 1 April, and 31 March 18:30 is in.
  return column + " >= " + lit(db::Value(f.first_day.date_part())) + " AND " + column + " < " +
         lit(db::Value(vb::DateAdd("d", 1, f.last_day.date_part())));
}

// The leave-out list wins; the keep-only list applies when it is the only one.
std::string account_condition(const std::string& column, const ProjectionFilter& f) {
  // With either list set, a row whose account is NULL drops out, since NULL IN and NULL NOT IN are
  // both not true in SQL.
  if (!f.ignored_accounts.empty()) return " AND " + column + " NOT IN " + list(f.ignored_accounts);
  if (!f.included_accounts.empty()) return " AND " + column + " IN " + list(f.included_accounts);
  return "";
}

// An empty position means no filter, "<" picks the rows that have no position, and other texts are
// compared as a position key.
std::string position_condition(const std::string& column, const ProjectionFilter& f) {
  if (f.position.empty()) return "";
  if (f.position == "<") return " AND COALESCE(" + column + ", '') = ''";
  return " AND " + column + " = " + lit(db::Value(f.position));
}

std::string branch_condition(const std::string& column, const ProjectionFilter& f) {
  return f.branch.empty() ? "" : " AND " + column + " = " + lit(db::Value(f.branch));
}

// The bank accounts the transfers are taken for; "SALDO MANUAL" matches none.
std::string bank_condition(const std::string& column, const std::vector<std::string>& banks) {
  return banks.empty() ? "" : " AND " + column + " IN " + list(banks);
}

// The due date moves by the position's acpo_dias_fluxo days and then off the weekend: Saturday (6)
// gains two days and Sunday (7) one, both landing on Monday. The period is tested on the title's
// own due date, so a title due on the last day can appear in the projection some days after it.
std::string receivables(const ProjectionFilter& f) {
  std::string sql =
      "SELECT t.tore_pkey::text AS Pkey, CASE EXTRACT(ISODOW FROM d.v) WHEN 7 THEN d.v +"
      " interval '1 day' WHEN 6 THEN d.v + interval '2 day' ELSE d.v END AS Vencimento,"
      " t.tore_valu_liqu AS Valor, t.tore_cafl_fkey::text AS Conta, 'R'::text AS Tipo,"
      " t.tore_docu_numb::text AS Documento, t.tore_desc::text AS Descricao"
      " FROM Account_ToReceive t LEFT JOIN Fiscal_Document_Out o ON o.fiou_pkey ="
      " t.tore_fiou_fkey LEFT JOIN Account_Position p ON p.acpo_pkey = t.tore_acpo_fkey"
      " CROSS JOIN LATERAL (SELECT t.tore_due__date + COALESCE(p.acpo_dias_fluxo, 0) *"
      " interval '1 day' AS v) d WHERE t.tore_valu_liqu > 0 AND " +
      in_period("t.tore_due__date", f);
  // A title with no outgoing document has a NULL series through the outer join and would fail the
  // IN test; loose_titles lets it back in.
  if (!f.series.empty())
    sql += " AND (o.fiou_seri IN " + list(f.series) +
           (f.loose_titles ? " OR o.fiou_seri IS NULL)" : ")");
  return sql + account_condition("t.tore_cafl_fkey", f) + branch_condition("t.tore_site", f) +
         position_condition("t.tore_acpo_fkey", f);
}

// The columns follow the order of receivables(), because UNION ALL matches them by position. The
// amount is negated, and the date moves by the position's days but not off weekends.
std::string payables(const ProjectionFilter& f) {
  return "SELECT t.topa_pkey::text, t.topa_due__date + COALESCE(p.acpo_dias_fluxo, 0) *"
         " interval '1 day', t.topa_valu_liqu * -1, t.topa_cafl_fkey::text, 'P',"
         " t.topa_docu_numb::text, t.topa_desc::text FROM Account_ToPay t LEFT JOIN"
         " Account_Position p ON p.acpo_pkey = t.topa_acpo_fkey WHERE t.topa_valu_liqu > 0 AND " +
         in_period("t.topa_due__date", f) + account_condition("t.topa_cafl_fkey", f) +
         branch_condition("t.topa_site", f) + position_condition("t.topa_acpo_fkey", f);
}

// view_statement() calls this once per side, so an unrealised transfer gives a positive row on the
// credited account and a negative one on the debited account. Without a bank filter the two cancel
// out in the running balance; with one, a side stays only if its own account is listed. The key is
// empty because the row stands for no title, although its kind is 'R' or 'P'.
std::string transfers(const ProjectionFilter& f, const std::vector<std::string>& banks,
                      bool credit) {
  const std::string side = credit ? "cred" : "debt";
  return "SELECT ''::text, batr_date, batr_value" + std::string(credit ? "" : " * -1") + ", batr_" +
         side + "_cafl_fkey::text, '" + (credit ? "R" : "P") +
         "', '', left(COALESCE(batr_hist_desc, ''), 40)::text FROM Bank_Account_Transfer WHERE"
         " COALESCE(batr_realizado, 0) = 0 AND " +
         in_period("batr_date", f) + bank_condition("batr_" + side + "_bacc_fkey", banks);
}

// Gives one row per order, delivery date and instalment of the order's payment terms, dated the
// delivery date plus the instalment's days. The period is tested on the delivery date, so the
// instalments themselves may fall after the last day. An order whose terms have no instalments
// gives no row, as the join is an inner one.
std::string buy_orders(const ProjectionFilter& f) {
  // What is still to come: 10 ordered, 4 delivered and 1 cancelled leave 5. Items with nothing
  // left are filtered out before the sum.
  const std::string open =
      "(i.buoi_qty - (COALESCE(i.buoi_deli_qty, 0) + COALESCE(i.buoi_canc_qty, 0)))";
  // Five open units at 20.00 with buoi_tax2_valu 10 make 110.00, and an instalment of 30 percent
  // takes -33.00 of it.
  return "SELECT b.buyo_pkey::text, i.buoi_deli_date + d.tald_days * interval '1 day', -SUM(" +
         open +
         " * i.buoi_unit_pric * (1 + COALESCE(i.buoi_tax2_valu, 0) / 100)) * d.tald_perc / 100,"
         " b.buyo_cafl_fkey::text, 'C', b.buyo_code::text, ('Ped. Compra ' || b.buyo_code)::text"
         " FROM buy_order_iten i JOIN buy_order b ON b.buyo_pkey = i.buoi_buyo_fkey JOIN"
         " installmenting_day d ON d.tald_tall_fkey = b.buyo_tall_fkey WHERE " +
         open + " > 0" + branch_condition("b.buyo_site", f) +
         position_condition("b.buyo_acpo_fkey", f) +
         " GROUP BY b.buyo_pkey, d.tald_pkey, d.tald_perc, d.tald_days, i.buoi_deli_date,"
         " b.buyo_cafl_fkey, b.buyo_code HAVING " +
         in_period("i.buoi_deli_date", f);
}

// Works as buy_orders() does, but with a positive amount, no tax, no position filter, and the
// instalments taken from the order's own Sell_Order_ToReceive rows. Eight open units at 50.00 and
// a 25 percent instalment give 100.00.
std::string sell_orders(const ProjectionFilter& f) {
  const std::string open =
      "(s.seli_qty_total - (COALESCE(s.seli_qty_faturado, 0) + COALESCE(s.seli_qty_cancelado,"
      " 0)))";
  return "SELECT v.vivi_pkey::text, s.seli_deli_date + r.seto_days * interval '1 day', SUM(" +
         open +
         " * s.seli_unit_pric) * r.seto_perc / 100, v.vivi_cafl_fkey::text, 'V',"
         " v.vivi_docu_numb::text, ('Ped. Venda ' || v.vivi_docu_numb)::text FROM Sell_Order_Iten"
         " s JOIN Sell_Order v ON v.vivi_pkey = s.seli_vivi_fkey JOIN Sell_Order_ToReceive r ON"
         " r.seto_vivi_fkey = v.vivi_pkey WHERE " +
         open + " > 0" + branch_condition("v.vivi_site", f) +
         " GROUP BY v.vivi_pkey, r.seto_pkey, r.seto_perc, s.seli_deli_date, r.seto_days,"
         " v.vivi_cafl_fkey, v.vivi_docu_numb HAVING " +
         in_period("s.seli_deli_date", f);
}

// Cheques are dated by their credit date and booked to the fixed account kCustodyAccount. Of the
// filter, the period alone narrows them: accounts, branch and position do not apply.
std::string cheques(const ProjectionFilter& f) {
  return "SELECT chec_pkey::text, chec_cred_date, chec_valo, " + lit(db::Value(kCustodyAccount)) +
         ", 'H', chec_docu_numb::text, ('CHEQUE - ' || COALESCE(chec_sacado, ''))::text FROM"
         " Checks WHERE chec_valor_custodia > 0 AND " +
         in_period("chec_cred_date", f);
}

// The first entry alone decides; when it is kManualBalance, further accounts in the list are
// ignored.
bool manual(const ProjectionFilter& f) {
  return !f.analysed_accounts.empty() && vb::Trim(f.analysed_accounts.front()) == kManualBalance;
}

// The analysed list as the transfers are filtered by: with a typed balance, that entry alone.
std::vector<std::string> analysed(const ProjectionFilter& f) {
  if (manual(f)) return {kManualBalance};
  std::vector<std::string> out;
  for (const std::string& a : f.analysed_accounts) out.push_back(vb::Trim(a));
  return out;
}

std::string arr(const std::vector<std::string>& v) { return core::text_array(v); }

}  // namespace

// Trimmed once here because the view name, the lock key and the flac_comp_name conditions are all
// built from it and have to agree.
ProjectionStore::ProjectionStore(db::Connection& conn, std::string workstation)
    : conn_(conn), workstation_(vb::Trim(workstation)) {}

std::string ProjectionStore::view_name() const { return "VW_Report_Flow_Account_" + workstation_; }

// receivables() has to stay the first branch: a union takes its column names from there, and run()
// reads the view by those names.
std::string ProjectionStore::view_statement(const ProjectionFilter& f) const {
  const std::vector<std::string> banks = analysed(f);
  // Two pending transfers alike in every column are two amounts: the sources are united with
  // their repeats.
  std::string sql = "CREATE VIEW " + db::quote_identifier(view_name()) + " AS " + receivables(f) +
                    " UNION ALL " + payables(f) + " UNION ALL " + transfers(f, banks, true) +
                    " UNION ALL " + transfers(f, banks, false);
  if (f.buy_orders) sql += " UNION ALL " + buy_orders(f);
  if (f.sell_orders) sql += " UNION ALL " + sell_orders(f);
  if (f.cheques) sql += " UNION ALL " + cheques(f);
  return sql;
}

// A rough row count for the progress display, cheaper than building the view. It skips the
// account, branch, position and series filters, counts a transfer once though it may give two
// rows, and leaves orders out, so it can be above or below the real number.
long long ProjectionStore::estimate(const ProjectionFilter& f) {
  std::string sql =
      "SELECT (SELECT count(*) FROM Account_ToReceive WHERE tore_valu_liqu > 0 AND " +
      in_period("tore_due__date", f) +
      ") + (SELECT count(*) FROM Account_ToPay WHERE topa_valu_liqu > 0 AND " +
      in_period("topa_due__date", f) +
      ") + (SELECT count(*) FROM Bank_Account_Transfer WHERE COALESCE(batr_realizado, 0) = 0"
      " AND " +
      in_period("batr_date", f) + ")";
  if (f.cheques)
    sql += " + (SELECT count(*) FROM Checks WHERE chec_valor_custodia > 0 AND " +
           in_period("chec_cred_date", f) + ")";
  return conn_.open(sql).Fields(0).Value().as_integer();
}

// A typed balance is returned as it is. Otherwise the engine's balances of the analysed accounts
// are added up, and an empty list gives a zero balance.
vb::Currency ProjectionStore::opening_balance(const ProjectionFilter& f) {
  if (manual(f)) return f.manual_balance;
  vb::Currency sum;
  Cls_FinanceMoviment engine(conn_);
  for (const std::string& a : analysed(f)) sum += engine.GetSaldo(a, f.predicted_balance ? 3 : 1);
  return sum;
}

// Returns false when there is nothing to project, and then the previous projection stays in place.
// Otherwise the steps depend on their order: lock, rebuild the view, read it, delete the old rows,
// insert the new ones, commit.
bool ProjectionStore::run(const ProjectionFilter& f, const ProjectionProgress& progress) {
  const long long expected = estimate(f);
  // Also keeps the percentage below from dividing by zero.
  if (expected == 0) return false;
  if (progress.expected) progress.expected(static_cast<int>(expected));
  const std::vector<std::string> banks = analysed(f);
  // Goes to flac_bacc_fkey on the stored rows, whatever number of accounts is analysed. With a
  // typed balance it is kManualBalance, and when empty it is stored as NULL.
  const std::string first_account = banks.empty() ? std::string() : banks.front();

  Marn_Generic::TransactionScope tx(conn_, "ProjectionStore.run");
  // Makes two runs for the same workstation wait for one another, as they drop and create the same
  // view and replace the same rows. PostgreSQL frees this lock when the transaction ends, and
  // lower() lets spellings that differ in case share it.
  conn_.execute("SELECT pg_advisory_xact_lock(hashtext('Report_Flow_Account:' || lower($1)))",
                {db::Value(workstation_)});
  // The old view has to go first, because the statement is a plain CREATE VIEW and fails if the
  // name is taken.
  conn_.execute("DROP VIEW IF EXISTS " + db::quote_identifier(view_name()));
  conn_.execute(view_statement(f));
  // Joins the titles back to their positions to flag those kept out of the flow; orders and
  // cheques match neither join and get false. The order decides the balances: within a day the
  // smallest amounts come first, so payments precede receipts. From 100, a day with 500 and -300
  // goes to -200 and then to 300. The later sort columns settle ties between equal amounts, so
  // that a repeated run gives the same sequence.
  db::Recordset rs = conn_.open(
      "SELECT v.Pkey, v.Vencimento, v.Valor, v.Conta, v.Tipo, v.Documento, v.Descricao,"
      " COALESCE(CASE v.Tipo WHEN 'R' THEN pr.acpo_ignorar_fluxo WHEN 'P' THEN"
      " pp.acpo_ignorar_fluxo END, 0) = 1 AS fora FROM " +
      db::quote_identifier(view_name()) +
      " v LEFT JOIN Account_ToReceive r ON v.Tipo = 'R' AND r.tore_pkey = v.Pkey::citext"
      " LEFT JOIN Account_Position pr ON pr.acpo_pkey = r.tore_acpo_fkey"
      " LEFT JOIN Account_ToPay p ON v.Tipo = 'P' AND p.topa_pkey = v.Pkey::citext"
      " LEFT JOIN Account_Position pp ON pp.acpo_pkey = p.topa_acpo_fkey"
      " ORDER BY v.Vencimento::date, v.Valor, v.Tipo, v.Pkey, v.Documento, v.Vencimento");
  if (rs.EOF_()) return false;  // rolled back: the view and the rows stay as they were
  conn_.execute("DELETE FROM Report_Flow_Account WHERE flac_comp_name = $1",
                {db::Value(workstation_)});
  vb::Currency balance = opening_balance(f);
  if (progress.opening_balance)
    progress.opening_balance(banks.empty() ? std::string("N/A")
                                           : vb::Format(vb::Variant(balance), "Standard"));

  // One array per stored column, unnested side by side by the insert. A kept row must push to all
  // ten, since unnest pads a shorter array with NULL and the values would slip to other rows.
  std::vector<std::string> due, account, tore, topa, buyo, chec, value, before, after, order;
  int n = 0;
  for (; !rs.EOF_(); rs.MoveNext()) {
    ProjectedItem item;
    // Counted before the skip below, so flac_order matches the number reported to progress.row and
    // has gaps where a row was left out.
    item.order = ++n;
    item.key = rs.Fields(0).Value().text_or_empty();
    item.due = rs.Fields(1).Value().to_date();
    item.value =
        rs.Fields(2).Value().is_null() ? vb::Currency() : rs.Fields(2).Value().to_currency();
    item.account = rs.Fields(3).Value().text_or_empty();
    item.kind = rs.Fields(4).Value().text_or_empty();
    item.document = vb::Trim(rs.Fields(5).Value().text_or_empty());
    item.description = vb::Trim(rs.Fields(6).Value().text_or_empty());
    // With 8 rows expected, the third reports 37 (300 / 8, rounded down). The cap at 100 is needed
    // because the view can hold more rows than the estimate.
    if (progress.row)
      progress.row(item, static_cast<int>(std::min<long long>(100, n * 100 / expected)));
    // A row whose position is kept out of the flow is still shown through progress.row, but it is
    // neither stored nor added to the balance.
    if (rs.Fields(7).Value().as_bool()) continue;
    // In VB formats "nn" is the minutes, where "mm" is the month. The text is in ISO order, which
    // the insert's timestamp cast reads whatever the date style.
    due.push_back(vb::Format(vb::Variant(item.due), "yyyy-mm-dd hh:nn:ss"));
    account.push_back(item.account);
    // The marker cannot be "", because transfers carry an empty key with kind "R" or "P". That
    // empty text is stored as such, not as NULL, and so analytic_rows() still reports them as
    // RECEBER or PAGAR.
    tore.push_back(item.kind == "R" ? item.key : "\x01");
    topa.push_back(item.kind == "P" ? item.key : "\x01");
    buyo.push_back(item.kind == "C" ? item.key : "\x01");
    chec.push_back(item.kind == "H" ? item.key : "\x01");
    value.push_back(item.value.to_string());
    // From a balance of 1000, a payment of -250 stores 1000 before and 750 after, and the next row
    // starts at 750. Without an analysed account there is no real opening balance, so both columns
    // are stored as 0.
    before.push_back(first_account.empty() ? "0" : balance.to_string());
    after.push_back(first_account.empty() ? "0" : (balance + item.value).to_string());
    order.push_back(std::to_string(n));
    balance += item.value;
  }
  // One statement for the rows; "\x01" stands for a key column the row does not set.
  conn_.execute(
      "INSERT INTO Report_Flow_Account (flac_comp_name, flac_data_venc, flac_cafl_fkey,"
      " flac_bacc_fkey, flac_tore_fkey, flac_topa_fkey, flac_buyo_fkey, flac_chec_fkey,"
      " flac_valor, flac_saldo_anterior, flac_saldo_atual, flac_order) SELECT $1, d, a,"
      " NULLIF($2, ''), NULLIF(r, E'\\x01'), NULLIF(p, E'\\x01'), NULLIF(c, E'\\x01'),"
      " NULLIF(h, E'\\x01'), v, b, s, o FROM unnest($3::timestamp[], $4::text[], $5::text[],"
      " $6::text[], $7::text[], $8::text[], $9::numeric[], $10::numeric[], $11::numeric[],"
      " $12::int[]) WITH ORDINALITY AS x(d, a, r, p, c, h, v, b, s, o, k) ORDER BY k",
      {db::Value(workstation_), db::Value(first_account), db::Value(arr(due)),
       db::Value(arr(account)), db::Value(arr(tore)), db::Value(arr(topa)), db::Value(arr(buyo)),
       db::Value(arr(chec)), db::Value(arr(value)), db::Value(arr(before)), db::Value(arr(after)),
       db::Value(arr(order))});
  // The new view, the removal of the old rows and the new rows take effect together here. The
  // insert keeps the array order and leaves flac_pkey to the database; the readers sort by that
  // key to find the last balance of a period.
  tx.commit();
  return true;
}

// Lists the stored rows in flac_pkey order with document and party looked up from their source.
// The sources are outer joins, so a row without a matching title still appears, while the inner
// join on Cash_Flow requires the row's account to exist there.
std::vector<ProjectionStore::AnalyticRow> ProjectionStore::analytic_rows() {
  // A row names its source by the first key it carries; a sales-order row carries none.
  db::Recordset rs = conn_.open(
      "SELECT f.flac_data_venc, a.cafl_desc, CASE WHEN f.flac_tore_fkey IS NOT NULL THEN"
      " r.tore_docu_numb WHEN f.flac_topa_fkey IS NOT NULL THEN p.topa_docu_numb WHEN"
      " f.flac_buyo_fkey IS NOT NULL THEN b.buyo_code WHEN f.flac_chec_fkey IS NOT NULL THEN"
      " h.chec_docu_numb ELSE 'ERR!' END, CASE WHEN f.flac_tore_fkey IS NOT NULL THEN"
      " c.cust_desc WHEN f.flac_topa_fkey IS NOT NULL THEN dp.dist_desc WHEN f.flac_buyo_fkey IS"
      " NOT NULL THEN db.dist_desc WHEN f.flac_chec_fkey IS NOT NULL THEN 'CHEQUE - ' ||"
      " COALESCE(h.chec_sacado, '') ELSE 'ERR!' END, CASE WHEN f.flac_tore_fkey IS NOT NULL"
      " THEN 'RECEBER' WHEN f.flac_topa_fkey IS NOT NULL THEN 'PAGAR' WHEN f.flac_buyo_fkey IS"
      " NOT NULL THEN 'COMPRAS' WHEN f.flac_chec_fkey IS NOT NULL THEN 'RECEBER (CHEQUE)' ELSE"
      " 'ERR!' END, COALESCE(f.flac_tore_fkey, f.flac_topa_fkey, f.flac_buyo_fkey,"
      " f.flac_chec_fkey, 'ERR!'), f.flac_valor, f.flac_saldo_atual FROM Report_Flow_Account f"
      " JOIN Cash_Flow a ON a.cafl_pkey = f.flac_cafl_fkey LEFT JOIN Account_ToReceive r ON"
      " r.tore_pkey = f.flac_tore_fkey LEFT JOIN Customer c ON c.cust_pkey = r.tore_cust_fkey"
      " LEFT JOIN Account_ToPay p ON p.topa_pkey = f.flac_topa_fkey LEFT JOIN Distributor dp ON"
      " dp.dist_pkey = p.topa_dist_fkey LEFT JOIN buy_order b ON b.buyo_pkey = f.flac_buyo_fkey"
      " LEFT JOIN Distributor db ON db.dist_pkey = b.buyo_dist_fkey LEFT JOIN Checks h ON"
      " h.chec_pkey = f.flac_chec_fkey WHERE f.flac_comp_name = $1 ORDER BY f.flac_pkey",
      {db::Value(workstation_)});
  std::vector<AnalyticRow> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    AnalyticRow r;
    r.due = rs.Fields(0).Value().to_date();
    r.account = vb::Trim(rs.Fields(1).Value().text_or_empty());
    r.document = vb::Trim(rs.Fields(2).Value().text_or_empty());
    r.party = vb::Trim(rs.Fields(3).Value().text_or_empty());
    r.nature = rs.Fields(4).Value().text_or_empty();
    r.key = vb::Trim(rs.Fields(5).Value().text_or_empty());
    r.value = rs.Fields(6).Value().to_currency();
    r.balance = rs.Fields(7).Value().to_currency();
    out.push_back(std::move(r));
  }
  return out;
}

// Both days are taken whole. Payments come back as a negative sum, unlike the positive expense of
// chart_periods(), and a window without rows gives 0.
vb::Currency ProjectionStore::window_sum(const vb::DateTime& from, const vb::DateTime& to,
                                         bool receipts) {
  db::Recordset rs = conn_.open(
      "SELECT COALESCE(SUM(flac_valor), 0) FROM Report_Flow_Account WHERE flac_comp_name = $1"
      " AND flac_data_venc >= $2 AND flac_data_venc < $3 AND CASE WHEN $4 THEN flac_valor > 0"
      " ELSE flac_valor < 0 END",
      {db::Value(workstation_), db::Value(from.date_part()),
       db::Value(vb::DateAdd("d", 1, to.date_part())), db::Value(receipts)});
  return rs.Fields(0).Value().to_currency();
}

// Payments are turned positive for the chart, so total equals income less expense. A balance
// cannot be summed: the aggregate sorts a period's balances by flac_pkey, newest first, and takes
// the first, which is the one after its last row. Periods without rows are absent from the result.
std::vector<ChartPeriod> ProjectionStore::chart_periods(Granularity g) {
  db::Recordset rs = conn_.open(
      "SELECT " + period_columns("flac_data_venc", g) +
          ", SUM(CASE WHEN flac_valor > 0 THEN flac_valor ELSE 0 END) AS entra, SUM(CASE WHEN"
          " flac_valor < 0 THEN -flac_valor ELSE 0 END) AS sai, SUM(flac_valor) AS total,"
          " (array_agg(flac_saldo_atual ORDER BY flac_pkey DESC))[1] AS saldo FROM"
          " Report_Flow_Account WHERE flac_comp_name = $1 GROUP BY Ano, Mes, Dia ORDER BY Ano,"
          " Mes, Dia",
      {db::Value(workstation_)});
  std::vector<ChartPeriod> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({period_at(rs), rs.Fields("entra").Value().to_currency(),
                   rs.Fields("sai").Value().to_currency(), rs.Fields("total").Value().to_currency(),
                   rs.Fields("saldo").Value().to_currency()});
  return out;
}

// Loads the parts of the synthetic grid separately: the period columns, the accounts of each
// section, the sums by account and period, and the closing balances. They fit together through the
// account key and the Period, so the queries must all use the same granularity.
SyntheticData ProjectionStore::synthetic_data(Granularity g, bool purchase_orders) {
  SyntheticData d;
  const db::Value ws(workstation_);
  db::Recordset p = conn_.open("SELECT DISTINCT " + period_columns("flac_data_venc", g) +
                                   " FROM Report_Flow_Account WHERE flac_comp_name = $1 ORDER BY"
                                   " Ano, Mes, Dia",
                               {ws});
  for (; !p.EOF_(); p.MoveNext()) d.periods.push_back(period_at(p));
  // Picks the accounts of one nature that have at least one stored row. The rows text is SQL added
  // inside the EXISTS, so its conditions must hold for that same row, not just for the account.
  auto accounts = [&](const char* nature, const char* rows) {
    db::Recordset rs = conn_.open(
        std::string("SELECT a.cafl_pkey, a.cafl_desc, COALESCE(a.cafl_cfgr_fkey, '') AS grupo,"
                    " COALESCE(g.cfgr_desc, 'Não Classificado') AS grupo_desc FROM Cash_Flow a"
                    " LEFT JOIN Cash_Flow_Group g ON a.cafl_cfgr_fkey = g.cfgr_pkey WHERE"
                    " a.cafl_natu = $2 AND EXISTS (SELECT 1 FROM Report_Flow_Account f WHERE"
                    " f.flac_comp_name = $1 AND f.flac_cafl_fkey = a.cafl_pkey") +
            rows + ") ORDER BY grupo_desc, a.cafl_desc, a.cafl_pkey",
        {ws, db::Value(nature)});
    std::vector<GridAccount> out;
    for (; !rs.EOF_(); rs.MoveNext())
      out.push_back({vb::Trim(rs.Fields(0).Value().text_or_empty()),
                     vb::Trim(rs.Fields(1).Value().text_or_empty()),
                     vb::Trim(rs.Fields(2).Value().text_or_empty()),
                     vb::Trim(rs.Fields(3).Value().text_or_empty())});
    return out;
  };
  d.receipts = accounts("I", "");
  // An account with both purchase-order rows and other rows appears in this list and in the
  // disbursements. When purchase orders are not asked for, the list stays empty, but their sums
  // are still loaded below.
  if (purchase_orders) d.purchase_orders = accounts("D", " AND f.flac_buyo_fkey IS NOT NULL");
  d.disbursements = accounts("D", " AND f.flac_buyo_fkey IS NULL");
  // Purchase-order rows get a "C" after the account key so that their sums stay apart: for account
  // 0012 they come under "0012C" and its other rows under "0012".
  db::Recordset s = conn_.open(
      "SELECT flac_cafl_fkey || CASE WHEN flac_tore_fkey IS NULL AND flac_chec_fkey IS NULL AND"
      " flac_topa_fkey IS NULL AND flac_buyo_fkey IS NOT NULL THEN 'C' ELSE '' END AS chave, " +
          period_columns("flac_data_venc", g) +
          ", SUM(flac_valor) AS Valor FROM Report_Flow_Account WHERE flac_comp_name = $1 GROUP BY"
          " chave, Ano, Mes, Dia ORDER BY chave, Ano, Mes, Dia",
      {ws});
  for (; !s.EOF_(); s.MoveNext())
    d.sums.push_back({vb::Trim(s.Fields("chave").Value().text_or_empty()), period_at(s),
                      s.Fields("Valor").Value().to_currency()});
  // DISTINCT ON keeps the first row of each period, and the descending flac_pkey makes that the
  // last one inserted, so the value is the period's closing balance.
  std::map<Period, vb::Currency> balances;
  db::Recordset b =
      conn_.open("SELECT DISTINCT ON (Ano, Mes, Dia) " + period_columns("flac_data_venc", g) +
                     ", flac_saldo_atual FROM Report_Flow_Account WHERE"
                     " flac_comp_name = $1 ORDER BY Ano, Mes, Dia, flac_pkey DESC",
                 {ws});
  for (; !b.EOF_(); b.MoveNext())
    balances[period_at(b)] = b.Fields("flac_saldo_atual").Value().to_currency();
  d.balances = std::move(balances);
  db::Recordset first = conn_.open(
      "SELECT MIN(flac_data_venc) FROM Report_Flow_Account WHERE flac_comp_name = $1", {ws});
  // MIN over no rows still returns one row, holding NULL; first_due then keeps its default.
  if (!first.Fields(0).Value().is_null()) d.first_due = first.Fields(0).Value().to_date();
  return d;
}

}  // namespace finance::cash_flow
