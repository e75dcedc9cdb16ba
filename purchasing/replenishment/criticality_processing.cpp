/*
 * Turns pending orders and the stock reservations of their products into dated lines, stores them
 * under a fresh tag and returns that tag. The run gathers the products first and reads their
 * reservations in one go, then walks the orders in memory. Dates of consuming production orders
 * come from a walk over their dependencies whose results are kept for the whole run. Clearing,
 * inserting and ranking share one transaction, and ranking comes last because it works on the
 * lines just inserted.
 */
#include "purchasing/replenishment/criticality_processing.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/vb/dates.h"
#include "platform/vb/interaction.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "purchasing/replenishment/criticality_store.h"

namespace purchasing::replenishment::criticality {

namespace {

vb::DateTime far_date() { return vb::DateTime::from_parts(2100, 1, 1); }

// Rounding to 8 decimals first removes binary noise, so 2.9999999999 counts as 3 and is not cut to
// 2.99, while 2.999 is still cut to 2.99.
double cut2(double value) { return vb::truncate_to(vb::Round(value, 8), 2); }

// The pair of a code: "*ABC" and "ABC".
std::string pair_code(const std::string& code) {
  if (!code.empty() && code.front() == '*') return code.substr(1);
  return "*" + code;
}

// The earliest delivery a production order serves, through the orders that depend on it; an
// order met again on its own chain adds nothing.
class Deliveries {
 public:
  explicit Deliveries(db::Connection& conn) : conn_(conn) {}
  vb::DateTime of(const std::string& order) {
    std::set<std::string> visiting;
    return walk(vb::LCase(order), order, visiting);
  }

 private:
  vb::DateTime walk(const std::string& folded, const std::string& order,
                    std::set<std::string>& visiting) {
    // The cache is asked before the visited set, so an order reached by two branches of one walk
    // gives its known date the second time; only an order still being walked falls through to the
    // far date, which cannot lower a minimum.
    if (auto it = cache_.find(folded); it != cache_.end()) return it->second;
    if (!visiting.insert(folded).second) return far_date();
    vb::DateTime earliest = far_date();
    for (const Dependency& d : dependencies(conn_, order)) {
      vb::DateTime date = far_date();
      // A sales item without a delivery date counts as far away, and it wins over a dependent
      // order named in the same row.
      if (d.item)
        date = d.delivery ? d.delivery->date_part() : far_date();
      else if (!d.dependent_order.empty())
        date = walk(vb::LCase(d.dependent_order), d.dependent_order, visiting);
      else
        continue;
      earliest = std::min(earliest, date);
    }
    cache_[folded] = earliest;
    return earliest;
  }

  db::Connection& conn_;
  std::map<std::string, vb::DateTime> cache_;
};

void report(const NeedProgress& p, const std::string& text, int value, int max) {
  if (p.stage) p.stage(text);
  if (p.position) p.position(value, max);
}

}  // namespace

int admin_lead_time() {
  // Part days are dropped and a negative setting becomes zero: 2.75 gives 2 and -1 gives 0.
  const double days =
      Marn_Generic::SqlNumberValue(db::Value(Marn_Generic::GetSetting("MRP_LEAD_TIME_ADM")), 2);
  return static_cast<int>(std::clamp(std::floor(days), 0.0, 32767.0));
}

std::string process(const RunOptions& o, const NeedProgress& progress) {
  vb::BusyPointer busy;
  db::Connection& conn = Session().Connection();
  const vb::DateTime today = Marn_Generic::GetServerDate().date_part();
  Marn_Generic::TransactionScope tx(conn, "frmCriticidade_Reposicao.Processar_Criticidade()");
  clear(conn, o.previous_tag);
  const std::string tag = core::text_of(conn.open("SELECT NEWID()::text AS tag"), "tag");
  const std::vector<PendingOrder> orders =
      o.purchases ? pending_purchases(conn) : pending_production(conn, o.order_type);

  // The pairs of the orders' products, and every reservation of them in one read.
  std::map<std::string, std::string> pairs;  // product -> its pair's product
  std::vector<std::string> products;
  for (const PendingOrder& d : orders) {
    products.push_back(d.product);
    // A pair that was not found is stored as an empty string too, so each product's pair is looked
    // up once however many orders it has.
    if (!o.consolidate || pairs.count(d.product)) continue;
    const std::string pair = product_of_code(conn, pair_code(d.code));
    pairs[d.product] = pair;
    if (!pair.empty()) products.push_back(pair);
  }
  const auto reserved = reservations(conn, products);
  Deliveries deliveries(conn);

  std::vector<Line> lines;
  const int count = static_cast<int>(orders.size());
  for (int i = 0; i < count; ++i) {
    const PendingOrder& d = orders[i];
    report(progress,
           "Processando documento " + std::to_string(i + 1) + " de " + std::to_string(count), i + 1,
           count);
    const std::string pair = o.consolidate ? pairs[d.product] : std::string();
    Line base;
    base.product = d.product;
    base.order = d.order;
    base.purchase = d.purchase;
    base.purchase_item = d.purchase_item;
    base.pair = pair;
    base.total = vb::truncate_to(d.pending, 3);
    base.own_lead_time = d.lead_time;
    // Starts again from the full pending quantity for each order: two orders of one product are
    // both set against all its reservations.
    double remaining = d.pending;
    for (const std::string& product : {d.product, pair}) {
      if (product.empty()) continue;
      auto [from, to] = reserved.equal_range(product);
      for (auto it = from; it != to; ++it) {
        const Reservation& r = it->second;
        Line line = base;
        if (!r.item.empty()) {
          line.delivery = r.item_delivery ? r.item_delivery->date_part() : far_date();
          line.lead_time = o.admin_lead_time;
        } else if (!r.line.empty()) {
          // The consuming order's own product must still be made after this order is received, so
          // its lead time is added to the administrative one.
          line.delivery = r.consuming_order.empty() ? far_date() : deliveries.of(r.consuming_order);
          line.lead_time = r.consuming_lead_time + o.admin_lead_time;
        } else if (!r.service_item.empty()) {
          line.delivery = far_date();
          line.lead_time = o.admin_lead_time;
        } else {
          // A reservation no document made waits for nothing: it is left to the stock line.
          continue;
        }
        line.reservation = r.key;
        line.critical = vb::truncate_to(r.quantity, 3);
        // The two lead times are taken off in turn: a delivery on 30 June with 7 days after the
        // order gives a limit of 23 June, and 10 days of the product's own lead time give a start
        // of 13 June. The deadline counts days from today to the delivery, negative once it has
        // passed.
        line.limit = vb::DateAdd("d", -line.lead_time, line.delivery);
        line.deadline = static_cast<int>(line.delivery.day_number() - today.day_number());
        line.start = vb::DateAdd("d", -line.own_lead_time, line.limit);
        lines.push_back(line);
        remaining -= cut2(r.quantity);
      }
    }
    // With 100 pending and reservations of 30 and 45.50, the stock line gets 24.5. Reservations
    // above the pending quantity leave no stock line, yet keep their own lines in full.
    if (remaining > 0) {
      Line stock = base;
      stock.critical = vb::truncate_to(remaining, 3);
      stock.delivery = stock.limit = far_date();
      // Far above the day count to the year 2100, so a stock line ranks behind even a reservation
      // without a date.
      stock.deadline = 999999;
      stock.start = vb::DateAdd("d", -stock.own_lead_time, far_date());
      lines.push_back(stock);
    }
  }
  insert(conn, tag, lines);
  report(progress, "Calculando prioridade por grupo de produto", count, count);
  rank(conn, tag);
  tx.commit();
  return tag;
}

}  // namespace purchasing::replenishment::criticality
