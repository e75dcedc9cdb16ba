#include "invoicing/console/console_commands_notes.h"

#include <algorithm>

#include "core/session/session_context.h"

namespace invoicing::console {

ManualDocumentHooks& manual_document_hooks() { return Session().State<ManualDocumentHooks>(); }

ManualDocumentPrefill prepare_return(const RemittanceNote& note, const std::string& moviment_type,
                                     const std::vector<std::string>& chosen) {
  ManualDocumentPrefill p;
  p.supplier = !note.supplier.empty();
  p.recipient_code =
      (p.supplier ? note.supplier : note.customer)
          .substr(std::min<std::size_t>(2, (p.supplier ? note.supplier : note.customer).size()));
  p.customer = note.customer;
  p.moviment_type = moviment_type;
  p.series = note.series;
  // "Mov Estoque" follows the remittance's own movement type.
  p.moves_stock = note.moves_stock;
  p.lock_header = true;
  p.remittance_warehouse = true;
  for (const PendingItem& i : pending_items(note.key, chosen)) {
    p.lines.push_back({i.product, i.bar_code, i.description, i.unit, i.ncm, i.pending, i.unit_price,
                       i.list_price, i.item, i.pending});
  }
  return p;
}

ManualDocumentPrefill prepare_referenced(const ReferencedChoice& choice,
                                         const std::vector<MarkedItem>& items) {
  ManualDocumentPrefill p;
  p.customer = choice.customer;
  p.recipient_code = choice.customer.substr(std::min<std::size_t>(2, choice.customer.size()));
  p.moviment_type = choice.moviment_type;
  p.series = choice.series;
  p.moves_stock = moves_stock(choice.moviment_type);
  p.recalculate_totals = true;
  for (const MarkedItem& m : items) {
    double quantity = m.quantity;
    // A product marked again joins its earlier line, which moves to the end.
    const auto earlier = std::find_if(p.lines.begin(), p.lines.end(),
                                      [&](const PrefillLine& l) { return l.product == m.product; });
    if (earlier != p.lines.end()) {
      quantity += earlier->quantity;
      p.lines.erase(earlier);
    }
    const ProductPrices prices = product_prices(m.product, choice.price_source);
    p.lines.push_back({m.product,
                       m.bar_code,
                       m.description,
                       m.unit,
                       m.ncm,
                       quantity,
                       prices.price,
                       prices.list_price,
                       {},
                       0});
  }
  return p;
}

}  // namespace invoicing::console
