/*
 * Gives the requisition windows shared behaviour for choosing a product, switching between product
 * and free text, and linking a project. The functions keep no state: results go into the controls
 * and the reference arguments of the caller. Product lookups and project names come from
 * requisition_store over the session's connection.
 */
#include "purchasing/screens/requisitions/product_field.h"

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "forms/screens/search/frmSearch_Projeto.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"
#include "purchasing/requisitions/requisition_store.h"

namespace purchasing {

void resolve_product(ui::LookupField& field, std::string& key, bool& found, int mode,
                     bool exclude_disposable) {
  namespace rs = requisition_store;
  try {
    db::Connection& conn = Session().Connection();
    if (mode == ui::kLookupSearch) {
      Cls_Search_Product search;
      search.SetFilterDefault(true, true, true, true, true, true, true);
      search.SetFilterEnabled(true, true, true, true, true, true, true);
      // A cancelled search, or one without a key, returns early and leaves the field, key and
      // found as they were.
      if (!search.ShowSearch(false, false, true, true) || search.ProductKey().empty()) return;
      const auto product = rs::product_by_key(conn, search.ProductKey());
      field.SetCode(product ? product->code : std::string());
      field.SetDescription(product ? product->description : std::string());
      key = search.ProductKey();
      // Success is judged by the description, so a product whose description is empty counts as
      // not found.
      found = !field.Description().empty();
      return;
    }
    const auto product = rs::product_by_code(conn, vb::Trim(field.Code()), exclude_disposable);
    field.SetDescription(product ? product->description : std::string());
    // An unknown code empties both key and description, so no earlier product stays behind the
    // newly typed code.
    key = product ? product->key : std::string();
    found = !field.Description().empty();
  } catch (...) {
    Marn_Generic::HandleError(true, false, "resolve_product()");
  }
}

void show_item_kind(bool registered, ui::Control& product, ui::Control& free_text) {
  product.SetVisible(registered);
  free_text.SetVisible(!registered);
  Voq_Proc::SafeSetFocus(registered ? &product : &free_text);
}

void pick_project(ui::Panel& panel, std::string& project) {
  // Unloading first gives a new search window without an earlier result. The second unload must
  // wait until Success and Proj_Pkey have been read.
  Forms().unload<frmSearch_Projeto>();
  frmSearch_Projeto& search = Forms().get<frmSearch_Projeto>();
  search.ShowModal();
  if (search.Success) {
    project = vb::Trim(search.Proj_Pkey);
    panel.SetCaption(" " +
                     vb::Trim(project + " | " +
                              requisition_store::project_name(Session().Connection(), project)));
  } else {
    project.clear();
    panel.SetCaption("");
  }
  Forms().unload<frmSearch_Projeto>();
}

}  // namespace purchasing
