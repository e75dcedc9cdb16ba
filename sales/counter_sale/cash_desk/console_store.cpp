/*
 * Reads the cash console's data through the session's connection and turns each row into a plain
 * struct. The period queries share one half-open range and bind their values as parameters. A
 * shift or branch supplies the account key for the extract and the summary, while an invoice key
 * from the invoice list leads to its items, receivables and exchanges. Null amounts become zero,
 * and null dates either stay absent or take a fallback.
 */
#include "sales/counter_sale/cash_desk/console_store.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"

namespace sales::cash_desk {
namespace {

db::Connection& conn() { return Session().Connection(); }

// A null column counts as zero, so callers can't tell a missing amount from a stored 0.
vb::Currency money(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() ? vb::Currency() : v.to_currency();
}
// Keeps null apart from a real date, which lets an open shift or a receivable without a due date
// stay recognisable.
std::optional<vb::DateTime> date_of(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  if (v.is_null()) return std::nullopt;
  return v.to_date();
}

}  // namespace

// An opening has no branch of its own, so the branch is found through its cash account, and an
// opening whose account is missing drops out. With equal starts, open shifts come after closed
// ones because PostgreSQL sorts nulls last. A null start can't pass the range test, so the
// fallback to `from` has no effect on the rows returned.
std::vector<ConsoleOpening> console_openings(const std::string& site_fkey, vb::DateTime from,
                                             vb::DateTime to) {
  std::vector<ConsoleOpening> out;
  for (db::Recordset rs = conn().open(
           "SELECT c.cade_pkey, c.cade_star_time, c.cade_end__time FROM Cash_Desk c JOIN"
           " Bank_Account b ON b.bacc_pkey = c.cade_bacc_fkey WHERE b.bacc_site_fkey = $1 AND"
           " c.cade_star_time >= $2 AND c.cade_star_time < $3 ORDER BY c.cade_star_time,"
           " c.cade_end__time, c.cade_pkey",
           {db::Value(site_fkey), db::Value(from), db::Value(to)});
       !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, "cade_pkey"), date_of(rs, "cade_star_time").value_or(from),
                   date_of(rs, "cade_end__time")});
  return out;
}

// DISTINCT is needed because a seller linked to several users would otherwise appear once per
// user. A null switching flag counts as 0, so such a user must have this branch as default; with
// the flag at 1 the default branch doesn't matter.
std::vector<ConsoleSeller> console_sellers(const std::string& branch) {
  std::vector<ConsoleSeller> out;
  for (db::Recordset rs = conn().open(
           "SELECT DISTINCT s.sell_pkey, upper(s.sell_alia) AS alia FROM Seller s JOIN VOQ_User u"
           " ON s.sell_pkey = u.cuse_empl_fkey WHERE (u.cuse_filial_default = $1 AND"
           " COALESCE(u.cuse_alternar_filial, 0) = 0) OR COALESCE(u.cuse_alternar_filial, 0) ="
           " 1 ORDER BY alia, s.sell_pkey",
           {db::Value(branch)});
       !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, "sell_pkey"), core::text_of(rs, "alia")});
  return out;
}

// The opening employee is an inner join and the closing one a LEFT JOIN, so a shift that nobody
// has closed yet is still found.
std::optional<ConsoleShift> console_shift(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT c.cade_star_time, c.cade_end__time, c.cade_init_chan, c.cade_bacc_fkey,"
      " o.empl_desc AS opened, f.empl_desc AS closed FROM Cash_Desk c JOIN Employee o ON"
      " o.empl_pkey = c.cade_cash_fkey LEFT JOIN Employee f ON f.empl_pkey ="
      " c.cade_fechamento_cash_fkey WHERE c.cade_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  ConsoleShift s;
  // There is no period here to borrow a date from, so a missing start becomes the default
  // DateTime.
  s.start = date_of(rs, "cade_star_time").value_or(vb::DateTime());
  s.end = date_of(rs, "cade_end__time");
  s.initial_change = money(rs, "cade_init_chan");
  s.account = core::trimmed(rs, "cade_bacc_fkey");
  s.opened_by = core::trimmed(rs, "opened");
  s.closed_by = core::trimmed(rs, "closed");
  return s;
}

// Ordering by key makes the choice repeatable when a branch has several accounts: the lowest key
// wins. The result is empty when it has none.
std::string branch_account(const std::string& site_fkey) {
  db::Recordset rs = conn().open(
      "SELECT bacc_pkey FROM Bank_Account WHERE bacc_site_fkey = $1 ORDER BY bacc_pkey LIMIT 1",
      {db::Value(site_fkey)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

// Lists the movements with bamo_conc = 1, in sequence order within the same date and time. The
// balance on each line is the one stored with the movement; it isn't added up here, so filtering
// out more rows would not change it.
std::vector<ExtractLine> console_extract(const std::string& account, vb::DateTime from,
                                         vb::DateTime to) {
  std::vector<ExtractLine> out;
  for (db::Recordset rs = conn().open(
           "SELECT bamo_data_refe, bamo_docu_numb, bamo_hist, bamo_valu, bamo_sald_conc FROM"
           " Bank_Account_Moviment WHERE bamo_bacc_fkey = $1 AND bamo_conc = 1 AND"
           " bamo_data_refe >= $2 AND bamo_data_refe < $3 ORDER BY bamo_data_refe,"
           " bamo_sequ_refe",
           {db::Value(account), db::Value(from), db::Value(to)});
       !rs.EOF_(); rs.MoveNext()) {
    ExtractLine l;
    l.date = date_of(rs, "bamo_data_refe").value_or(from);
    l.document = core::trimmed(rs, "bamo_docu_numb");
    l.history = core::trimmed(rs, "bamo_hist");
    const vb::Currency v = money(rs, "bamo_valu");
    // The sign picks the column and is kept: 80 gives credit 80, and -30 gives debit -30, not 30.
    // A zero or null value leaves both columns at zero.
    if (v > vb::Currency()) l.credit = v;
    if (v < vb::Currency()) l.debit = v;
    l.balance = money(rs, "bamo_sald_conc");
    out.push_back(l);
  }
  return out;
}

// A movement tied to a receivable is grouped under that receivable's payment type. One that isn't
// is named by its sign, with the movement's own payment type in brackets if it has one: -30
// becomes "**SANGRIA (name)", and 100 without a type becomes "**SUPRIMENTO". The brackets vanish
// for a missing type because joining text to null gives null, which COALESCE turns into ''. Unlike
// the extract, bamo_conc isn't tested here.
std::vector<SummaryTotal> console_summary(const std::string& account, vb::DateTime from,
                                          vb::DateTime to) {
  std::vector<SummaryTotal> out;
  for (db::Recordset rs = conn().open(
           "SELECT Tipo, SUM(bamo_valu) AS Total FROM (SELECT b.bamo_valu, CASE WHEN"
           " r.remo_bamo_fkey IS NULL THEN (CASE WHEN COALESCE(b.bamo_valu, 0) >= 0 THEN"
           " '**SUPRIMENTO' ELSE '**SANGRIA' END) || COALESCE(' (' || btrim(po.acpa_nome) || ')',"
           " '') ELSE COALESCE(btrim(pt.acpa_nome), '') END AS Tipo FROM Bank_Account_Moviment b"
           " LEFT JOIN Account_ToReceive_Moviment r ON r.remo_bamo_fkey = b.bamo_pkey LEFT JOIN"
           " Account_ToReceive t ON t.tore_pkey = r.remo_tore_fkey LEFT JOIN Account_Payment_Type"
           " pt ON pt.acpa_pkey = t.tore_acpa_fkey LEFT JOIN Account_Payment_Type po ON"
           " po.acpa_pkey = b.bamo_acpa_fkey WHERE b.bamo_bacc_fkey = $1 AND b.bamo_data_refe >="
           " $2 AND b.bamo_data_refe < $3) m GROUP BY Tipo ORDER BY Tipo",
           {db::Value(account), db::Value(from), db::Value(to)});
       !rs.EOF_(); rs.MoveNext())
    out.push_back({core::text_of(rs, "Tipo"), money(rs, "Total")});
  return out;
}

// Both LATERAL joins are LEFT with ON true, so an invoice without sales orders or receivables
// still appears, with a rebated total of 0. A receivable of 200 with a 10 percent rebate adds 200
// - 20 = 180, and one that a renegotiation has replaced is left out. The seller test looks at the
// first order alone, by order key, so an invoice without orders is listed only when $4 is ''. The
// returned reference stays valid for the whole run.
const std::string& console_invoices_sql() {
  // The first sales order of each invoice and its receivables' rebated total, one LATERAL each.
  static const std::string sql =
      "SELECT f.fiou_pkey, f.fiou_docu_numb, f.fiou_date, f.fiou_cust_desc, f.fiou_valu,"
      " o.vivi_docu_numb, o.sell_alia, COALESCE(r.rebated, 0) AS rebated FROM"
      " Fiscal_Document_Out f JOIN Moviment_Type m ON m.moty_pkey = f.fiou_moty_fkey LEFT"
      " JOIN LATERAL (SELECT v.vivi_docu_numb, v.vivi_sell_fkey, s.sell_alia FROM"
      " Fiscal_Document_Out_Sell_Order x JOIN Sell_Order v ON v.vivi_pkey = x.fise_vivi_fkey"
      " LEFT JOIN Seller s ON s.sell_pkey = v.vivi_sell_fkey WHERE x.fise_fiou_fkey ="
      " f.fiou_pkey ORDER BY x.fise_vivi_fkey LIMIT 1) o ON true LEFT JOIN LATERAL (SELECT"
      " SUM(t.tore_valu - t.tore_valu * COALESCE(t.tore_rebate_percentual, 0) / 100.0) AS"
      " rebated FROM Account_ToReceive t WHERE t.tore_fiou_fkey = f.fiou_pkey AND NOT EXISTS"
      " (SELECT 1 FROM Account_ToReceive_Renegotiation g WHERE g.rere_old__tore_fkey ="
      " t.tore_pkey)) r ON true WHERE f.fiou_date >= $2 AND f.fiou_date < $3 AND f.fiou_site"
      " = $1 AND f.fiou_stat = '4' AND COALESCE(m.moty_venda::int, 0) = 1 AND ($4 = '' OR"
      " o.vivi_sell_fkey = $4) ORDER BY f.fiou_date, f.fiou_pkey";
  return sql;
}

std::vector<ConsoleInvoice> console_invoices(const std::string& branch, vb::DateTime from,
                                             vb::DateTime to, const std::string& seller) {
  std::vector<ConsoleInvoice> out;
  // The values are bound by number, not by where they stand in the text: the statement mentions $2
  // and $3 before $1, yet the branch must come first in this list.
  for (db::Recordset rs = conn().open(console_invoices_sql(), {db::Value(branch), db::Value(from),
                                                               db::Value(to), db::Value(seller)});
       !rs.EOF_(); rs.MoveNext()) {
    ConsoleInvoice i;
    i.key = core::trimmed(rs, "fiou_pkey");
    i.number = core::trimmed(rs, "fiou_docu_numb");
    i.date = date_of(rs, "fiou_date").value_or(from);
    i.customer = core::trimmed(rs, "fiou_cust_desc");
    i.total = money(rs, "fiou_valu");
    i.order = core::trimmed(rs, "vivi_docu_numb");
    i.seller = core::trimmed(rs, "sell_alia");
    i.rebated = money(rs, "rebated");
    out.push_back(i);
  }
  return out;
}

// Batch and supplier reference come from subqueries limited to one row. Joins would repeat an item
// that has several batches and so inflate the quantities; as it is, the item stays on one line and
// shows the lowest batch number.
std::vector<ConsoleItem> console_items(const std::string& invoice) {
  std::vector<ConsoleItem> out;
  for (db::Recordset rs = conn().open(
           "SELECT i.fiot_prod_bar__code, i.fiot_prod_desc, i.fiot_qty, i.fiot_unit_pric,"
           " (SELECT k.klot_lote_numero_fkey FROM Kardex_Lote k WHERE k.klot_fiot_fkey ="
           " i.fiot_pkey ORDER BY k.klot_lote_numero_fkey LIMIT 1) AS lote, (SELECT d.disp_refe"
           " FROM Distributor_Product d WHERE d.disp_prod_fkey = i.fiot_prod_fkey ORDER BY"
           " d.disp_refe LIMIT 1) AS refe FROM Fiscal_Document_Out_Item i WHERE i.fiot_fiou_fkey ="
           " $1 ORDER BY i.fiot_sequ, i.fiot_pkey",
           {db::Value(invoice)});
       !rs.EOF_(); rs.MoveNext()) {
    ConsoleItem i;
    i.code = core::trimmed(rs, "fiot_prod_bar__code");
    i.batch = core::trimmed(rs, "lote");
    i.reference = core::trimmed(rs, "refe");
    i.description = core::trimmed(rs, "fiot_prod_desc");
    const db::Value q = rs.Fields("fiot_qty").Value();
    // A null quantity becomes 0, which also makes the line total 0.
    i.qty = q.is_null() ? 0 : q.to_double();
    i.unit = money(rs, "fiot_unit_pric");
    // The total is worked out from quantity and unit price, not read from the item: 2.5 at 4.10
    // gives 10.25.
    i.total = vb::Currency::from_double(i.qty * i.unit.to_double());
    out.push_back(i);
  }
  return out;
}

// Receivables of grouped invoices hang on the leading invoice. If the extension row names a group
// invoice, its receivables are read; if the row is missing or the field is blank, NULLIF and
// COALESCE fall back to the invoice asked for. Two invoices of one group therefore show the same
// receivables.
std::vector<ConsoleReceivable> console_receivables(const std::string& invoice) {
  std::vector<ConsoleReceivable> out;
  for (db::Recordset rs = conn().open(
           "SELECT t.tore_pkey, t.tore_docu_numb, t.tore_valu, a.acpa_nome,"
           " t.tore_rebate_percentual, t.tore_due__date, t.tore_valu_liqu FROM Account_ToReceive"
           " t LEFT JOIN Account_Payment_Type a ON a.acpa_pkey = t.tore_acpa_fkey WHERE"
           " t.tore_fiou_fkey = COALESCE((SELECT NULLIF(btrim(e.fiex_grupo_fiou_fkey), '') FROM"
           " Fiscal_Document_Out_Ex e WHERE e.fiex_fiou_fkey = $1 LIMIT 1), $1) ORDER BY"
           " t.tore_sequ, t.tore_docu_numb, t.tore_orig_due__date, t.tore_pkey",
           {db::Value(invoice)});
       !rs.EOF_(); rs.MoveNext()) {
    ConsoleReceivable r;
    r.key = core::trimmed(rs, "tore_pkey");
    r.document = core::trimmed(rs, "tore_docu_numb");
    r.value = money(rs, "tore_valu");
    r.payment_type = core::trimmed(rs, "acpa_nome");
    const db::Value p = rs.Fields("tore_rebate_percentual").Value();
    r.rebate_percent = p.is_null() ? 0 : p.to_double();
    // The rebate is calculated from the percentage, 200 at 10 giving 20, whereas `net` below is
    // the stored amount. The two need not add up to `value`.
    r.rebate = vb::Currency::from_double(r.value.to_double() * r.rebate_percent / 100.0);
    r.due = date_of(rs, "tore_due__date");
    r.net = money(rs, "tore_valu_liqu");
    out.push_back(r);
  }
  return out;
}

// Goes from the invoice to its sales orders, then to the documents that name one of those orders
// in fiex_troca_vivi_fkey, and on to their items. There is one row per item, so a document's key
// repeats and `item_key` tells the rows apart.
std::vector<ConsoleExchange> console_exchanges(const std::string& invoice) {
  std::vector<ConsoleExchange> out;
  for (db::Recordset rs = conn().open(
           "SELECT f.fiou_pkey, i.fiot_pkey, f.fiou_docu_numb, p.prod_bar__code, p.prod_desc,"
           " i.fiot_qty * i.fiot_unit_pric AS total, (SELECT k.klot_lote_numero_fkey FROM"
           " Kardex_Lote k WHERE k.klot_fiou_fkey = f.fiou_pkey AND k.klot_prod_fkey ="
           " i.fiot_prod_fkey ORDER BY k.klot_lote_numero_fkey LIMIT 1) AS lote FROM"
           " Fiscal_Document_Out_Ex e JOIN Fiscal_Document_Out f ON f.fiou_pkey = e.fiex_fiou_fkey"
           " JOIN Fiscal_Document_Out_Item i ON i.fiot_fiou_fkey = f.fiou_pkey LEFT JOIN Product p"
           " ON p.prod_pkey = i.fiot_prod_fkey WHERE e.fiex_troca_vivi_fkey IN (SELECT"
           " fise_vivi_fkey FROM Fiscal_Document_Out_Sell_Order WHERE fise_fiou_fkey = $1) ORDER"
           " BY i.fiot_sequ, i.fiot_pkey",
           {db::Value(invoice)});
       !rs.EOF_(); rs.MoveNext()) {
    ConsoleExchange x;
    x.key = core::trimmed(rs, "fiou_pkey");
    x.item_key = core::trimmed(rs, "fiot_pkey");
    const std::string number = core::trimmed(rs, "fiou_docu_numb");
    // A document that has no number yet is shown as "PENDENTE" so that the column isn't blank;
    // `key` still identifies it.
    x.number = number.empty() ? "PENDENTE" : number;
    x.code = core::trimmed(rs, "prod_bar__code");
    x.batch = core::trimmed(rs, "lote");
    x.product = core::trimmed(rs, "prod_desc");
    // The query has already multiplied quantity by price; if either is null the product is null
    // and reads as zero.
    x.total = money(rs, "total");
    out.push_back(x);
  }
  return out;
}

}  // namespace sales::cash_desk
