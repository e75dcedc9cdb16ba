/*
 * Lets the user pick one customer and shows the tab area only while that pick is valid. A look-up
 * by typed code or by the search window ends in perCustomer_Search, which remembers the found
 * code; the field's change handler compares the current code with it, so editing the code hides
 * the tabs again. The help label and the tabs swap places through show_tabs, so one of the two is
 * visible at a time.
 */
#include "registers/screens/customer/frmCustomer_History.h"

#include <exception>

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/window_state.h"
#include "core/session/session_context.h"
#include "core/settings/user_settings.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "platform/db/connection.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "registers/customer/customer_history_store.h"

namespace registers {

namespace {

// The customer's code and name by key; empty texts when there is no such customer.
std::pair<std::string, std::string> customer_code_and_name(const std::string& key) {
  // The qualifier reaches the two-argument store function; without it the helper of the same name
  // would hide that function and the call would not compile.
  return registers::customer_code_and_name(Session().Connection(), key);
}

}  // namespace

frmCustomer_History::frmCustomer_History() : ui::Form("frmCustomer_History") {
  set_mdi_child(true);
  SetCaption("Histórico do Cliente");
  SetBackColor(kLightBlue);
  stdStatus.SetBackColor(kLightBlue);
  perCustomer.SetCodeWidth(6);
  perCustomer.SetBackColor(kLightBlue);
  tabCentral.SetTabCaption(0, "Pedidos de Venda");
  tabCentral.SetTabCaption(1, "Orçamentos");
  tabCentral.SetTabCaption(2, "Notas de Saída");
  optPV_Emissao.SetValue(true);
  perCustomer.Search = [this](std::string& key, bool& found, int mode) {
    perCustomer_Search(key, found, mode);
  };
  // The field tells of every change, its own after a look-up too: the tabs stay only while the
  // field still holds the code a look-up found.
  perCustomer.Change = [this] {
    // After "000123" was found, removing one digit makes the codes differ and hides the tabs. The
    // test for an empty code keeps them hidden when the field is blank and nothing was found.
    show_tabs(perCustomer.Found() && !found_code_.empty() && perCustomer.Code() == found_code_);
  };
  cmdSair.Click = [this] { cmdSair_Click(); };

  ui::Placement form(*this);
  form.wide(panToolbar).field(lblHelp).wide(tabCentral).wide(stdStatus);
  ui::Placement bar(panToolbar);
  bar.row().field(lblCliente, perCustomer).field(cmdSair);
  ui::Placement orders(tabCentral, 0);
  orders.buttons({cmdLimpar, cmdRefreshGrid, cmdMaisFiltros})
      .wide(fraDescricao)
      .wide(fraProduto)
      .row()
      .field(optPV_Emissao)
      .field(optPV_Entrega)
      .field(drgAbertura);
  ui::Placement description(fraDescricao);
  description.field(txtPV_Descricao);
  ui::Placement product(fraProduto);
  product.field(perPV_Produto);
  tabCentral.SetVisible(false);
}

void frmCustomer_History::Form_Load() {
  core::RestoreWindowState(*this);
  show_tabs(false);
}

void frmCustomer_History::show_tabs(bool found) {
  tabCentral.SetVisible(found);
  lblHelp.SetVisible(!found);
}

// Resolves the customer in one of two ways and reports through key and found. An empty name counts
// as not found.
void frmCustomer_History::perCustomer_Search(std::string& key, bool& found, int mode) {
  try {
    if (mode == ui::kLookupSearch) {
      Cls_Search_Customer search;
      search.ShowSearch(false);
      const std::string chosen = search.CustomerKey();
      // When the search window is closed without a choice, key and found keep the values the field
      // passed in.
      if (!chosen.empty()) {
        const auto [code, name] = customer_code_and_name(chosen);
        perCustomer.SetCode(code);
        perCustomer.SetDescription(name);
        key = chosen;
        found = !name.empty();
      }
    } else {
      // The code is padded before it becomes part of the key: "123" turns into "000123", and with
      // a company code "01" the key would be "01000123".
      const std::string code = Voq_Proc::ZeroFill(perCustomer.Code(), 6);
      perCustomer.SetCode(code);
      key = Session().CompanyCode + code;
      const std::string name = customer_code_and_name(key).second;
      perCustomer.SetDescription(name);
      found = !name.empty();
    }
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmCustomer_History.perCustomer_Search()");
    // Overrides whatever was set before the error, so the lines below forget the code and hide the
    // tabs.
    found = false;
  }
  // Must come before the tabs are shown. SetCode above may already have run the change handler
  // against the previous code, so show_tabs here settles the final state.
  found_code_ = found ? perCustomer.Code() : std::string();
  show_tabs(found);
}

void frmCustomer_History::cmdSair_Click() { Unload(); }

}  // namespace registers
