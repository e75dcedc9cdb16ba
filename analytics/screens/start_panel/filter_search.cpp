#include "analytics/screens/start_panel/filter_search.h"

#include "analytics/start_panel/start_panel_store.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "forms/screens/search/generic_search.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/strings.h"

namespace analytics::start_panel {
namespace {

void show(ui::CodeDescription& field, const std::optional<Found>& f, std::string& key,
          bool& found) {
  field.SetDescription(f ? f->description : std::string());
  key = f ? f->key : std::string();
  found = !field.Description().empty();
}

// A typed code that names nothing is told, so that the user does not take the filter as set.
void tell_unknown(UnknownCode unknown, const ui::CodeDescription& field, const char* what) {
  if (unknown == UnknownCode::Told && field.Description().empty() &&
      !vb::Trim(field.Code()).empty())
    ui::MsgBox(std::string(what) + " não encontrado: " + vb::Trim(field.Code()) + ".",
               ui::vbExclamation, core::kAppTitle);
}

}  // namespace

void customer_search(ui::CodeDescription& field, std::string& Key, bool& Found, int Mode,
                     UnknownCode unknown) {
  if (Mode == ui::kLookupSearch) {
    Cls_Search_Customer search;
    search.ShowSearch(false);
    const std::string key = vb::Trim(search.CustomerKey());
    if (key.empty()) return;
    field.SetCode(key.size() > 2 ? key.substr(2) : std::string());
    show(field, customer_by_key(key), Key, Found);
    return;
  }
  const std::string code = Voq_Proc::ZeroFill(field.Code(), field.CodeWidth());
  field.SetCode(code);
  show(field, customer_by_key(Session().CompanyCode + code), Key, Found);
  tell_unknown(unknown, field, "Cliente");
}

void product_search(ui::CodeDescription& field, std::string& Key, bool& Found, int Mode,
                    UnknownCode unknown, const std::optional<ProductKinds>& kinds) {
  if (Mode == ui::kLookupSearch) {
    Cls_Search_Product search;
    search.Field = "prod_desc";
    search.ReturnField = "prod_pkey";
    if (kinds) {
      const auto& on = kinds->on;
      const auto& free = kinds->changeable;
      search.SetFilterDefault(on[0], on[1], on[2], on[3], on[4], on[5], on[6]);
      search.SetFilterEnabled(free[0], free[1], free[2], free[3], free[4], free[5], free[6]);
    }
    search.ShowSearch(false, false, true, true);
    const std::string key = vb::Trim(search.ProductKey());
    if (key.empty()) return;
    const std::optional<start_panel::Found> f = product_by_key(key);
    field.SetCode(f ? f->code : std::string());
    show(field, f, Key, Found);
    return;
  }
  show(field, product_by_code(vb::Trim(field.Code())), Key, Found);
  tell_unknown(unknown, field, "Produto");
}

void branch_search(ui::CodeDescription& field, std::string& Key, bool& Found, int Mode,
                   UnknownCode unknown) {
  if (Mode == ui::kLookupSearch) {
    const std::string key = forms::search::show_generic("ramos", "ramo_desc", "ramo_pkey");
    if (!key.empty()) {
      const std::optional<start_panel::Found> f = branch_by_key(key);
      field.SetCode(f ? f->code : std::string());
      field.SetDescription(f ? f->description : std::string());
      Key = key;
    }
    Found = !field.Description().empty();
    return;
  }
  const std::string code = field.CodeWidth() > 0
                               ? Voq_Proc::ZeroFill(field.Code(), field.CodeWidth())
                               : vb::Trim(field.Code());
  field.SetCode(code);
  show(field, branch_by_key(Session().CompanyCode + code), Key, Found);
  Key = Session().CompanyCode + code;
  tell_unknown(unknown, field, "Ramo de atividade");
}

}  // namespace analytics::start_panel
