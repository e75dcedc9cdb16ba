// A whole item row as the writers of the manual document's list build it from a product line:
// the cells every writer fills, shown in the grid's formats.
#pragma once

#include <map>
#include <string>

#include "invoicing/screens/manual_document/frmManual_Document.h"

namespace invoicing::manual {

struct ItemLine {
  std::string product, code, description, unit, ncm, cfop;
  double quantity = 0, unit_price = 0, list_price = 0;
  bool moves_stock = false;
  std::string remittance_item;  // the remittance item the row returns
  double pending = 0;           // the row's pending return balance (0: none)
};

ItemRow item_row(const ItemLine& line);

// The shown texts of amounts and rates, each formatted once over a fill of many rows (the
// values of a document's items repeat: zeros, the same rates).
class CaptionCache {
 public:
  struct Amount {
    vb::Currency value;
    std::string caption;
  };
  // The amount of a figure as money, with its shown text.
  const Amount& money(double v);
  const std::string& rate(double v);

 private:
  std::map<double, Amount> money_;
  std::map<double, std::string> rate_;
};
// Sets one cell's value and its shown text.
void set_cell(ItemRow& row, int column, vb::Variant value, std::string caption);

}  // namespace invoicing::manual
