/*
 * Gives a lookup field one callback for both ways of naming a customer: the search yields a key, a
 * typed code is turned into one, and either is then checked against the Customer table.
 */
#include "sales/screens/customer_prices/customer_lookup.h"

#include "core/data/marn_generic_data.h"
#include "core/session/session_context.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "platform/ui/lookup_field.h"
#include "platform/vb/strings.h"

namespace sales::customer_prices {

std::string customer_key_of(const std::string& code) {
  return Session().CompanyCode + vb::Trim(code);
}

void attach_customer_lookup(ui::LookupField& field) {
  field.Search = [&field](std::string& key, bool& found, int mode) {
    if (mode == ui::kLookupSearch) {
      Cls_Search_Customer search;
      // A cancelled search leaves the key, the found flag and the field as they were.
      if (!search.ShowSearch(false)) return;
      key = vb::Trim(search.CustomerKey());
    } else {
      key = customer_key_of(field.Code());
    }
    auto column = [&key](const char* name) {
      return vb::Trim(
          Marn_Generic::LookupValue(name, "Customer", "cust_pkey", db::Value(key)).text_or_empty());
    };
    const std::string code = key.empty() ? std::string() : column("cust_code");
    if (mode == ui::kLookupSearch && !code.empty()) field.SetCode(code);
    field.SetDescription(code.empty() ? std::string() : column("cust_alia"));
    // A customer without a short name also counts as not found and loses its key.
    found = !field.Description().empty();
    if (!found) key.clear();
  };
}

}  // namespace sales::customer_prices
