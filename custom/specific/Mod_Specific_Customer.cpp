/*
 * Values sales and purchases at the day of sale, rebuilds the profitability and delivery tables,
 * and renumbers orders with their disposable items. The present-value functions share
 * DiscountToSale() and read their titles through quenda_store. Gerar_Report_Rentabilidade() feeds
 * each item through value_item(), saves the row, and splits rows only after all items are stored.
 * Gerar_Codigo_Barras_Itens() must set the order number first, because the item codes are built
 * from it.
 */
#include "custom/specific/Mod_Specific_Customer.h"

#include <cmath>
#include <functional>
#include <optional>
#include <utility>

#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "custom/specific/quenda_store.h"
#include "invoicing/console/console_form_store.h"
#include "platform/db/error.h"
#include "platform/db/procedure.h"
#include "platform/vb/convert.h"
#include "platform/vb/currency.h"
#include "platform/vb/dates.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"

namespace custom::Mod_Specific_Customer {

namespace {

db::Connection& conn() { return Session().Connection(); }

// Digits beyond the second dropped, as the amounts of the titles and the orders are read,
// whatever the workstation's decimal mark.
double cut2(double value) { return vb::round_by_rule(value, 2, vb::RoundingRule::Cut); }

}  // namespace

// Compound discount by the fraction of a month between sale and due day. At 2 percent a month,
// 1020 due on 15 April for a sale on 15 March gives n = 31 and m = 31, so 1020 / 1.02 = 1000. A
// due day before the sale makes n negative and raises the amount.
double DiscountToSale(double amount, const vb::DateTime& due, const vb::DateTime& sale,
                      double monthly_rate) {
  const vb::DateTime d = due.date_part();
  const auto n = static_cast<std::int16_t>(d.day_number() - sale.date_part().day_number());
  // The length of the month that ends on the due day, 28 to 31, so the division below never meets
  // zero.
  const auto m = static_cast<std::int16_t>(d.day_number() - vb::DateAdd("m", -1, d).day_number());
  return amount / std::pow(1.0 + monthly_rate / 100.0, static_cast<double>(n) / m);
}

double Valor_Presente_Venda(const std::string& order_key, double item_total, double order_value,
                            const vb::DateTime& sale, double monthly_rate) {
  const std::string number = quenda_store::order_number(conn(), order_key);
  const double total = quenda_store::total_of_number(conn(), number);
  // Receivables belong to the order number, which several orders may share; this is the order's
  // part of them. Without a positive total the order takes them whole.
  const double share = total > 0 ? order_value / total : 1.0;
  double value = 0;
  // An order value of 0 has no share of its number's receivables: the item counts at its total.
  if (order_value != 0) {
    for (const quenda_store::DatedAmount& g : quenda_store::receivables_by_day(conn(), number)) {
      // With an order of 400 in a number of 1000, a title of 500 and an item of 100, the term is
      // 500 * 0.4 / 400 * 100 = 50. Two such titles add up to the item's 100 before discounting.
      const double term = g.amount * share / order_value * item_total;
      // A title without its original due day counts at its face value.
      value += g.date ? DiscountToSale(term, *g.date, sale, monthly_rate) : term;
    }
  }
  return value != 0 ? value : item_total;
}

// Unlike the sale and purchase values there is no fallback: without payables the reserve is 0. A
// payable without a date counts in full.
double Valor_Presente_RT(const std::string& order_key, const vb::DateTime& sale,
                         double monthly_rate) {
  const std::string number = quenda_store::order_number(conn(), order_key);
  if (number.empty()) return 0;
  double value = 0;
  for (const quenda_store::DatedAmount& p : quenda_store::reserve_payables(conn(), number))
    value += p.date ? DiscountToSale(p.amount, *p.date, sale, monthly_rate) : p.amount;
  return value;
}

double Valor_Presente_Compra(const std::string& condition, double purchase_total,
                             const vb::DateTime& base, double monthly_rate, double charges,
                             const vb::DateTime& sale) {
  double value = 0;
  if (!condition.empty()) {
    for (const quenda_store::Instalment& i : quenda_store::instalments(conn(), condition)) {
      // Charges are added before discounting: 50 percent of 1000 with charges of 2 percent gives
      // 510.
      const double amount = purchase_total * i.percent / 100.0 * (1.0 + charges / 100.0);
      const vb::DateTime due =
          vb::DateTime::from_day_number(base.date_part().day_number() + i.days);
      value += DiscountToSale(amount, due, sale, monthly_rate);
    }
  }
  // Without a condition, or when its instalments add up to nothing, the purchase counts at its
  // plain total, without charges.
  return value != 0 ? value : purchase_total;
}

void Gerar_Report_Disp_Entrega(const vb::DateTime& first, const vb::DateTime& last,
                               const std::string& branch, const sales::WorkProgress& progress) {
  const std::int64_t rows =
      quenda_store::rebuild_delivery_availability(conn(), first, last, branch);
  // The rebuild is a single call, so progress is reported once, as complete, and not at all when
  // no rows came out.
  if (progress && rows > 0) progress(static_cast<long>(rows), static_cast<long>(rows));
}

namespace {

// The row of one item, valued at the day of its sale.
quenda_store::ProfitabilityRow value_item(const quenda_store::ProfitabilityItem& it,
                                          const sales::ProfitabilityRequest& r, double& reserve) {
  quenda_store::ProfitabilityRow row;
  row.site = it.site;
  row.order_key = it.order_key;
  row.item_key = it.item_key;
  row.product = it.product;
  row.seller = it.first_seller;
  const double item_total = cut2(it.quantity * it.unit_price);
  const double order_value = cut2(it.order_value);
  const vb::DateTime& sale = it.registered;
  row.sale_pv = Valor_Presente_Venda(it.order_key, item_total, order_value, sale, r.interest_rate);

  // Stays true when no purchase matches, when the matched one fell due before the sale, or when
  // the family is costed from stock.
  bool stock_costing = true;
  if (auto match = quenda_store::purchase_match(conn(), it.product, it.order_number)) {
    const std::optional<vb::DateTime> due =
        quenda_store::earliest_purchase_payable(conn(), match->order_key);
    // Paid for before the sale: bought for stock, not for this order.
    if (!due || due->date_part().day_number() >= sale.date_part().day_number()) {
      // Filled before the family test, so a stock-costed family still records its matched purchase
      // and unit cost.
      row.purchase_item = match->item_key;
      row.purchase_order = match->order_key;
      row.unit_cost =
          vb::Currency::from_double(match->final_unit_price * (1.0 + match->ipi_rate / 100.0))
              .to_double();
      if (!quenda_store::stock_cost_family(it.family)) {
        stock_costing = false;
        const double purchase_total = cut2(row.unit_cost * it.quantity);
        // Without its original delivery day the instalments count from the sale.
        row.purchase_pv = Valor_Presente_Compra(match->payment_condition, purchase_total,
                                                match->delivery.value_or(sale), r.interest_rate,
                                                r.order_charges, sale);
      }
    }
  }
  // A purchase price of 50 with charges of 10 percent and a quantity of 2 gives 110; this value is
  // not discounted.
  if (stock_costing)
    row.purchase_pv =
        cut2(it.purchase_price * (1.0 + r.ready_delivery_charges / 100.0) * it.quantity);

  // An output for the caller, which saves it as the order's reserve; it stays 0 when the order has
  // no participant.
  reserve = 0;
  if (auto participant = quenda_store::first_participant(conn(), it.order_key)) {
    row.participant = participant->supplier;
    row.participant_share = participant->commission;
    reserve = Valor_Presente_RT(it.order_key, sale, r.interest_rate);
  }
  // Orders of one number in one site share its reserve by their values.
  if (order_value > 0 && reserve > 0) {
    // With a reserve of 100, an order of 300 and a sum of 1200 for the number, this order keeps
    // 25.
    const auto [count, sum] = quenda_store::orders_of_number(conn(), it.order_number, it.site);
    if (count > 1 && sum != order_value && sum != 0) reserve = order_value / sum * reserve;
  }
  // The item's part of the order's reserve: 100 for an order of 1000 and an item of 500 gives 50.
  // The test on order_value also guards the division.
  row.reserve = order_value > 0 ? reserve * (it.quantity * it.unit_price) / it.order_value : 0.0;
  return row;
}

}  // namespace

void Gerar_Report_Rentabilidade(const sales::ProfitabilityRequest& request,
                                const sales::WorkProgress& progress) {
  // Runs before the user check, so stale rows go away even for a user who may not rebuild the
  // table.
  quenda_store::delete_stale_profitability(conn());
  if (!sales::profitability_user(Session().UserKey)) return;

  const std::vector<quenda_store::ProfitabilityItem> items =
      quenda_store::profitability_items(conn(), request);
  const bool shown = !request.silent && progress;
  if (!items.empty() && !request.silent) Marn_Generic::BeginWork("Apurando vendas...");
  long position = 0;
  for (const quenda_store::ProfitabilityItem& it : items) {
    ++position;
    if (shown) progress(position, static_cast<long>(items.size()));
    double reserve = 0;
    const quenda_store::ProfitabilityRow row = value_item(it, request, reserve);
    // One transaction per item keeps the order's reserve and the item's row in step, and an error
    // later on leaves the finished items saved.
    Marn_Generic::TransactionScope tx(conn(), "Mod_Specific_Customer.Gerar_Report_Rentabilidade()");
    sales::write_technical_reserve(conn(), it.order_key, reserve);
    quenda_store::replace_item_row(conn(), row);
    tx.commit();
  }

  // Read only now because the split works on the rows the loop above has just written.
  const std::vector<quenda_store::SplitRow> splits = quenda_store::rows_to_split(conn(), request);
  if (!splits.empty() && !request.silent) Marn_Generic::BeginWork("Calculando rateios...");
  position = 0;
  for (const quenda_store::SplitRow& split : splits) {
    ++position;
    if (shown) progress(position, static_cast<long>(splits.size()));
    Marn_Generic::TransactionScope tx(conn(), "Mod_Specific_Customer.Gerar_Report_Rentabilidade()");
    quenda_store::split_row(conn(), split);
    tx.commit();
  }
}

namespace {

// The whole-number text of the number a text begins with ("0000001234" gives "1234").
std::string whole_number(const std::string& text) {
  // Val stops at the first character that is not part of a number, so text without a leading
  // number gives "0".
  return std::to_string(static_cast<long long>(std::trunc(vb::Val(vb::Trim(text)))));
}

// The definitive code of a disposable item and the family its product moves to (empty: kept);
// nullopt when its code is not provisional.
std::optional<std::pair<std::string, std::string>> definitive_code(
    const std::string& code, const std::string& movement_type, const std::string& number,
    long position, long count, const std::function<std::string()>& supplier) {
  const std::string upper = vb::UCase(code);
  // For number "1234.1", the second of five items gets "1234.1/2/5" after its prefix.
  const std::string tail = number + "/" + std::to_string(position) + "/" + std::to_string(count);
  if (upper.rfind("PD-", 0) == 0) {
    if (movement_type == "010072") return std::pair{"CS-" + tail, std::string("01460101")};
    if (movement_type == "010093")
      return std::pair{"PL-" + tail + supplier(), std::string("01560101")};
    if (movement_type == "010094")
      return std::pair{"CS-" + tail + supplier(), std::string("01460101")};
    // Other movement types get a definitive code too, but the empty family leaves the product
    // where it is.
    return std::pair{"PV-" + tail, std::string()};
  }
  if (upper.rfind("SERV-", 0) == 0 && code.find('.') == std::string::npos)
    return std::pair{"SV-" + tail, std::string()};
  return std::nullopt;
}

}  // namespace

void Gerar_Codigo_Barras_Itens(const std::string& order_key) {
  // Compares the first 13 characters, so a database whose name merely begins this way also
  // qualifies.
  if (vb::Left(Session().DatabaseUpper(), 13) != "QUENDA_TAVREL") return;
  const std::optional<quenda_store::OrderNumbering> order =
      quenda_store::order_numbering(conn(), order_key);
  if (!order) return;
  // "0000001234" at site "001" becomes "1234.1". Running it again gives the same number, because
  // the part after the point is cut off before the site is added.
  const std::string number = whole_number(order->number) + "." + whole_number(order->site);
  quenda_store::set_order_number(conn(), order_key, number);
  // The installation's own procedure; a database without it has nothing to run.
  try {
    db::ProcedureCall("sp_QUENDA_Pegar_Filial_Faturamento")
        .input("@vivi_docu_numb", db::ParamType::VarChar, db::Value(number), 10)
        .execute(conn());
  } catch (const db::Error& e) {
    // SQLSTATE 42883 is PostgreSQL's undefined function; any other error is passed on.
    if (e.sqlstate() != "42883") throw;
  }
  const std::string family = vb::Trim(Marn_Generic::GetSetting("PROD_DESCARTAVEL_FAL3"));
  if (family.empty()) return;
  const std::vector<quenda_store::DisposableItem> items =
      quenda_store::family_items(conn(), order_key, family);
  // Counts the whole order while position counts only the disposable family: two such items among
  // five become 1/5 and 2/5.
  const long count = quenda_store::item_count(conn(), order_key);
  long position = 0;
  for (const quenda_store::DisposableItem& item : items) {
    // Advances also for items whose code is kept, so the numbers given out can have gaps.
    ++position;
    // The supplier is looked up through a callback because only movement types "010093" and
    // "010094" put it in the code; "XX" stands in when there is none.
    const auto code =
        definitive_code(item.code, order->movement_type, number, position, count, [&] {
          const std::string s = quenda_store::preferred_supplier_code(conn(), item.product);
          return s.empty() ? std::string("XX") : s;
        });
    if (code) quenda_store::write_item_code(conn(), item, code->first, code->second);
  }
}

vb::Currency Get_Ultimo_Custo_Kardex(const std::string& product, const std::string& warehouse) {
  std::vector<std::string> types;
  // Blank parts are dropped, so "A| |B" gives A and B, and an empty setting passes an empty list
  // on.
  for (const std::string& t :
       vb::Split(Marn_Generic::GetSetting("TROSKANE_MOTY_ULT_CUSTO_KARDEX"), "|"))
    if (!vb::Trim(t).empty()) types.push_back(vb::Trim(t));
  return invoicing::console_form::last_kardex_cost(product, warehouse, types);
}

}  // namespace custom::Mod_Specific_Customer
