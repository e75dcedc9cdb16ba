/*
 * Turns a product line into a full grid row, each cell carrying a value and the text shown for it,
 * and keeps formatted amounts and rates for reuse. item_row blanks all columns before it fills the
 * ones it knows, and its callers can then overwrite cells through set_cell.
 */
#include "invoicing/screens/manual_document/item_rows.h"

#include "invoicing/manual_document/manual_document_ui.h"

namespace invoicing::manual {

void set_cell(ItemRow& row, int column, vb::Variant value, std::string caption) {
  row.cells[column] = {std::move(value), std::move(caption)};
}

// try_emplace adds an entry only for a new figure, which is then filled once. The returned
// reference stays valid while the cache lives, since adding to a std::map moves no entry.
const CaptionCache::Amount& CaptionCache::money(double v) {
  const auto [it, added] = money_.try_emplace(v);
  if (added) {
    it->second.value = vb::Currency::from_double(v);
    it->second.caption = currency(it->second.value);
  }
  return it->second;
}

const std::string& CaptionCache::rate(double v) {
  const auto [it, added] = rate_.try_emplace(v);
  if (added) it->second = rate_text(v);
  return it->second;
}

ItemRow item_row(const ItemLine& line) {
  ItemRow row;
  for (int c = 0; c < kItemColumns; ++c) set_cell(row, c, std::string(), "");
  const vb::Currency total = vb::Currency::from_double(line.quantity * line.unit_price);
  set_cell(row, kCodigo, line.code, line.code);
  set_cell(row, kProduto, line.description, line.description);
  set_cell(row, kUN, line.unit, line.unit);
  set_cell(row, kQtde, line.quantity, vb::Format(line.quantity, "###,###,##0.0000"));
  set_cell(row, kUnitario, line.unit_price, vb::Format(line.unit_price, "###,###,##0.0000######"));
  set_cell(row, kDesc, 0.0, "0 %");
  set_cell(row, kTotal, total, currency(total));
  set_cell(row, kCFOP, line.cfop, line.cfop);
  set_cell(row, kNCM, line.ncm, line.ncm);
  set_cell(row, kSomaNota, 1, "SIM");
  // Yes is stored as 1 and no as 2, so a test for zero would not find a row that leaves stock
  // alone.
  set_cell(row, kMovEstoque, line.moves_stock ? 1 : 2, line.moves_stock ? "SIM" : "NÃO");
  set_cell(row, kListPrice, line.list_price, "");
  set_cell(row, kProdPkey, line.product, line.product);
  set_cell(row, kStockFactor, 1, "1");
  set_cell(row, kRemessaKey, line.remittance_item, line.remittance_item);
  set_cell(row, kPendingReturn, line.pending, "");
  return row;
}

}  // namespace invoicing::manual
