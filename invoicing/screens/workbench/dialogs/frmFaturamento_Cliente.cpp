/*
 * Turns a typed code or a search result into one customer and lets the dialog be confirmed only
 * once that customer has a name. The constructor ties the field's Search hook and both buttons to
 * the methods here. The field's description is the state they share: the search fills it, and the
 * confirm button tests it before setting the success flag.
 */
#include "invoicing/screens/workbench/dialogs/frmFaturamento_Cliente.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "registers/customer/customer_history_store.h"

namespace invoicing {

frmFaturamento_Cliente::frmFaturamento_Cliente() : ui::Form("frmFaturamento_Cliente") {
  SetCaption(" Cliente Nota Consumidor");
  panMessage.SetCaption(
      " Selecione o cliente destinatário para a Nota Consumidor Final resultante do Agrupamento"
      " de Pedidos");
  perSacado.SetCodeWidth(6);
  ui::Placement(*this).wide(panMessage).field("Cliente:", perSacado).buttons({cmdOk, cmdFechar});
  perSacado.Search = [this](std::string& key, bool& found, int mode) {
    perSacado_Search(key, found, mode);
  };
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
}

void frmFaturamento_Cliente::Form_Load() { Voq_Proc::CenterForm(*this); }

void frmFaturamento_Cliente::perSacado_Search(std::string& key, bool& found, int mode) {
  db::Connection& conn = Session().Connection();
  if (mode == ui::kLookupCode) {
    // The key is the company code followed by the padded code: with company "01", a typed 123
    // becomes 000123 and the key 01000123.
    const std::string code = Voq_Proc::ZeroFill(perSacado.Code(), 6);
    perSacado.SetCode(code);
    key = Session().CompanyCode + code;
    perSacado.SetDescription(registers::customer_code_and_name(conn, key).second);
  } else {
    Cls_Search_Customer search;
    search.ShowSearch(false);
    // A search closed without a choice leaves key and field as they were, so a customer found
    // earlier still counts as found below.
    if (!search.CustomerKey().empty()) {
      key = vb::Trim(search.CustomerKey());
      const auto [code, name] = registers::customer_code_and_name(conn, key);
      perSacado.SetCode(code);
      perSacado.SetDescription(name);
    }
  }
  found = !perSacado.Description().empty();
}

void frmFaturamento_Cliente::cmdOk_Click() {
  if (perSacado.Description().empty()) {
    Voq_Proc::ShowTaskDialog(&tskDialog, kRecipientInvalid, kRecipientChooseFirst, "",
                             core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                             Voq_Proc::kTaskIconWarning, Voq_Proc::kTaskIconInformation);
    return;
  }
  sucess_ = true;
  Hide();
}

void frmFaturamento_Cliente::cmdFechar_Click() {
  // The form is only hidden, so without this reset a success from an earlier showing would still
  // be read.
  sucess_ = false;
  Hide();
}

}  // namespace invoicing
