/*
 * Turns a name search or a typed code into a carrier key, then reads the carrier's name for the
 * field. Both functions build the key as company code plus zero-filled code, and report `found` by
 * whether the field ends up with a name.
 */
#include "registers/screens/carrier/carrier_lookup.h"

#include "core/data/marn_generic_data.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "forms/screens/search/generic_search.h"
#include "platform/ui/lookup_field.h"
#include "platform/vb/strings.h"
#include "registers/carrier/carrier_store.h"

namespace registers {

void search_carrier(ui::CodeDescription& field, std::string& key, bool& found, int mode) {
  const std::string company = Session().CompanyCode;
  if (mode == ui::kLookupSearch) {
    Cls_Search_Generic search;
    search.Table = "Carrier";
    search.SearchField = "carr_desc";
    search.ReturnField = "carr_pkey";
    if (!search.ShowSearch("", false) || search.GenericPkey().empty()) return;
    key = search.GenericPkey();
    // The key starts with the company code, which the field must not show: with company "01" and
    // key "010007", reading starts at position 3 and gives "0007".
    field.SetCode(vb::Mid(key, static_cast<long>(company.size()) + 1));
  } else if (mode == ui::kLookupCode) {
    field.SetCode(Voq_Proc::ZeroFill(field.Code(), field.CodeWidth()));
    key = company + field.Code();
  } else {
    return;
  }
  field.SetDescription(
      Marn_Generic::LookupValue("carr_desc", "Carrier", "carr_pkey", key).text_or_empty());
  found = !field.Description().empty();
}

void search_card_carrier(ui::CodeDescription& field, std::string& key, bool& found, bool by_code) {
  db::Connection& conn = Session().Connection();
  std::string chosen;
  if (by_code) {
    field.SetCode(Voq_Proc::ZeroFill(field.Code(), field.CodeWidth()));
    chosen = Session().CompanyCode + field.Code();
  } else {
    forms::search::GenericSearch search;
    search.table = "carrier";
    search.search_field = "carr_desc";
    search.return_field = "carr_pkey";
    chosen = forms::search::show(search);
  }
  // A search that returns no key leaves field and key as they were, so `found` then reflects the
  // name already in the field.
  if (!chosen.empty()) {
    const auto carrier = carrier_by_key(conn, chosen);
    if (!by_code) field.SetCode(carrier ? carrier->code : std::string());
    field.SetDescription(carrier ? carrier->description : std::string());
    key = chosen;
  }
  found = !field.Description().empty();
}

}  // namespace registers
