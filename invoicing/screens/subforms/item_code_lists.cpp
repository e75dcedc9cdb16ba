/*
 * Builds combo entries that carry their code at the far end and gets the code back by cutting the
 * last ten characters; filling, selecting and reading must agree on that layout. The two pickers
 * set up a search, show it and return the key it holds.
 */
#include "invoicing/screens/subforms/item_code_lists.h"

#include "core/data/marn_generic_sql.h"
#include "forms/screens/search/Cls_Search.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/vb/strings.h"

namespace invoicing::subforms::item {

void fill_code_list(ui::ComboBox& list, const std::vector<CodeEntry>& codes, int blanks) {
  list.Clear();
  list.AddItem("");
  list.SetListIndex(0);
  // Code "01" with 200 blanks ends in eight blanks and "01", so cutting ten characters and
  // trimming gives "01". A code longer than ten characters would come back shortened.
  for (const CodeEntry& c : codes)
    list.AddItem(c.code + " - " + c.description + std::string(static_cast<size_t>(blanks), ' ') +
                 c.code);
}

void Selecionar_Combo(ui::ComboBox& list, const std::string& code) {
  if (list.ListCount() == 0) return;
  // Selecting the empty entry first makes it the result when no code matches.
  list.SetListIndex(0);
  for (int i = 0; i < list.ListCount(); ++i) {
    if (vb::Trim(vb::Right(list.List(i), 10)) == code) {
      list.SetListIndex(i);
      return;
    }
  }
}

std::string code_of(const ui::ComboBox& list) { return vb::Trim(vb::Right(list.Text(), 10)); }

std::string pick_code(const char* table, const char* search_field, const char* return_field,
                      const char* caption) {
  Cls_Search search;
  search.Generic.Table = table;
  search.Generic.SearchField = search_field;
  search.Generic.ReturnField = return_field;
  search.Generic.ShowSearch(caption, true);
  return search.Generic.GenericPkey();
}

std::string pick_item_product() {
  Cls_Search search;
  Cls_Search_Product& product = search.Of<Cls_Search_Product>();
  product.Field = "prod_desc";
  product.ReturnField = "prod_pkey";
  product.SetFilterDefault(true, true, true, true, true, false, true);
  product.SetFilterEnabled(true, true, true, true, true, false, true);
  product.AditionalWhereClause.clear();
  product.ShowSearch(false, false, true, true);
  return product.ProductKey();
}

vb::Currency number2(const db::Value& value) {
  // Number text that cannot be parsed gives zero, so callers get no sign of a failed reading.
  return vb::Currency::parse(Marn_Generic::SqlNumber(value, 2)).value_or(vb::Currency());
}

vb::Currency number2(const ui::NumericEdit& field) { return number2(db::Value(field.Value())); }

}  // namespace invoicing::subforms::item
