/*
 * Breaks the needs of the planning run down into the requirements behind them and records which
 * balance covers each one. Direct needs are handled first: their reservations are dated, sorted by
 * limit and served in memory, then inserted. Components of assembled products follow, with their
 * rows replaced by their own reservations and scaled copies of the assembled products' rows, so
 * the direct rows must already be in the table. Both passes share the cached dates of one
 * Requesters object, while balances start afresh for each need or component, and one commit closes
 * the whole.
 */
#include <algorithm>
#include <cmath>
#include <map>

#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/vb/dates.h"
#include "platform/vb/interaction.h"
#include "platform/vb/rounding.h"
#include "purchasing/production_link.h"
#include "purchasing/replenishment/Cls_Necessidade_Compra.h"
#include "purchasing/replenishment/mrp_store.h"

namespace mrp = purchasing::replenishment::mrp;

namespace {

// Quantities handed out are kept to two decimals, the further ones cut.
double cut2(double value) { return vb::truncate_to(vb::Round(value, 8), 2); }

// A date that was looked up and not found, and the date of the rows left to stock.
vb::DateTime no_date() { return vb::DateTime::from_parts(1899, 12, 30); }
// Late enough for what is left to stock to sort behind real dates, whereas a date not found sorts
// before them and is served first.
vb::DateTime stock_date() { return vb::DateTime::from_parts(2100, 1, 1); }

struct Balances {
  double physical = 0, quarantine = 0, on_order = 0, production = 0, need = 0;
  explicit Balances(const mrp::NeedRow& n)
      : physical(n.physical),
        quarantine(n.quarantine),
        on_order(n.on_order),
        production(n.production),
        need(n.need) {}

  // Hands the balances out to one requirement, in their order; the parts taken go to `out`.
  template <class Row>
  void consume(double required, Row& out) {
    // With 10 required and balances of 4 physical, 3 on order and 5 of need, the parts taken are
    // 4, 3 and 3, and 2 of need remain for the stock row. The two arrays must list the balances in
    // the same order. All five parts are written, zeros included, and a quantity beyond the five
    // balances is not recorded.
    double remaining = cut2(required);
    double* balances[] = {&physical, &quarantine, &on_order, &production, &need};
    double* taken[] = {&out.physical, &out.quarantine, &out.on_order, &out.production, &out.need};
    for (int i = 0; i < 5; ++i) {
      double take = 0;
      double& b = *balances[i];
      if (b > 0 && remaining > 0) {
        take = b >= remaining ? remaining : b;
        // Cut again after each subtraction so that binary remainders do not pass for a balance
        // above zero.
        b = cut2(b - take);
      }
      remaining = cut2(remaining - take);
      *taken[i] = take;
    }
  }
};

// What the breakdown reads once per run: the administrative lead time, the requesters' dates
// and the final requesters of production orders.
class Requesters {
 public:
  explicit Requesters(db::Connection& conn) : conn_(conn) {
    const double days =
        Marn_Generic::SqlNumberValue(db::Value(Marn_Generic::GetSetting("MRP_LEAD_TIME_ADM")), 2);
    admin_ = std::clamp(std::floor(days), 0.0, 32767.0);
  }

  mrp::Requirement requirement(const mrp::Reservation& r, const mrp::NeedRow& need,
                               bool with_lead_time) {
    mrp::Requirement q;
    q.product = r.product;
    q.direct_item = q.final_item = r.item;
    q.direct_order = q.final_order = r.order;
    q.direct_service = q.final_service = r.service_order;
    if (!r.order.empty()) {
      // The final requester of an order is looked up once per run, and later reservations of that
      // order reuse it.
      auto [it, fresh] = finals_.try_emplace(r.order);
      if (fresh) {
        purchasing::replenishment::production_link().final_dependent(r.order, it->second.first,
                                                                     it->second.second);
        // An order with no final requester stands as its own, so its planned date is used.
        if (it->second.first.empty() && it->second.second.empty()) it->second.second = r.order;
      }
      q.final_item = it->second.first;
      q.final_order = it->second.second;
    }
    q.delivery = delivery(q, r);
    // With 10 days of replenishment, 5 of production and 2 administrative, a sales item or service
    // order gets 12 days, a production order that ends in a sales item 17, and one that does not
    // 15.
    const double repl = need.lead_time, prod = need.production_lead_time;
    double lead = 0;  // a reservation of no known origin has no lead time
    if (!r.item.empty() || !r.service_order.empty())
      lead = repl + admin_;
    else if (!r.order.empty())
      lead = q.final_item.empty() ? repl + prod : repl + prod + admin_;
    q.limit = vb::DateAdd("d", -lead, q.delivery);
    // The limit above keeps the lead time even when the stored figure is zero.
    q.lead_time = with_lead_time ? lead : 0;
    q.required = vb::truncate_to(r.quantity, 3);
    return q;
  }

 private:
  vb::DateTime delivery(const mrp::Requirement& q, const mrp::Reservation& r) {
    // The final sales item decides the date before the final order does. A service order uses its
    // forecast, or else its registration date.
    if (!q.final_item.empty()) return cached(items_, q.final_item, &mrp::item_delivery);
    if (!q.final_order.empty()) return cached(orders_, q.final_order, &mrp::order_planned);
    if (!r.service_order.empty())
      return r.service_forecast.value_or(r.service_registered.value_or(no_date()));
    return vb::DateTime::from_parts(1900, 1, 1);
  }
  template <class Read>
  vb::DateTime cached(std::map<std::string, vb::DateTime>& cache, const std::string& key,
                      Read read) {
    // A date that was not found is cached as well, so the same key is not read twice.
    auto [it, fresh] = cache.try_emplace(key);
    if (fresh) it->second = read(conn_, key).value_or(no_date());
    return it->second;
  }

  db::Connection& conn_;
  double admin_ = 0;
  std::map<std::string, std::pair<std::string, std::string>> finals_;
  // Items and orders have separate maps, so equal keys of the two kinds cannot share a date.
  std::map<std::string, vb::DateTime> items_, orders_;
};

mrp::Requirement stock_row(const mrp::NeedRow& n, double left, bool with_lead_time) {
  mrp::Requirement s;
  s.product = n.product;
  s.lead_time = with_lead_time ? n.lead_time : 0;
  s.production_lead_time = with_lead_time ? n.production_lead_time : 0;
  s.delivery = s.limit = stock_date();
  s.need = left;
  return s;
}

void report(const purchasing::replenishment::NeedProgress& p, int row, int count) {
  if (p.stage)
    p.stage("Desdobrando registro de necessidade " + std::to_string(row) + " de " +
            std::to_string(count));
  // The maximum is one above the count, so the last row does not yet fill the bar.
  if (p.position) p.position(row, count + 1);
}

}  // namespace

void Cls_Necessidade_Compra::Processar_MRP_1(
    const purchasing::replenishment::NeedProgress& progress) {
  vb::BusyPointer busy;
  if (progress.stage) progress.stage("Preparando informações analíticas (MRP1)...");
  db::Connection& conn = Session().Connection();
  Marn_Generic::TransactionScope tx("Cls_Necessidade_Compra.Processar_MRP_1()");
  Requesters requesters(conn);
  mrp::prepare(conn);

  // Direct requirements: every reservation behind each need, walked in memory.
  const std::vector<mrp::NeedRow> needs = mrp::positive_needs(conn);
  std::vector<std::string> products;
  for (const mrp::NeedRow& n : needs) products.push_back(n.product);
  const std::string warehouse = needs.empty() ? std::string() : needs.front().warehouse;
  std::multimap<std::string, mrp::Reservation> by_product;
  if (!needs.empty())
    for (mrp::Reservation& r : mrp::reservations(conn, warehouse, products))
      by_product.emplace(r.product, std::move(r));
  std::vector<mrp::Requirement> rows;
  int position = 0;
  for (const mrp::NeedRow& n : needs) {
    report(progress, ++position, static_cast<int>(needs.size()));
    const std::size_t first = rows.size();
    auto [from, to] = by_product.equal_range(n.product);
    for (auto it = from; it != to; ++it)
      rows.push_back(requesters.requirement(it->second, n, true));
    // Sorts indexes and not the rows, which stay in reservation order for the insert while the
    // balances go to the earliest limit first. Limits of 10, 3 and 10 May are served second,
    // first, third; equal limits keep their order.
    std::vector<std::size_t> order(rows.size() - first);
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = first + i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return rows[a].limit < rows[b].limit; });
    Balances balances(n);
    for (std::size_t i : order) balances.consume(rows[i].required, rows[i]);
    if (balances.need > 0) rows.push_back(stock_row(n, balances.need, true));
  }
  mrp::insert(conn, rows);

  // Indirect requirements: each component gets its own reservations again and a scaled copy
  // of the rows of every assembled product that requires it, walked together.
  const std::vector<mrp::IndirectPath> paths = mrp::indirect_paths(conn);
  // Paths of one component must be adjacent: the inner loop takes them as a group, and a second
  // group would delete and rebuild the component's rows.
  for (std::size_t i = 0; i < paths.size();) {
    const mrp::NeedRow& component = paths[i].component;
    std::size_t end = i;
    while (end < paths.size() && paths[end].component.product == component.product) ++end;
    report(progress, static_cast<int>(end), static_cast<int>(paths.size()));
    // The steps depend on their order: old rows go before the new ones are inserted, and the
    // component's own rows and the copies must be in the table before the walk reads them back to
    // share out the balances.
    mrp::delete_product(conn, component.product);
    std::vector<mrp::Requirement> own;
    // Without a warehouse from the direct needs, the component's own is used.
    const std::string where = warehouse.empty() ? component.warehouse : warehouse;
    for (const mrp::Reservation& r : mrp::reservations(conn, where, {component.product}))
      own.push_back(requesters.requirement(r, component, false));
    mrp::insert(conn, own);
    for (std::size_t p = i; p < end; ++p)
      mrp::copy_indirect(conn, component.product, paths[p].assembled, paths[p].multiplier);
    std::vector<mrp::WalkRow> walk = mrp::walk_rows(conn, component.product);
    Balances balances(component);
    for (mrp::WalkRow& w : walk) balances.consume(w.required, w);
    mrp::write_consumptions(conn, walk);
    if (balances.need > 0) mrp::insert(conn, {stock_row(component, balances.need, false)});
    i = end;
  }
  tx.commit();
}
