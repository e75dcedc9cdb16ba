/*
 * Builds a workstation's commission lines from invoice items, then lists, totals and adjusts them.
 * run_invoice_commission replaces the lines with one INSERT from a SELECT, so the calculation
 * happens in the database; the listing and update functions afterwards work on those stored lines,
 * found by the workstation name. Calc_Trelmo_Rates is a separate step that writes rates into the
 * invoice items themselves. A run with the Item rate source reads that same column, so it has to
 * come after the rates are calculated to pick them up.
 */
#include "finance/commissions/invoice_commission_store.h"

#include <map>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "core/data/sql_conditions.h"
#include "core/session/session_context.h"
#include "finance/engine/engine_support.h"
#include "platform/db/connection.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"

namespace finance::commissions {
namespace {

db::Connection& session_conn() { return Session().Connection(); }
// A run that brings its own connection has to use it for the transaction and each statement alike,
// or the delete and the insert would not belong to the same transaction.
db::Connection& conn(const InvoiceRun& run) {
  return run.connection ? *run.connection : session_conn();
}

// Keeps a database null apart from a zero amount, so a line whose base, rate or value is unknown
// is not shown as 0.
std::optional<vb::Currency> amount(const db::Recordset& rs, int field) {
  const db::Value v = rs.Fields(field).Value();
  if (v.is_null()) return std::nullopt;
  return v.to_currency();
}

// One of the two selections of the lines: the items of the documents of the types, of kind
// "C" (sales) or "D" (returns, base and value negative).
std::string selection(const InvoiceRun& run, core::SqlConditions& where, bool returns,
                      const std::string& workstation_param) {
  // This one expression is both the stored seller and the join to Seller. As that join is inner,
  // items whose document or customer names no existing seller get no line.
  const std::string seller = !run.seller_of_document ? "c.cust_sell_fkey"
                             : run.second_seller     ? "d.fiou_sell2_fkey"
                                                     : "d.fiou_sell_fkey";
  // The sign sits in the base alone. The value is computed from the base, so a return of 2 units
  // at 50 with a rate of 5 gives a base of -100 and a value of -5.
  const std::string base =
      returns ? "(i.fiot_qty * i.fiot_unit_pric * -1.0)" : "(i.fiot_qty * i.fiot_unit_pric)";
  std::string rate, value;
  switch (run.rates) {
    case InvoiceRateSource::Seller:
      rate = "s.sell_rate";
      break;
    case InvoiceRateSource::General:
      // The rate travels as a parameter and the cast fixes its type, because the placeholder also
      // stands alone in the SELECT list, where no column gives it one.
      rate = where.param(db::Value(run.general_rate)) + "::numeric";
      break;
    case InvoiceRateSource::Item:
      rate = "i.fiot_sell1_comi";
      break;
    case InvoiceRateSource::Product:
      rate =
          run.second_seller ? "COALESCE(p.prod_sel2_comis, 0)" : "COALESCE(p.prod_sel1_comis, 0)";
      break;
    case InvoiceRateSource::Customer:
      rate = run.second_seller ? "c.cust_sell_2_comissao_perc" : "c.cust_sell_1_comissao_perc";
      break;
  }
  // With the Customer source the value is taken on a part of the base, while the stored base stays
  // whole. For a base of 1000, a base percentage of 80 and a rate of 5, the value is 40; with the
  // other sources the same rate gives 50.
  value = run.rates == InvoiceRateSource::Customer
              ? "((" + base + " * c.cust_comissao_base_perc / 100.0) * (" + rate + " / 100.0))"
              : "(" + base + " * (" + rate + " / 100.0))";
  // The columns follow the order of the INSERT list in run_invoice_commission, so a column added
  // or moved here needs the same change there. The upper date limit is the day after the last day,
  // exclusive, which keeps documents with a time of day on the last day. COALESCE on the status
  // keeps documents whose status is null, which NOT IN would otherwise drop.
  std::string sql =
      "SELECT NEWID(), i.fiot_pkey, i.fiot_prod_bar__code, i.fiot_prod_desc, i.fiot_prod_unit,"
      " i.fiot_qty, i.fiot_unit_pric, d.fiou_pkey, d.fiou_date, d.fiou_docu_numb,"
      " d.fiou_cust_fkey, c.cust_desc, '" +
      std::string(returns ? "D" : "C") + "', " + seller + ", " + base + ", " + rate + ", " + value +
      ", " + workstation_param +
      ", d.fiou_valu FROM Fiscal_Document_Out_Item i"
      " INNER JOIN Fiscal_Document_Out d ON i.fiot_fiou_fkey = d.fiou_pkey"
      " INNER JOIN Product p ON i.fiot_prod_fkey = p.prod_pkey"
      " INNER JOIN Customer c ON d.fiou_cust_fkey = c.cust_pkey"
      " INNER JOIN Seller s ON " +
      seller +
      " = s.sell_pkey"
      " INNER JOIN Moviment_Type m ON d.fiou_moty_fkey = m.moty_pkey WHERE d.fiou_moty_fkey = "
      "ANY(" +
      where.param(db::Value(core::text_array(returns ? run.return_types : run.sales_types))) +
      "::citext[]) AND d.fiou_date >= " + where.param(db::Value(run.from.date_part())) +
      " AND d.fiou_date < " + where.param(db::Value(vb::DateAdd("d", 1, run.to.date_part()))) +
      " AND COALESCE(d.fiou_stat, '') NOT IN ('6', '2')";
  if (!run.series.empty())
    sql += " AND d.fiou_seri = ANY(" + where.param(db::Value(core::text_array(run.series))) +
           "::citext[])";
  if (run.seller_of_document && run.second_seller) sql += " AND d.fiou_sell2_fkey IS NOT NULL";
  return sql;
}

}  // namespace

void run_invoice_commission(const InvoiceRun& run) {
  Marn_Generic::TransactionScope tx(conn(run),
                                    "frmSeller_Comission_Fiscal_Document.cmdProcessar_Click()");
  // The old lines go first and in the same transaction as the insert, so other sessions see either
  // the previous result or the new one, and lines of other workstations stay untouched.
  conn(run).execute("DELETE FROM Fiscal_Document_Out_Comission WHERE fico_comp_name = $1",
                    {db::Value(run.workstation)});
  // The workstation must be the first parameter, since both selections name it as the literal $1.
  // Values added through `where` are appended behind it and take the following numbers, which lets
  // the two selections share one parameter list.
  std::vector<db::Value> params{db::Value(run.workstation)};
  core::SqlConditions where(params);
  // A list without return types has no return selection.
  std::string sql = selection(run, where, false, "$1");
  // UNION ALL simply appends the returns; the two selections differ in the kind column, so there
  // are no duplicates to look for.
  if (!run.return_types.empty()) sql += " UNION ALL " + selection(run, where, true, "$1");
  conn(run).execute(
      "INSERT INTO Fiscal_Document_Out_Comission (fico_pkey, fico_fiot_fkey,"
      " fico_fiot_prod_bar__code, fico_fiot_prod_desc, fico_fiot_prod_unit, fico_fiot_qty,"
      " fico_fiot_unit_pric, fico_fiou_fkey, fico_fiou_date, fico_docu_numb, fico_cust_fkey,"
      " fico_cust_desc, fico_tipo, fico_sell_fkey, fico_base_comi, fico_aliq_comi,"
      " fico_valo_comi, fico_comp_name, fico_fiou_valu) " +
          sql,
      params);
  tx.commit();
}

namespace {

// One row of the rate table: `term` and `discount` are upper limits, both inclusive, and `rate` is
// the percentage granted within them.
struct RateRow {
  vb::Currency term, discount, rate;
};

// The rate table by family, each family's rows by discount ceiling, then term ceiling.
std::map<std::string, std::vector<RateRow>> rate_table() {
  // The ORDER BY carries the meaning here: table_rate takes the first row that fits, so a
  // different order would choose different rates. Keys are put in upper case to match the lookup
  // in Calc_Trelmo_Rates.
  std::map<std::string, std::vector<RateRow>> out;
  for (db::Recordset rs = session_conn().open(
           "SELECT fal1c_fal1_fkey::text, COALESCE(fal1c_prazo_medio, 0),"
           " COALESCE(fal1c_desconto_maximo, 0), COALESCE(fal1c_aliquota_comissao, 0) FROM"
           " QIX_FamilyL1_Tabela_Comissao ORDER BY fal1c_desconto_maximo, fal1c_prazo_medio,"
           " fal1c_pkey");
       !rs.EOF_(); rs.MoveNext())
    out[vb::UCase(core::text_of(rs, 0))].push_back(
        {core::money_of(rs, 1), core::money_of(rs, 2), core::money_of(rs, 3)});
  return out;
}

// The smallest discount ceiling that covers the item's discount and, among its rows, the
// smallest term ceiling that covers the document's average term; 0 when none does.
vb::Currency table_rate(const std::vector<RateRow>* rows, vb::Currency term,
                        vb::Currency discount) {
  if (!rows) return {};
  // The first row that covers both limits wins. With rows (discount 5, term 30, rate 3), (5, 60,
  // 2.5) and (10, 30, 2), a discount of 4 and a term of 45 give 2.5, while a discount of 7 and a
  // term of 20 give 2. If the rows of one discount ceiling are too short in term, the scan goes on
  // to the next ceiling; a discount of 7 with a term of 45 fits none and gives 0.
  for (const RateRow& r : *rows)
    if (r.term >= term && r.discount >= discount) return engine::cut(r.rate, 2);
  return {};
}

}  // namespace

void Calc_Trelmo_Rates(vb::DateTime from, vb::DateTime to,
                       const std::function<void(long at, long of)>& progress) {
  Marn_Generic::TransactionScope tx("frmSeller_Comission_Fiscal_Document.Calc_Trelmo_Rates()");
  const std::map<std::string, std::vector<RateRow>> table = rate_table();
  // `term` stays empty when the document has no receivables to average, or when their values add
  // up to zero.
  struct Item {
    std::string key, document, family;
    vb::Currency discount;
    std::optional<vb::Currency> term;
  };
  std::vector<Item> items;
  // The term is the average of the days to the due date, weighted by value: 100 due in 30 days and
  // 300 due in 60 give 21000 / 400 = 52.5. Titles created by a renegotiation are left out. The IS
  // NOT NULL in that subquery is needed because a single null in a NOT IN list would exclude each
  // title. The rows of items and documents are both locked, as both are updated below.
  for (db::Recordset rs = session_conn().open(
           "SELECT i.fiot_pkey::text, d.fiou_pkey::text, COALESCE(i.fiot_disc_perc, 0),"
           " f.fal3_fal1_code::text, (SELECT SUM((t.tore_due__date::date -"
           " t.tore_prin_date::date) * t.tore_valu) / NULLIF(SUM(t.tore_valu), 0) FROM"
           " Account_ToReceive t WHERE t.tore_fiou_fkey = d.fiou_pkey AND t.tore_pkey NOT IN"
           " (SELECT r.rere_new__tore_fkey FROM Account_ToReceive_Renegotiation r WHERE"
           " r.rere_new__tore_fkey IS NOT NULL))"
           " FROM Fiscal_Document_Out_Item i INNER JOIN Fiscal_Document_Out d ON i.fiot_fiou_fkey ="
           " d.fiou_pkey INNER JOIN Moviment_Type m ON d.fiou_moty_fkey = m.moty_pkey"
           " INNER JOIN Product p ON i.fiot_prod_fkey = p.prod_pkey INNER JOIN FamilyL3 f ON"
           " p.prod_fal3_fkey = f.fal3_pkey WHERE (m.moty_venda = 1 OR m.moty_devo = 1) AND"
           " d.fiou_date >= $1 AND d.fiou_date < $2 ORDER BY i.fiot_pkey FOR UPDATE OF i, d",
           {db::Value(from.date_part()), db::Value(vb::DateAdd("d", 1, to.date_part()))});
       !rs.EOF_(); rs.MoveNext())
    items.push_back({core::text_of(rs, 0), core::text_of(rs, 1), core::text_of(rs, 3),
                     engine::cut(core::money_of(rs, 2), 2),
                     rs.Fields(4).Value().is_null()
                         ? std::nullopt
                         : std::optional<vb::Currency>(rs.Fields(4).Value().to_currency())});
  // Two pairs of parallel arrays: a key and its new value share the same position, which is how
  // unnest pairs them again in the updates.
  std::vector<std::string> keys, rates, documents, terms;
  std::map<std::string, bool> seen;
  long at = 0;
  for (const Item& item : items) {
    // The callback runs inside the open transaction, so a slow one prolongs the locks.
    if (progress) progress(++at, static_cast<long>(items.size()));
    // The rate table's family key is the company code followed by the family code, compared in
    // upper case. A family without rows gets a null pointer and therefore a rate of 0.
    const auto family = table.find(vb::UCase(Session().CompanyCode + item.family));
    // A missing term counts as 0 days, which fits under the shortest term ceiling. The resulting
    // rate is written even when it is 0, so an earlier rate on the item does not survive.
    const vb::Currency rate =
        table_rate(family == table.end() ? nullptr : &family->second,
                   engine::cut(item.term.value_or(vb::Currency()), 2), item.discount);
    keys.push_back(item.key);
    rates.push_back(rate.to_string());
    // A document comes up once per item with the same term each time; emplace succeeds only on the
    // first, so the document is updated once.
    if (seen.emplace(item.document, true).second) {
      documents.push_back(item.document);
      terms.push_back((item.term ? vb::Format(db::Value(*item.term), "Standard") : "") + " Dias");
    }
  }
  if (!keys.empty()) {
    // One statement updates the whole set from the arrays, instead of one round trip per item.
    session_conn().execute(
        "UPDATE Fiscal_Document_Out_Item SET fiot_sell1_comi = u.r FROM unnest($1::text[],"
        " $2::numeric[]) AS u(k, r) WHERE fiot_pkey = u.k",
        {db::Value(core::text_array(keys)), db::Value(core::text_array(rates))});
    session_conn().execute(
        "UPDATE Fiscal_Document_Out SET fiou_jo31 = u.t FROM unnest($1::text[], $2::text[]) AS"
        " u(k, t) WHERE fiou_pkey = u.k",
        {db::Value(core::text_array(documents)), db::Value(core::text_array(terms))});
  }
  tx.commit();
}

std::vector<KeyedText> invoice_movement_types(bool returns) {
  std::vector<KeyedText> out;
  for (db::Recordset rs = session_conn().open(
           std::string("SELECT moty_pkey, moty_desc FROM Moviment_Type WHERE ") +
           (returns ? "moty_devo = 1" : "moty_venda = 1") + " ORDER BY moty_pkey");
       !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, "moty_pkey"), core::trimmed(rs, "moty_desc")});
  return out;
}

std::string invoice_movement_type(const std::string& key, const char* direction) {
  std::vector<db::Value> params{db::Value(key)};
  std::string sql = "SELECT moty_desc FROM Moviment_Type WHERE moty_pkey = $1";
  // A null `direction` leaves the condition out and accepts the type in either direction. The
  // caller gets an empty text both for an unknown key and for a type with a blank description.
  if (direction) {
    sql += " AND moty_tipo = $2";
    params.emplace_back(direction);
  }
  db::Recordset rs = session_conn().open(sql, params);
  return rs.EOF_() ? std::string() : core::trimmed(rs, "moty_desc");
}

namespace {

// The workstation's lines, of one seller when one is given: the condition and its parameters.
std::string own_lines(std::vector<db::Value>& params, const std::string& workstation,
                      const std::string& seller) {
  // Replaces whatever `params` held, so that the placeholders in the returned text match their
  // positions. A caller that needs more parameters has to add them afterwards, from $2 or $3 on.
  params = {db::Value(workstation)};
  if (seller.empty()) return " WHERE fico_comp_name = $1";
  params.emplace_back(seller);
  return " WHERE fico_comp_name = $1 AND fico_sell_fkey = $2";
}

}  // namespace

std::vector<InvoiceLine> lines_by_document(const std::string& workstation,
                                           const std::string& seller) {
  std::vector<db::Value> params;
  const std::string where = own_lines(params, workstation, seller);
  std::vector<InvoiceLine> out;
  // Each item is rounded to cents before the sum, so the total equals the sum of the rounded
  // items: three values of 0.336 give 1.02, not 1.01. The other columns are the same on a
  // document's lines, and MAX picks that value.
  for (db::Recordset rs = session_conn().open(
           "SELECT fico_fiou_fkey::text, MAX(fico_tipo), MAX(fico_fiou_date), MAX(fico_docu_numb),"
           " MAX(fico_cust_desc), SUM(CAST(fico_base_comi AS NUMERIC(15,2))) AS b,"
           " SUM(CAST(fico_valo_comi AS NUMERIC(15,2))) AS v FROM Fiscal_Document_Out_Comission" +
               where +
               " GROUP BY fico_fiou_fkey::text ORDER BY MAX(fico_tipo), MAX(fico_fiou_date),"
               " fico_fiou_fkey::text",
           params);
       !rs.EOF_(); rs.MoveNext()) {
    InvoiceLine l;
    l.key = core::text_of(rs, 0);
    l.kind = core::trimmed(rs, 1);
    l.date = core::date_of(rs, 2);
    l.document = core::trimmed(rs, 3);
    l.name = core::trimmed(rs, 4);
    l.base = amount(rs, 5);
    l.value = amount(rs, 6);
    // The average rate of the document's items, when their base is positive.
    const vb::Currency base = l.base.value_or(vb::Currency());
    // A base of 2000 with a value of 45 gives a rate of 2.25. A return document has a negative
    // base and so shows 0, as does a base that is null or zero, which also avoids the division by
    // zero.
    l.rate = base > vb::Currency()
                 ? vb::Currency::from_double(l.value.value_or(vb::Currency()).to_double() /
                                             base.to_double() * 100.0)
                 : vb::Currency();
    out.push_back(std::move(l));
  }
  return out;
}

std::vector<InvoiceLine> lines_by_item(const std::string& workstation, const std::string& seller) {
  std::vector<db::Value> params;
  const std::string where = own_lines(params, workstation, seller);
  std::vector<InvoiceLine> out;
  for (db::Recordset rs = session_conn().open(
           "SELECT fico_fiot_fkey::text, fico_tipo, fico_fiou_date, fico_docu_numb,"
           " fico_fiot_prod_desc, fico_fiot_qty, fico_fiot_unit_pric, fico_base_comi,"
           " fico_aliq_comi, fico_valo_comi FROM Fiscal_Document_Out_Comission" +
               where + " ORDER BY fico_tipo, fico_fiou_date, fico_fiou_fkey, fico_pkey",
           params);
       !rs.EOF_(); rs.MoveNext()) {
    InvoiceLine l;
    // The key here is the invoice item, the one Update_Item_Rate expects; lines_by_document puts
    // the document's key in the same field, for Update_Invoice_Rate. Amounts and rate come as
    // stored, without the rounding of the document view.
    l.key = core::text_of(rs, 0);
    l.kind = core::trimmed(rs, 1);
    l.date = core::date_of(rs, 2);
    l.document = core::trimmed(rs, 3);
    l.name = core::trimmed(rs, 4);
    l.qty = core::money_of(rs, 5);
    l.unit_price = core::money_of(rs, 6);
    l.base = amount(rs, 7);
    l.rate = amount(rs, 8);
    l.value = amount(rs, 9);
    out.push_back(std::move(l));
  }
  return out;
}

// Each line repeats its document's full value, so the inner query first reduces a document to one
// signed amount. A sale of 500 with three items and a return of 200 total 300, not 1300. With no
// lines the aggregate still returns one row, holding 0, so no end-of-rows test is needed.
vb::Currency documents_total(const std::string& workstation, const std::string& seller) {
  std::vector<db::Value> params;
  const std::string where = own_lines(params, workstation, seller);
  // Each workstation's own sum in one statement: no view shared between workstations.
  db::Recordset rs = session_conn().open(
      "SELECT COALESCE(SUM(total), 0) FROM (SELECT MAX(CASE WHEN fico_tipo = 'C' THEN"
      " fico_fiou_valu ELSE fico_fiou_valu * -1 END) AS total FROM Fiscal_Document_Out_Comission" +
          where + " GROUP BY fico_fiou_fkey) AS documents",
      params);
  return core::money_of(rs, 0);
}

std::vector<KeyedText> invoice_sellers(const std::string& workstation) {
  std::vector<KeyedText> out;
  // The code returned is characters 6 to 12 of the seller key, whereas own_lines compares the
  // whole key.
  for (db::Recordset rs = session_conn().open(
           "SELECT DISTINCT substr(fico_sell_fkey, 6, 7) AS Codigo, sell_alia FROM"
           " Fiscal_Document_Out_Comission INNER JOIN Seller ON fico_sell_fkey = sell_pkey WHERE"
           " fico_comp_name = $1 ORDER BY 1",
           {db::Value(workstation)});
       !rs.EOF_(); rs.MoveNext())
    out.push_back({core::text_of(rs, "Codigo"), core::trimmed(rs, "sell_alia")});
  return out;
}

void Update_Invoice_Rate(const std::string& workstation, const std::string& document,
                         vb::Currency rate) {
  // The stored rate and the value use the same shortened rate, so they agree with each other: 2.5
  // on a base of 800 gives 20. The base is left alone, which keeps returns negative. The invoice
  // and its items are not changed, so the next run replaces the adjustment.
  session_conn().execute(
      "UPDATE Fiscal_Document_Out_Comission SET fico_aliq_comi = $3, fico_valo_comi ="
      " fico_base_comi * $3 / 100 WHERE fico_comp_name = $1 AND fico_fiou_fkey = $2",
      {db::Value(workstation), db::Value(document), db::Value(engine::cut(rate, 2))});
}

void Update_Item_Rate(const std::string& workstation, const std::string& item, vb::Currency rate) {
  session_conn().execute(
      "UPDATE Fiscal_Document_Out_Comission SET fico_aliq_comi = $3, fico_valo_comi ="
      " fico_base_comi * $3 / 100 WHERE fico_comp_name = $1 AND fico_fiot_fkey = $2",
      {db::Value(workstation), db::Value(item), db::Value(engine::cut(rate, 2))});
}

}  // namespace finance::commissions
