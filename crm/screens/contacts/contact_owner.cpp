/*
 * Resolves the owner of a contact for both contact windows and opens the owner's register card. In
 * code mode a typed code is padded, prefixed with the session's company code and looked up in the
 * store; in search mode the key comes from the search window that suits the table. Either way the
 * store's code and name fill the field, and the name decides whether the owner counts as found.
 */
#include "crm/screens/contacts/contact_owner.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "crm/contacts/contact_store.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "forms/screens/search/Cls_Search_Distributor.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"
#include "registers/screens/customer/frmCustomer.h"
#include "registers/screens/supplier/frmDistributor.h"

namespace crm {
namespace {

// An empty result means nothing was picked; a table that is neither customer nor supplier gets the
// carrier search.
std::string picked_owner(const std::string& table) {
  if (table == kContactCustomer) {
    Cls_Search_Customer s;
    s.ShowSearch(false);
    return s.CustomerKey();
  }
  if (table == kContactSupplier) {
    Cls_Search_Distributor s;
    s.ShowSearch();
    return s.DistributorKey();
  }
  Cls_Search_Generic s;
  s.Table = "carrier";
  s.SearchField = "carr_desc";
  s.ReturnField = "carr_pkey";
  return s.ShowSearch("", false) ? s.GenericPkey() : std::string();
}

template <class Card>
void show_card(const std::string& key) {
  // Dropping an instance left from before makes get and Load start from a fresh card.
  Forms().unload<Card>();
  Card& card = Forms().get<Card>();
  card.Load();
  card.VoqLoad(key);
  card.ShowModal();
  Forms().unload<Card>();
}

}  // namespace

void search_owner(ui::CodeDescription& field, const ContactStore& store, const std::string& table,
                  int width, std::string& key, bool& found, int mode) {
  if (width <= 0) {
    found = !field.Description().empty();
    return;
  }
  if (mode != ui::kLookupSearch) {
    // With width 6, "123" becomes "000123" and the key is the company code followed by "000123".
    const std::string code = Voq_Proc::ZeroFill(vb::Trim(field.Code()), width);
    field.SetCode(code);
    key = Session().CompanyCode + code;
    const auto o = store.owner(table, key);
    field.SetDescription(o ? o->second : std::string());
  } else if (const std::string chosen = picked_owner(table); !chosen.empty()) {
    const auto o = store.owner(table, chosen);
    field.SetCode(o ? o->first : std::string());
    field.SetDescription(o ? o->second : std::string());
    key = chosen;
  }
  found = !field.Description().empty();
}

void show_customer_card(const std::string& cust_pkey) {
  show_card<registers::frmCustomer>(cust_pkey);
}

void show_supplier_card(const std::string& dist_pkey) {
  show_card<registers::frmDistributor>(dist_pkey);
}

}  // namespace crm
