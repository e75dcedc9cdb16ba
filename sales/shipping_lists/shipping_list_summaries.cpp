#include "sales/shipping_lists/shipping_list_summaries.h"

#include <unordered_map>

#include "platform/vb/rounding.h"

namespace sales::shipping {
namespace {

vb::Currency cut2(vb::Currency v) { return vb::truncate_to(v, 2); }
vb::Currency add(vb::Currency row, vb::Currency line) { return cut2(row) + cut2(line); }
// What a first line's cell text holds.
vb::Currency shown2(vb::Currency v) { return vb::round_half_away(v, 2); }
vb::Currency shown3(vb::Currency v) { return vb::round_half_away(v, 3); }

// The row of `key` in `rows`, appended by `make` when the key is new; true when it was new.
template <class Row, class Make>
bool row_of(std::vector<Row>& rows, std::unordered_map<std::string, std::size_t>& index,
            const std::string& key, Row*& row, Make make) {
  auto [it, added] = index.try_emplace(key, rows.size());
  if (added) rows.push_back(make());
  row = &rows[it->second];
  return added;
}

}  // namespace

Summaries summarize(const std::vector<SummaryLine>& marked) {
  Summaries s;
  std::unordered_map<std::string, std::size_t> products, orders, units;
  products.reserve(marked.size());
  for (const SummaryLine& l : marked) {
    ProductSummary* p = nullptr;
    if (!row_of(s.products, products, l.prod_pkey, p, [&] {
          return ProductSummary{l.prod_pkey,        l.description, l.unit,
                                shown2(l.quantity), shown3(l.net), shown3(l.gross)};
        })) {
      p->quantity = add(p->quantity, l.quantity);
      p->net = add(p->net, l.net);
      p->gross = add(p->gross, l.gross);
    }
    OrderWeights* o = nullptr;
    if (!row_of(s.orders, orders, l.vivi_pkey, o, [&] {
          return OrderWeights{l.vivi_pkey, l.order_number, shown3(l.net), shown3(l.gross)};
        })) {
      o->net = add(o->net, l.net);
      o->gross = add(o->gross, l.gross);
    }
    UnitQuantity* u = nullptr;
    if (!row_of(s.units, units, l.unit, u, [&] {
          return UnitQuantity{l.unit, shown2(l.quantity)};
        })) {
      u->quantity = add(u->quantity, l.quantity);
    }
  }
  for (const ProductSummary& p : s.products) {
    s.total_net += cut2(p.net);
    s.total_gross += cut2(p.gross);
  }
  return s;
}

}  // namespace sales::shipping
