// The items of a consignment (movement 0072): priced at their products' purchase cost, which
// the user may not change, and held as negative lines (quantity and total), shown without the
// sign when a line is copied back into the entry for a change.
#include <string>

#include "custom/quenda/quenda_order_store.h"
#include "custom/screens/quenda/frmPedVenda_Quenda.h"
#include "platform/vb/format.h"
#include "sales/screens/order_entry/order_entry_cells.h"

namespace custom {

using namespace sales::order_entry::cells;

namespace {
constexpr const char* kConsignment = "0072";
}  // namespace

bool frmPedVenda_Quenda::consignment() const { return movement_code() == kConsignment; }

bool frmPedVenda_Quenda::negative_lines() const {
  if (consignment()) return true;
  // The reversal product is the one item the entry lets in with a negative quantity.
  for (const ui::ReportRecord* r : item_rows_in_order())
    if (number(*r, sales::item_col::Qtde) < 0 && text(*r, sales::item_col::Codigo) != "ESTORNO")
      return false;
  return true;
}

std::optional<double> frmPedVenda_Quenda::installation_entry_list_price(
    const std::string& product_key) {
  // The price field is locked while the document is a consignment, and only then.
  txtProd_SellPrice.SetLocked(consignment());
  if (!consignment()) return std::nullopt;
  return quenda::store::purchase_cost(product_key);
}

void frmPedVenda_Quenda::installation_item_line(sales::ItemLine& line) {
  if (!consignment() || line.qty <= 0) return;
  line.qty = -line.qty;
  line.total = -line.total;
}

void frmPedVenda_Quenda::installation_line_to_entry(const ui::ReportRecord& r) {
  const double qty = number(r, sales::item_col::Qtde);
  if (consignment() && qty < 0) txtQty.SetText(vb::Format(-qty, "General Number"));
}

}  // namespace custom
