/*
 * Calculates sellers' commission on received payments, either per movement
 * (Process_Movement_Commission) or per invoice item (Process_Item_Commission), and stores it in
 * work tables under the workstation's name. Both entry points follow the same frame in one
 * transaction: lock the simulation movements, clear the workstation's old lines, calculate, delete
 * the simulation movements used, commit. The list of keys read at the lock is passed to the later
 * steps, so what is counted and what is deleted is the same set. The item path first selects
 * invoices, then adds their totals, then turns each item into rows held in memory and inserts
 * these at the end.
 */
#include "finance/commissions/receipt_commission_run.h"

#include <map>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "core/data/sql_conditions.h"
#include "core/session/session_context.h"
#include "finance/commissions/net_item_commission.h"
#include "platform/db/connection.h"
#include "platform/vb/dates.h"

namespace finance::commissions {
namespace {

// The transaction and the statements of a run must go through this same connection, or they would
// not commit together.
db::Connection& conn(const ReceiptRun& run) {
  return run.connection ? *run.connection : Session().Connection();
}

// The period as a half-open range of whole days: from the first day's midnight to the midnight
// after the last day, so a movement at 23:59:59 of the last day counts and one a day later not.
void within_period(core::SqlConditions& where, const std::string& column, const ReceiptRun& run) {
  where.add(column + " >= " + where.param(db::Value(run.from.date_part())) + " AND " + column +
            " < " + where.param(db::Value(vb::DateAdd("d", 1, run.to.date_part()))));
}

// The simulation movements there are now, locked until the run commits, in key order.
std::vector<std::string> lock_simulation_movements(const ReceiptRun& run) {
  // Outside a simulation the list stays empty, and the later steps then go by the chosen movement
  // types instead.
  if (!run.simulation) return {};
  std::vector<std::string> keys;
  // Simulation movements added by another session after this read are not in the list, so this run
  // neither counts nor deletes them. The fixed key order keeps two runs from locking the same rows
  // in opposite order.
  for (db::Recordset rs = conn(run).open(
           "SELECT remo_pkey FROM Account_ToReceive_Moviment WHERE remo_simulacao_comissao = 1"
           " ORDER BY remo_pkey FOR UPDATE");
       !rs.EOF_(); rs.MoveNext())
    keys.push_back(core::text_of(rs, 0));
  return keys;
}

// The movements that count: the simulation movements read at the start, or those of the chosen
// types (with the period on the settlement date when `settlement_period`).
void counted_movements(core::SqlConditions& where, const ReceiptRun& run,
                       const std::vector<std::string>& simulation, bool settlement_period) {
  // A simulation run goes by the locked keys alone; the movement types and the period are not
  // applied. An empty list matches no movement, so such a run just leaves the workstation without
  // lines.
  if (run.simulation) {
    where.add("remo_pkey = ANY(" + where.param(db::Value(core::text_array(simulation))) +
              "::citext[])");
    return;
  }
  where.add("remo_mofi_fkey = ANY(" + where.param(db::Value(core::text_array(run.finance_types))) +
            "::citext[])");
  if (settlement_period) within_period(where, "remo_movi_date", run);
}

// Must come after the last query that reads the movements, since it removes the rows the
// calculation is based on. The flag is tested again, so a movement without it is not deleted even
// if its key is in the list.
void delete_consumed(const ReceiptRun& run, const std::vector<std::string>& simulation) {
  if (!run.simulation || simulation.empty()) return;
  conn(run).execute(
      "DELETE FROM Account_ToReceive_Moviment WHERE remo_pkey = ANY($1::citext[]) AND"
      " remo_simulacao_comissao = 1",
      {db::Value(core::text_array(simulation))});
}

}  // namespace

void Process_Movement_Commission(const ReceiptRun& run) {
  Marn_Generic::TransactionScope tx(
      conn(run), "frmSeller_Comission_Account_New.Process_Movement_Commission()");
  const std::vector<std::string> simulation = lock_simulation_movements(run);
  conn(run).execute("DELETE FROM Account_Comission WHERE acom_comp_name = $1",
                    {db::Value(run.workstation)});
  // The workstation comes first because the INSERT below names it as the literal $1. `where`
  // appends its values to this same vector, so their placeholders start at $2.
  std::vector<db::Value> params{db::Value(run.workstation)};
  core::SqlConditions where(params);
  const bool by_invoice = run.mode == ReceiptMode::Invoice;
  // The period is not requested here, because this run adds it itself below, on the due date or on
  // the movement date.
  counted_movements(where, run, simulation, false);
  // In invoice mode the inner join to Fiscal_Document_Out already drops titles without an invoice;
  // in the other mode that takes this condition, unless independent titles are wanted.
  if (!by_invoice && !run.independent_titles) where.add("tore_fiou_fkey IS NOT NULL");
  // The series is a column of the invoice, which is joined in invoice mode only, so in the other
  // mode the condition would name an unknown column.
  if (by_invoice && !run.series.empty())
    where.add("fiou_seri = ANY(" + where.param(db::Value(core::text_array(run.series))) +
              "::citext[])");
  if (!run.simulation)
    within_period(where, run.due_date_basis ? "tore_due__date" : "remo_movi_date", run);
  // Invoice mode pays the seller on the invoice, the other mode the customer's seller. The same
  // column serves the join to Seller, so the rate applied is that of the seller stored.
  const std::string seller = by_invoice ? "fiou_sell_fkey" : "cust_sell_fkey";
  // The type's kind decides the sign: a movement of 200 at a rate of 5 gives a base of 200 and a
  // value of 10 for "C", and -200 and -10 for "D". Any other kind matches neither branch and
  // leaves base and value null.
  conn(run).execute(
      "INSERT INTO Account_Comission (acom_pkey, acom_tore_fkey, acom_docu_numb, acom_remo_fkey,"
      " acom_cust_fkey, acom_cust_desc, acom_data_venc, acom_data_quit, acom_tipo, acom_mofi_fkey,"
      " acom_mofi_desc, acom_sell_fkey, acom_base_comi, acom_aliq_comi, acom_valo_comi,"
      " acom_comp_name)"
      " SELECT NEWID(), tore_pkey, tore_docu_numb, remo_pkey, tore_cust_fkey, btrim(cust_desc),"
      " tore_due__date, remo_regi_date, mofi_comissionado_tipo, remo_mofi_fkey, remo_mofi_desc, " +
          seller +
          ", CASE mofi_comissionado_tipo WHEN 'C' THEN remo_valu WHEN 'D' THEN remo_valu * -1 END,"
          " sell_rate, CASE mofi_comissionado_tipo WHEN 'C' THEN remo_valu * (sell_rate / 100.0)"
          " WHEN 'D' THEN (remo_valu * (sell_rate / 100.0)) * -1 END, $1"
          " FROM Account_ToReceive_Moviment"
          " INNER JOIN Account_ToReceive ON remo_tore_fkey = tore_pkey"
          " INNER JOIN Customer ON tore_cust_fkey = cust_pkey" +
          (by_invoice ? " INNER JOIN Fiscal_Document_Out ON tore_fiou_fkey = fiou_pkey" : "") +
          " INNER JOIN Seller ON " + seller +
          " = sell_pkey"
          " INNER JOIN Moviment_Finance_Type ON remo_mofi_fkey = mofi_pkey" +
          where.where(),
      params);
  delete_consumed(run, simulation);
  tx.commit();
}

namespace {

// One selected invoice with what its items share. selected_invoices fills the descriptive fields;
// `paid` and `receivables` stay at zero until read_totals runs.
struct Invoice {
  std::string key, seller1, seller2, customer;
  vb::DateTime date;
  vb::Currency total_products, paid, receivables;
  bool ipi_in_icms_base = false;
};

// Rows of one work table, column by column, inserted by one statement of arrays.
class Rows {
 public:
  explicit Rows(std::size_t columns) : columns_(columns) {}
  std::vector<std::string>& operator[](std::size_t c) { return columns_[c]; }
  // The first column speaks for the rest, so a row must be pushed into each column; otherwise the
  // size is wrong and unnest fills the shorter columns with nulls.
  std::size_t size() const { return columns_.empty() ? 0 : columns_[0].size(); }
  std::vector<db::Value> params() const {
    // Column 0 becomes $1, column 1 becomes $2 and so on, so the column order is part of the
    // contract with the INSERT statements.
    std::vector<db::Value> out;
    for (const std::vector<std::string>& c : columns_) out.emplace_back(core::text_array(c));
    return out;
  }

 private:
  std::vector<std::vector<std::string>> columns_;
};

std::vector<Invoice> selected_invoices(const ReceiptRun& run,
                                       const std::vector<std::string>& simulation) {
  std::vector<db::Value> params;
  core::SqlConditions where(params);
  // The period goes on the settlement date here or on the due date in the next line, not on both.
  // In a simulation neither applies.
  counted_movements(where, run, simulation, !run.due_date_basis);
  if (!run.simulation && run.due_date_basis) within_period(where, "tore_due__date", run);
  if (!run.series.empty())
    where.add("fiou_seri = ANY(" + where.param(db::Value(core::text_array(run.series))) +
              "::citext[])");
  if (run.sellers == SellerChoice::Second) where.add("fiou_sell2_fkey IS NOT NULL");
  where.add("moty_venda = 1");
  if (!run.customers.empty())
    where.add("tore_cust_fkey = ANY(" + where.param(db::Value(core::text_array(run.customers))) +
              "::citext[])");
  std::vector<Invoice> out;
  // An invoice joins once per receivable and movement, and DISTINCT brings it back to one row. A
  // single movement that counts is enough to select the invoice. A missing product or service
  // value counts as 0, so the other one still makes up the total.
  for (db::Recordset rs = conn(run).open(
           "SELECT DISTINCT fiou_pkey, fiou_date, COALESCE(fiou_prod_valu, 0) +"
           " COALESCE(fiou_serv_valu, 0), fiou_sell_fkey, fiou_sell2_fkey,"
           " COALESCE(moty_ipi_base_icms, 0) <> 0, fiou_cust_fkey"
           " FROM Fiscal_Document_Out INNER JOIN Account_ToReceive ON fiou_pkey = tore_fiou_fkey"
           " INNER JOIN Account_ToReceive_Moviment ON tore_pkey = remo_tore_fkey"
           " INNER JOIN Moviment_Type ON fiou_moty_fkey = moty_pkey" +
               where.where() + " ORDER BY fiou_pkey",
           params);
       !rs.EOF_(); rs.MoveNext()) {
    Invoice i;
    i.key = core::text_of(rs, 0);
    i.date = rs.Fields(1).Value().is_null() ? vb::DateTime() : rs.Fields(1).Value().to_date();
    i.total_products = core::money_of(rs, 2);
    i.seller1 = core::trimmed(rs, 3);
    // Trimming turns a blank second seller into an empty text, which add_item_rows tests to skip
    // that seller.
    i.seller2 = core::trimmed(rs, 4);
    i.ipi_in_icms_base = rs.Fields(5).Value().to_bool();
    i.customer = core::text_of(rs, 6);
    out.push_back(std::move(i));
  }
  return out;
}

// The paid total of each invoice: its receivables' movements that count, whatever the due
// dates; and the total of its receivables, whatever was paid.
void read_totals(std::vector<Invoice>& invoices, const ReceiptRun& run,
                 const std::vector<std::string>& simulation) {
  std::vector<std::string> keys;
  // The map points into the vector, so `invoices` must not grow or be reordered while it is in
  // use.
  std::map<std::string, Invoice*> by_key;
  for (Invoice& i : invoices) {
    keys.push_back(i.key);
    by_key[i.key] = &i;
  }
  std::vector<db::Value> params{db::Value(core::text_array(keys))};
  core::SqlConditions where(params);
  where.add("tore_fiou_fkey = ANY($1::citext[])");
  // On a due-date run no period is added here: a receivable due outside the period still adds to
  // the paid amount once its invoice has been selected through another one.
  counted_movements(where, run, simulation, !run.due_date_basis);
  for (db::Recordset rs = conn(run).open(
           "SELECT tore_fiou_fkey::text, SUM(remo_valu) FROM Account_ToReceive_Moviment"
           " INNER JOIN Account_ToReceive ON remo_tore_fkey = tore_pkey" +
               where.where() + " GROUP BY tore_fiou_fkey::text",
           params);
       !rs.EOF_(); rs.MoveNext())
    if (auto it = by_key.find(core::text_of(rs, 0)); it != by_key.end())
      it->second->paid = core::money_of(rs, 1);
  // The receivables are summed in a query of their own because the join to the movements would
  // repeat them: a title of 300 paid in two movements would count as 600. The key array is used
  // again as $1.
  for (db::Recordset rs =
           conn(run).open("SELECT tore_fiou_fkey::text, SUM(tore_valu) FROM Account_ToReceive"
                          " WHERE tore_fiou_fkey = ANY($1::citext[]) GROUP BY tore_fiou_fkey::text",
                          {params[0]});
       !rs.EOF_(); rs.MoveNext())
    if (auto it = by_key.find(core::text_of(rs, 0)); it != by_key.end())
      it->second->receivables = core::money_of(rs, 1);
}

// Columns of the item query, in its SELECT order.
enum ItemColumn {
  // The values start at 0 and are used as field positions, so a column inserted in kItemsSql needs
  // its entry at the same place here.
  kInvoice,
  kItem,
  kQty,
  kPrice,
  kRate1,
  kRate2,
  kProduct,
  kBasePerc,
  kIcms,
  kIcmsReduction,
  kIpi,
  kHasProduct,
  kProductRate1,
  kProductRate2,
  kSpecialRate,
  kCustomerRate1,
  kCustomerRate2,
  kPosition
};

// Product and Customer are left joins, so an item without either still comes back, with rates of 0
// and kHasProduct false. Where a customer has several special prices for a product, the one with
// the lowest key counts, and likewise the lowest order key decides the position. Ordering by
// invoice first keeps an invoice's items together, which the progress count relies on.
constexpr const char* kItemsSql =
    "SELECT d.fiou_pkey::text, i.fiot_pkey, COALESCE(i.fiot_qty, 0),"
    " COALESCE(i.fiot_unit_pric, 0), COALESCE(i.fiot_sell1_comi, 0),"
    " COALESCE(i.fiot_sell2_comi, 0), i.fiot_prod_fkey, COALESCE(i.fiot_comi_base_perc, 0),"
    " COALESCE(i.fiot_tax1_rate, 0), COALESCE(i.fiot_tax1_redu, 0), COALESCE(i.fiot_tax2_rate, 0),"
    " p.prod_pkey IS NOT NULL, trunc(COALESCE(p.prod_sel1_comis, 0), 2),"
    " trunc(COALESCE(p.prod_sel2_comis, 0), 2),"
    " trunc(COALESCE((SELECT cupr_perc_comissao FROM Customer_Price WHERE cupr_prod_fkey ="
    " i.fiot_prod_fkey AND cupr_cust_fkey = d.fiou_cust_fkey ORDER BY cupr_pkey LIMIT 1), 0), 2),"
    " trunc(COALESCE(c.cust_sell_1_comissao_perc, 0), 2),"
    " trunc(COALESCE(c.cust_sell_2_comissao_perc, 0), 2),"
    " (SELECT o.vivi_sopo_fkey FROM sell_order o WHERE o.vivi_pkey = (SELECT s.fise_vivi_fkey FROM"
    " Fiscal_Document_Out_Sell_order s WHERE s.fise_fiot_fkey = i.fiot_pkey ORDER BY"
    " s.fise_vivi_fkey LIMIT 1))"
    " FROM Fiscal_Document_Out_Item i INNER JOIN Fiscal_Document_Out d ON d.fiou_pkey ="
    " i.fiot_fiou_fkey LEFT JOIN Product p ON p.prod_pkey = i.fiot_prod_fkey"
    " LEFT JOIN Customer c ON c.cust_pkey = d.fiou_cust_fkey"
    " WHERE i.fiot_fiou_fkey = ANY($1::citext[]) ORDER BY i.fiot_fiou_fkey, i.fiot_pkey";

std::string num(vb::Currency c) { return c.to_string(); }
// Seventeen significant digits are enough to bring a double back unchanged, so the ratio reaches
// the database without a loss from the conversion to text.
std::string num(double d) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", d);
  return buffer;
}

struct ItemTables {
  // The sizes are the numbers of values in the rows add_item_rows builds and of arrays the two
  // INSERT statements unnest; a new column has to be added in all three places.
  Rows net{23}, gross{10};
};

// The gross rate of a seller by the rate source: the item's own, or the customer's special
// price of the product, falling back on the product's or the customer's rate when that is 0.
vb::Currency gross_rate(const db::Recordset& rs, const ReceiptRun& run, int index) {
  // Drops the third and fourth decimals without rounding: 2.5678 is held as 25678, becomes 25600
  // and so 2.56. The other rates below are already cut to two decimals in kItemsSql.
  const auto rate = [&rs](int column) {
    return vb::Currency::from_raw(core::money_of(rs, column).raw() / 100 * 100);
  };
  if (run.rates == RateSource::Item) return rate(index == 1 ? kRate1 : kRate2);
  // A special price rate other than 0 takes precedence for the Product and the Customer source
  // alike, and it is the same for both sellers.
  const vb::Currency special = core::money_of(rs, kSpecialRate);
  if (special != vb::Currency()) return special;
  if (run.rates == RateSource::Product)
    return core::money_of(rs, index == 1 ? kProductRate1 : kProductRate2);
  return core::money_of(rs, index == 1 ? kCustomerRate1 : kCustomerRate2);
}

void add_item_rows(ItemTables& t, const db::Recordset& rs, const Invoice& inv,
                   const ReceiptRun& run) {
  NetItemInput in;
  in.quantity = core::money_of(rs, kQty);
  in.unit_price = core::money_of(rs, kPrice);
  in.total_products = inv.total_products;
  in.paid = inv.paid;
  in.ipi_rate = core::money_of(rs, kIpi);
  in.icms_rate = core::money_of(rs, kIcms);
  in.icms_reduction = core::money_of(rs, kIcmsReduction);
  in.commission_base_percent = core::money_of(rs, kBasePerc);
  in.ipi_in_icms_base = inv.ipi_in_icms_base;
  in.pis_cofins_rate = pis_cofins_rate(run.database_upper, inv.date);
  // The net figures do not depend on the seller, so they are computed once per item and shared by
  // the rows of both sellers.
  const NetItemCommission n = net_item_commission(in);
  // Receivables adding up to nothing have paid nothing of the invoice.
  const double ratio =
      inv.receivables != vb::Currency() ? inv.paid.to_double() / inv.receivables.to_double() : 0.0;
  // The gross base is the item's value times the paid part of the receivables: 10 units at 50,
  // with 600 paid of 1200, give 500 * 0.5 = 250. No tax is taken off here, unlike in the net
  // figures.
  const vb::Currency base =
      vb::Currency::from_double(in.unit_price.to_double() * in.quantity.to_double() * ratio);
  const std::string item = core::text_of(rs, kItem), product = core::text_of(rs, kProduct);
  const bool has_product = rs.Fields(kHasProduct).Value().to_bool();
  for (int index = 1; index <= 2; ++index) {
    const std::string& seller = index == 1 ? inv.seller1 : inv.seller2;
    // The choice of sellers can leave one row or two per item. The second seller is also skipped
    // when the invoice has none.
    if (index == 1 && run.sellers == SellerChoice::Second) continue;
    if (index == 2 && (run.sellers == SellerChoice::First || seller.empty())) continue;
    // The net table takes the item's own rate whatever rate source the run names; the source
    // affects the gross table alone, through gross_rate.
    const vb::Currency item_rate = core::money_of(rs, index == 1 ? kRate1 : kRate2);
    // The order must match the alias list of the unnest in insert_item_tables, from f for the
    // invoice to o for the position. Neighbouring columns often share a type, so a swap would be
    // stored without an error.
    const std::vector<std::string> net = {inv.key,
                                          item,
                                          num(inv.total_products),
                                          num(n.representativeness),
                                          num(inv.paid),
                                          num(n.paid_share),
                                          num(n.icms_base),
                                          num(in.icms_rate),
                                          num(n.icms),
                                          num(n.ipi),
                                          num(n.icms_on_ipi_base),
                                          num(n.icms_on_ipi),
                                          num(in.pis_cofins_rate),
                                          num(n.pis_cofins),
                                          num(n.net_base),
                                          num(in.commission_base_percent),
                                          num(n.final_net_base),
                                          seller,
                                          num(item_rate),
                                          std::to_string(index),
                                          product,
                                          run.workstation,
                                          core::text_of(rs, kPosition)};
    for (std::size_t c = 0; c < net.size(); ++c) t.net[c].push_back(net[c]);
    // An item whose product does not exist gets a net row but no gross one.
    if (!has_product) continue;
    const std::vector<std::string> gross = {
        inv.key,   item,   num(inv.total_products),         num(ratio), num(inv.paid),
        num(base), seller, num(gross_rate(rs, run, index)), product,    run.workstation};
    for (std::size_t c = 0; c < gross.size(); ++c) t.gross[c].push_back(gross[c]);
  }
}

void insert_item_tables(const ReceiptRun& run, const ItemTables& t) {
  // The commission is computed in the statement from the arrays, as the final net base times the
  // rate over 100: 250 at a rate of 4 gives 10. Freight and discount columns are filled with 0,
  // and an empty position is stored as null.
  if (t.net.size() > 0)
    conn(run).execute(
        "INSERT INTO Account_Comission_Item_New (acin_pkey, acin_fiou_fkey, acin_fiot_fkey,"
        " acin_total_produtos, acin_representatividade, acin_valor_quitado,"
        " acin_valor_base_comissao_1, acin_valor_base_icms, acin_perc_icms, acin_valor_icms,"
        " acin_valor_ipi, acin_valor_base_icms_sobre_ipi, acin_valor_icms_sobre_ipi,"
        " acin_valor_base_icms_sobre_frete, acin_valor_frete_rateado, acin_valor_icms_sobre_frete,"
        " acin_valor_desconto_rateado, acin_valor_base_pis_cofins, acin_perc_pis_cofins,"
        " acin_valor_pis_cofins, acin_valor_base_comissao_liquido, acin_perc_base_comissao_cliente,"
        " acin_valor_base_comissao_liquido_final, acin_sell_fkey, acin_sell_comi,"
        " acin_valor_comissao, acin_sell_indice, acin_prod_fkey, acin_comp_name, acin_sopo_fkey)"
        " SELECT NEWID(), f, t, tp, r, q, p, b, pi, c, i, bi, ci, 0, 0, 0, 0, 0, rpc, pc, n, bp, "
        "nf,"
        " s, sr, nf * sr / 100, x, pr, w, NULLIF(o, '') FROM unnest($1::text[], $2::text[],"
        " $3::numeric[], $4::numeric[], $5::numeric[], $6::numeric[], $7::numeric[],"
        " $8::numeric[], $9::numeric[], $10::numeric[], $11::numeric[], $12::numeric[],"
        " $13::numeric[], $14::numeric[], $15::numeric[], $16::numeric[], $17::numeric[],"
        " $18::text[], $19::numeric[], $20::integer[], $21::text[], $22::text[], $23::text[])"
        " AS u(f, t, tp, r, q, p, b, pi, c, i, bi, ci, rpc, pc, n, bp, nf, s, sr, x, pr, w, o)",
        t.net.params());
  // Tested separately from the net rows, as a run whose items have no product leaves this table
  // empty while the other has rows.
  if (t.gross.size() > 0)
    conn(run).execute(
        "INSERT INTO Account_Comission_Item (acci_pkey, acci_fiou_fkey, acci_fiot_fkey,"
        " acci_total_produtos, acci_representatividade, acci_valor_quitado, acci_base_comissao,"
        " acci_sell_fkey, acci_sell_comi, acci_valor_comissao, acci_prod_fkey, acci_comp_name)"
        " SELECT NEWID(), f, t, tp, r, q, b, s, sr, b * sr / 100, pr, w FROM unnest($1::text[],"
        " $2::text[], $3::numeric[], $4::numeric[], $5::numeric[], $6::numeric[], $7::text[],"
        " $8::numeric[], $9::text[], $10::text[]) AS u(f, t, tp, r, q, b, s, sr, pr, w)",
        t.gross.params());
}

}  // namespace

void Process_Item_Commission(const ReceiptRun& run,
                             const std::function<void(long at, long of)>& progress) {
  Marn_Generic::TransactionScope tx(conn(run),
                                    "frmSeller_Comission_Account_New.Process_Item_Commission()");
  const std::vector<std::string> simulation = lock_simulation_movements(run);
  const db::Value workstation(run.workstation);
  // The movement lines in Account_Comission are cleared too, although this run writes none there,
  // so that results of an earlier movement run do not stand beside the item results.
  conn(run).execute("DELETE FROM Account_Comission_Item_New WHERE acin_comp_name = $1",
                    {workstation});
  conn(run).execute("DELETE FROM Account_Comission_Item WHERE acci_comp_name = $1", {workstation});
  conn(run).execute("DELETE FROM Account_Comission WHERE acom_comp_name = $1", {workstation});
  std::vector<Invoice> invoices = selected_invoices(run, simulation);
  // Without invoices the old lines are still cleared and the transaction still commits, so the
  // workstation ends with an empty result instead of the previous one.
  if (!invoices.empty()) {
    read_totals(invoices, run, simulation);
    // read_totals has already filled the totals, and `invoices` does not change from here on, so
    // these pointers stay valid through the loop.
    std::map<std::string, const Invoice*> by_key;
    std::vector<std::string> keys;
    for (const Invoice& i : invoices) {
      by_key[i.key] = &i;
      keys.push_back(i.key);
    }
    ItemTables tables;
    long at = 0;
    std::string last;
    for (db::Recordset rs = conn(run).open(kItemsSql, {db::Value(core::text_array(keys))});
         !rs.EOF_(); rs.MoveNext()) {
      const std::string key = core::text_of(rs, kInvoice);
      auto it = by_key.find(key);
      if (it == by_key.end()) continue;
      // Progress counts invoices, not items: it moves on when the key differs from the row before.
      // An invoice without items returns no row, so the count can end below the total reported.
      if (key != last && progress) progress(++at, static_cast<long>(invoices.size()));
      last = key;
      add_item_rows(tables, rs, *it->second, run);
    }
    // The rows are inserted after the item query has been read to its end, at most one statement
    // per table however many items there are.
    insert_item_tables(run, tables);
  }
  // In the same transaction as the inserts, so the simulation movements disappear only if the
  // lines calculated from them are kept.
  delete_consumed(run, simulation);
  tx.commit();
}

}  // namespace finance::commissions
