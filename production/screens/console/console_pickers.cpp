/*
 * Turns what the user typed or chose in a picker into a key, a code and a description. In look-up
 * mode a search dialog gives the key and the code is read from it; otherwise the typed code gives
 * the key. Both ways then read the description by key, and that last read decides whether the
 * entry counts as found.
 */
#include "production/screens/console/console_pickers.h"

#include "core/data/marn_generic_data.h"
#include "forms/screens/search/Cls_Search.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/vb/strings.h"

namespace production::console {

namespace {

std::string looked_up(const char* field, const char* table, const char* key_field,
                      const std::string& key) {
  return vb::Trim(Marn_Generic::LookupValue(field, table, key_field, key).text_or_empty());
}

}  // namespace

void product_search(ui::PersistCombo& field, std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    Cls_Search holder;
    Cls_Search_Product& search = holder.Of<Cls_Search_Product>();
    search.Field = "prod_desc";
    search.ReturnField = "prod_pkey";
    // A cancelled search returns before anything is written, so key, field and found keep what the
    // caller passed in.
    if (!search.ShowSearch(false, false, false, false) || search.ProductKey().empty()) return;
    key = search.ProductKey();
    field.SetCode(looked_up("prod_bar__code", "product", "prod_pkey", key));
  } else {
    // An unknown code empties the key, which also drops an earlier choice.
    key = looked_up("prod_pkey", "product", "prod_bar__code", vb::Trim(field.Code()));
  }
  const std::string desc = looked_up("prod_desc", "product", "prod_pkey", key);
  field.SetDescription(desc);
  found = !key.empty() && !desc.empty();
}

void register_search(const RegisterPicker& r, ui::PersistCombo& field, std::string& key,
                     bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    Cls_Search_Generic search;
    search.Table = r.table;
    search.SearchField = r.shown;
    search.ReturnField = r.key;
    if (!search.ShowSearch(r.caption, true) || search.GenericPkey().empty()) return;
    key = search.GenericPkey();
    field.SetCode(looked_up(r.code, r.table, r.key, key));
  } else {
    key = looked_up(r.key, r.table, r.code, vb::Trim(field.Code()));
  }
  const std::string desc = looked_up(r.shown, r.table, r.key, key);
  field.SetDescription(desc);
  // A key whose register has a blank description is reported as not found.
  found = !key.empty() && !desc.empty();
}

}  // namespace production::console
