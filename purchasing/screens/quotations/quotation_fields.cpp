/*
 * Resolves a supplier, picked in the search or typed as a code, into its key, code and
 * description, and reports it as found only when there is a description to show.
 */
#include "purchasing/screens/quotations/quotation_fields.h"

#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Distributor.h"
#include "platform/ui/lookup_field.h"
#include "purchasing/quotations/quotation_store.h"

namespace purchasing::quotations {

void resolve_supplier(ui::LookupField& field, std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    Cls_Search_Distributor search;
    // A cancelled search leaves the key, the found flag and the field as they were.
    if (!search.ShowSearch() || search.DistributorKey().empty()) return;
    key = search.DistributorKey();
  } else {
    // With a width of 6, a typed "42" becomes "000042", and the company's code goes in front to
    // make the key.
    field.SetCode(Voq_Proc::ZeroFill(field.Code(), field.CodeWidth()));
    key = Session().CompanyCode + field.Code();
  }
  const auto s = store::supplier(Session().Connection(), key);
  if (mode == ui::kLookupSearch) field.SetCode(s ? s->code : std::string());
  // An unknown key empties the description, so no earlier supplier's text remains.
  field.SetDescription(s ? s->description : std::string());
  found = !field.Description().empty();
}

}  // namespace purchasing::quotations
