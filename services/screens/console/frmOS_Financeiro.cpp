/*
 * Collects the choices for generating receivables and leaves the generating itself to the caller.
 * Form_Load fills the branches, while the payment types wait for the caller to run
 * fill_payment_types. perCliente_Search turns a typed or picked customer into a code, a key and a
 * description. Both buttons only set sucess_ and hide the form, so the caller can still read the
 * flag and the chosen values afterwards.
 */
#include "services/screens/console/frmOS_Financeiro.h"

#include "core/data/marn_generic_data.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "services/console/os_finance_store.h"

namespace services {

frmOS_Financeiro::frmOS_Financeiro() : ui::Form("frmOS_Financeiro") {
  SetCaption("Gerar Financeiro");
  perCliente.SetCodeWidth(6);
  perCliente.SetZeroFill(true);
  ui::Placement form(*this);
  form.field("Cliente:", perCliente)
      .field("Tipo Pagto:", cboGeneric)
      .field("Filial Atual:", cboFilial)
      .buttons({cmdSalvar, cmdFechar});
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  perCliente.Search = [this](std::string& key, bool& found, int mode) {
    perCliente_Search(key, found, mode);
  };
}

void frmOS_Financeiro::Form_Load() {
  Voq_Proc::CenterForm(*this);
  mod_Shared::FillBranchCombo(cboFilial, false);
}

void frmOS_Financeiro::fill_payment_types() {
  cboGeneric.Clear();
  cboGeneric.AddItem("<NÃO INFORMADO>");
  for (const auto& [name, key] : console::payment_types()) ui::add_keyed(cboGeneric, name, key);
  cboGeneric.SetListIndex(0);
}

// Relies on perCliente_Search having padded the code to six digits. With company code "01", a
// typed "42" becomes "000042" and the key is "01000042".
std::string frmOS_Financeiro::customer_key() const {
  return Session().CompanyCode + vb::Trim(perCliente.Code());
}

std::string frmOS_Financeiro::payment_type() const {
  // Index 0 is the "<NÃO INFORMADO>" entry and -1 means nothing is selected, so both give an empty
  // key.
  return cboGeneric.ListIndex() > 0 ? ui::selected_key(cboGeneric) : std::string();
}

std::string frmOS_Financeiro::branch() const { return mod_Shared::BranchCodeOf(cboFilial); }

void frmOS_Financeiro::perCliente_Search(std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    Cls_Search_Customer search;
    search.ShowSearch(false);
    // Leaving the search without a customer changes neither the field nor key and found.
    if (vb::Trim(search.CustomerKey()).empty()) return;
    key = search.CustomerKey();
    perCliente.SetCode(
        Marn_Generic::LookupValue("cust_code", "customer", "cust_pkey", key).text_or_empty());
  } else {
    perCliente.SetCode(Voq_Proc::ZeroFill(vb::Trim(perCliente.Code()), 6));
    key = Session().CompanyCode + perCliente.Code();
  }
  perCliente.SetDescription(vb::Trim(
      Marn_Generic::LookupValue("cust_alia", "customer", "cust_pkey", key).text_or_empty()));
  // The lookup succeeds only when the trimmed cust_alia has text, because that alias is also the
  // description shown.
  found = !perCliente.Description().empty();
}

void frmOS_Financeiro::cmdSalvar_Click() {
  if (vb::Trim(perCliente.Code()).empty()) {
    ui::MsgBox("Preencha o campo Cliente.", ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  // Any answer but yes keeps the form open with its entries, and sucess_ is not touched.
  if (ui::MsgBox("Confirma geração dos títulos a receber?", ui::vbYesNo | ui::vbQuestion,
                 core::kAppTitle) != ui::vbYes)
    return;
  sucess_ = true;
  Hide();
}

void frmOS_Financeiro::cmdFechar_Click() {
  sucess_ = false;
  Hide();
}

}  // namespace services
