// The counter-sale store's document lists: the budgets, orders and invoices of the maintenance
// tab under its filter, with their totals net of rebates, and their items.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <span>

#include "core/data/marn_generic_transaction.h"
#include "core/data/mod_general_trevandolio_sql.h"
#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"
#include "sales/budgets/budget_store.h"
#include "sales/counter_sale/counter_sale_store.h"
#include "sales/counter_sale/counter_sale_store_rows.h"
#include "sales/sell_orders/sell_order_numbering.h"
#include "stock/posting/Cls_Stock.h"

namespace sales::counter_sale {

using namespace store_rows;

namespace {

// The rebate share of the receivables of the invoices `invoices` selects, leaving out those a
// renegotiation replaced. NOT EXISTS, so a renegotiation row without an old receivable does not
// void the whole exclusion as a NOT IN over it would.
std::string rebate_of(const std::string& invoices) {
  // The argument is spliced in as SQL text, so it must be a select of one column of invoice keys,
  // and it may refer to the outer row d. A receivable of 400 at 5 percent contributes 20. SUM
  // skips rows without a percentage, and COALESCE turns an empty sum into 0 so that the
  // subtraction in total_of does not become NULL.
  return "COALESCE((SELECT SUM(r.tore_valu * r.tore_rebate_percentual / 100.0) FROM"
         " Account_ToReceive r WHERE r.tore_fiou_fkey IN (" +
         invoices +
         ") AND NOT EXISTS (SELECT 1 FROM Account_ToReceive_Renegotiation n WHERE"
         " n.rere_old__tore_fkey = r.tore_pkey)), 0)";
}

// The total column of the list: the stored value, or for orders net of rebates (the order's
// invoices, their grouping invoices) and of the exchange invoices bound to the order.
std::string total_of(int mode, bool net) {
  // Budgets have their stored value as total whatever net says.
  if (mode == 0) return "d.sebu_valu";
  if (!net) return "d.vivi_valu";
  const std::string invoices =
      "SELECT o.fise_fiou_fkey FROM Fiscal_Document_Out_Sell_Order o WHERE"
      " o.fise_vivi_fkey = d.vivi_pkey";
  // With an order of 1000, a rebate of 20 on its invoices, none on the grouping invoices and an
  // exchange invoice of 100, the total is 880. Each part has its own COALESCE, because a single
  // NULL would blank the whole sum.
  return "COALESCE(d.vivi_valu, 0) - " + rebate_of(invoices) + " - " +
         rebate_of(
             "SELECT x.fiex_grupo_fiou_fkey FROM Fiscal_Document_Out_Ex x WHERE"
             " x.fiex_fiou_fkey IN (" +
             invoices + ")") +
         " - COALESCE((SELECT SUM(t.fiou_valu) FROM Fiscal_Document_Out t INNER JOIN"
         " Fiscal_Document_Out_Ex tx ON t.fiou_pkey = tx.fiex_fiou_fkey WHERE"
         " tx.fiex_troca_vivi_fkey = d.vivi_pkey), 0)";
}

// The list's statement before its conditions: the columns of the grid in their order. The
// customer and the seller are left joins, so a document whose customer or seller row is gone
// is still listed.
std::string list_select(int mode, bool net) {
  // The columns are read by position in read_listed, 0 to 19, so budgets fill the places only
  // orders have with typed NULLs and a 0. The settlement joins can multiply rows: an order in two
  // settlements is listed twice, each time with its full total. Conditions are appended after this
  // text, so the joins in {6} must stay last.
  const bool order = mode == 1;
  return fmt::format(
      "SELECT d.{1}_pkey, d.{1}_docu_numb, to_char(d.{1}_regi_date, 'DD/MM/YYYY HH24:MI'),"
      " c.cust_desc, btrim(s.sell_alia::text), {2}, d.{1}_regi_date, {3}, {4},"
      " COALESCE(d.{1}_memo_interno::text, ''), COALESCE(c.cust_memo::text, ''), c.cust_adrr,"
      " c.cust_numb, c.cust_comp, c.cust_zip, c.cust_neib, c.cust_city, c.cust_stat, {5}"
      " FROM {0} d LEFT JOIN Customer c ON c.cust_pkey = d.{1}_cust_fkey"
      " LEFT JOIN Seller s ON s.sell_pkey = d.{1}_sell_fkey{6}",
      order ? "Sell_Order" : "Sell_Order_Budget", order ? "vivi" : "sebu", total_of(mode, net),
      order ? "d.vivi_delivery_start, d.vivi_delivery_end" : "NULL::timestamp, NULL::timestamp",
      order ? "af.acer_docu_numb" : "NULL::text",
      order ? "COALESCE((SELECT SUM(tore_valu) FROM Account_ToReceive WHERE tore_vivi_fkey ="
              " d.vivi_pkey), 0)"
            : "0",
      order ? " LEFT JOIN Acerto_Financeiro_Itens ai ON ai.acit_vivi_fkey = d.vivi_pkey"
              " LEFT JOIN Acerto_Financeiro af ON af.acer_pkey = ai.acit_acer_fkey"
            : "");
}

// The settlement number is the last sort key because an order can appear once per settlement. The
// names af and d come from list_select.
std::string list_order(int mode) {
  return mode == 0 ? " ORDER BY d.sebu_docu_numb, d.sebu_pkey"
                   : " ORDER BY d.vivi_docu_numb, d.vivi_pkey, af.acer_docu_numb";
}

std::vector<ListedDocument> read_listed(db::Recordset rs) {
  std::vector<ListedDocument> out;
  // A record count can be negative when it is not known; cast to size_t it would become a huge
  // size and the reserve would throw, hence the floor of 0.
  out.reserve(static_cast<size_t>(std::max(0L, rs.RecordCount())));
  const auto date = [&](int c) -> std::optional<vb::DateTime> {
    const db::Value v = rs.Fields(c).Value();
    // Dates up to 1900 are treated as absent, like NULL, so an order with such a delivery start
    // shows as not started.
    if (v.is_null() || v.is_empty() || v.as_date().year() <= 1900) return std::nullopt;
    return v.as_date();
  };
  for (; !rs.EOF_(); rs.MoveNext()) {
    ListedDocument d{core::trimmed(rs, 0),
                     core::trimmed(rs, 1),
                     core::trimmed(rs, 2),
                     core::trimmed(rs, 3),
                     core::trimmed(rs, 4),
                     core::money_of(rs, 5),
                     date(6),
                     date(7),
                     date(8)};
    d.settlement = core::trimmed(rs, 9);
    d.memo_interno = core::trimmed(rs, 10);
    d.customer_memo = core::trimmed(rs, 11);
    d.address = core::trimmed(rs, 12);
    d.address_number = core::trimmed(rs, 13);
    d.complement = core::trimmed(rs, 14);
    d.zip = core::trimmed(rs, 15);
    d.district = core::trimmed(rs, 16);
    d.city = core::trimmed(rs, 17);
    d.state = core::trimmed(rs, 18);
    d.receivables = core::money_of(rs, 19);
    out.push_back(std::move(d));
  }
  return out;
}

}  // namespace

// True as soon as the restriction table holds one row, whatever order or payment type it concerns.
// It switches the whole list between stored and net totals.
bool rebates_apply() {
  return conn()
      .open("SELECT EXISTS (SELECT 1 FROM Account_Payment_Type_Restr)")
      .Fields(0)
      .Value()
      .to_bool();
}

// Builds the WHERE text and its parameters side by side, then runs the statement. A key overrides
// every other filter, and an empty filter field adds no condition.
std::vector<ListedDocument> filtered_documents(int mode, const DocumentFilter& f) {
  const std::string a = mode == 0 ? "sebu" : "vivi";
  std::string where;
  std::vector<db::Value> params;
  // The value is pushed first so that the size of the list is the number of its placeholder. For
  // orders, a site and then a seller give " WHERE d.vivi_site = $1 AND d.vivi_sell_fkey = $2".
  // Each condition must take exactly one value.
  const auto add = [&](const std::string& condition, db::Value value) {
    params.push_back(std::move(value));
    where += (where.empty() ? " WHERE " : " AND ") +
             fmt::format(fmt::runtime(condition), a, params.size());
  };
  if (!f.key.empty()) {
    add("d.{0}_pkey = ${1}", db::Value(f.key));
  } else {
    // This assigns the text instead of adding to it, so it must run before the first add, which
    // then continues with AND. A line of 10 with 6 invoiced and 3 cancelled is still pending; with
    // 4 cancelled it is not.
    if (mode == 1 && f.pending_only)
      where =
          " WHERE d.vivi_pkey IN (SELECT seli_vivi_fkey FROM Sell_Order_Iten WHERE seli_qty >"
          " (COALESCE(seli_qty_faturado, 0) + COALESCE(seli_qty_cancelado, 0)))";
    if (!f.site.empty()) add("d.{0}_site = ${1}", db::Value(f.site));
    if (!f.movement.empty()) add("d.{0}_moty_fkey = ${1}", db::Value(f.movement));
    if (!f.series.empty()) add("d.{0}_seri = ${1}", db::Value(f.series));
    if (!f.seller.empty()) add("d.{0}_sell_fkey = ${1}", db::Value(f.seller));
    // The end date is used only together with a start date; without one, no date condition is set.
    if (f.from) {
      // Half-open: the whole last day counts, whatever its time.
      add("d.{0}_regi_date >= ${1}::timestamp",
          db::Value(vb::DateTime::from_day_number(f.from->day_number())));
      add("d.{0}_regi_date < ${1}::timestamp + interval '1 day'",
          db::Value(vb::DateTime::from_day_number(f.to.day_number())));
    }
    if (!f.customers.empty())
      add("d.{0}_cust_fkey = ANY(${1}::citext[])", db::Value(core::text_array(f.customers)));
    if (!f.condition.empty()) add("d.{0}_tall_fkey = ${1}", db::Value(f.condition));
    if (!vb::Trim(f.number).empty())
      add("d.{0}_docu_numb::text ILIKE '%' || ${1} || '%' ESCAPE '\\'",
          db::Value(mod_General_Trevandolio::LikeLiteral(vb::Trim(f.number))));
  }
  // The table is asked only for orders, since net has no effect on a budget's total.
  const bool net = mode == 1 && rebates_apply();
  return read_listed(conn().open(list_select(mode, net) + where + list_order(mode),
                                 std::span<const db::Value>(params)));
}

// Gives the same list as a statement for the caller to bind. By key it takes $1 the document;
// otherwise $1 the site, $2 the first day and $3 the number of days after it. With $3 = 0 it
// covers one day, with 6 it covers seven. The days are counted from the time in $2, so it should
// be a midnight.
std::string listed_documents_sql(int mode, bool by_key, bool net) {
  const char* alias = mode == 0 ? "sebu" : "vivi";
  return list_select(mode, net) +
         (by_key ? fmt::format(" WHERE d.{}_pkey = $1", alias)
                 : fmt::format(" WHERE d.{0}_site = $1 AND d.{0}_regi_date >= $2::timestamp AND"
                               " d.{0}_regi_date < $2::timestamp + interval '1 day' * ($3::int"
                               " + 1)",
                               alias)) +
         list_order(mode);
}

// Both statements return description, quantity and unit price in that order and sort by the line's
// own order, then by its key.
std::vector<ListedItem> listed_items(int mode, const std::string& key) {
  db::Recordset rs =
      mode == 0
          ? row_of(
                "SELECT sebi_prod_desc, sebi_qty, sebi_unit_pric FROM"
                " Sell_Order_Budget_Iten WHERE sebi_sebu_fkey = $1 ORDER BY sebi_orde, sebi_pkey",
                key)
          : row_of(
                "SELECT seli_prod_desc, seli_qty, seli_unit_pric FROM Sell_Order_Iten"
                " WHERE seli_vivi_fkey = $1 ORDER BY seli_orde, seli_pkey",
                key);
  std::vector<ListedItem> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, 0), number_at(rs, 1), number_at(rs, 2)});
  return out;
}

// Returns the keys of those products that are services, lower-cased and trimmed. A lookup in the
// set must prepare its key the same way, as withheld_iss does. An empty list is answered without a
// query.
std::set<std::string> service_products(const std::vector<std::string>& products) {
  std::set<std::string> out;
  if (products.empty()) return out;
  for (const std::string& key : core::first_column(conn().open(
           "SELECT lower(prod_pkey::text) FROM Product WHERE prod_pkey = ANY($1::citext[]) AND"
           " COALESCE(prod_service, 0) <> 0",
           {db::Value(core::text_array(products))})))
    out.insert(vb::Trim(key));
  return out;
}

// Returns 0 when the customer is not marked for withholding, when the site has no rate above zero,
// or when the service lines do not sum above zero. The first two are settled before the products
// are looked up. Goods among the lines are left out of the base.
double withheld_iss(const std::string& customer_key, const std::string& site,
                    const std::vector<ServiceLine>& lines) {
  db::Recordset rs = conn().open(
      "SELECT COALESCE((SELECT cust_retem_issqn FROM Customer WHERE cust_pkey = $1), 0)::int <> 0,"
      " COALESCE((SELECT site_aliquota_issqn FROM Site WHERE site_site = $2 ORDER BY site_pkey"
      " LIMIT 1), 0)",
      {db::Value(customer_key), db::Value(site)});
  if (rs.EOF_() || !rs.Fields(0).Value().to_bool()) return 0;
  const db::Value r = rs.Fields(1).Value();
  const double rate = r.is_null() || r.is_empty() ? 0 : std::round(r.to_double() * 100) / 100;
  if (rate <= 0) return 0;
  std::vector<std::string> products;
  for (const ServiceLine& l : lines) products.push_back(l.product);
  const std::set<std::string> services = service_products(products);
  double total = 0;
  for (const ServiceLine& l : lines)
    if (services.count(vb::LCase(vb::Trim(l.product))) > 0) total += l.subtotal;
  if (total <= 0) return 0;
  // At the cent, halves away from zero, as the amount is shown.
  const double amount = rate * total / 100;
  // At rate 5 on services of 150.30 the amount is 7.515, so 751.5 plus 0.5 floors to 752 and gives
  // 7.52. The 1e-9 covers a half that binary arithmetic holds slightly too low, which would
  // otherwise lose a cent.
  return std::floor(amount * 100 + 0.5 + 1e-9) / 100;
}

}  // namespace sales::counter_sale
