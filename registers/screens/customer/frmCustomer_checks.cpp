// The customer card's checks before saving: the card's values go to the check store, every
// problem found becomes a pending item, and the pending-authorisations dialog decides; with
// nothing pending a doubtful first telephone only earns a warning.
#include <exception>

#include "core/data/marn_generic_error.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/strings.h"
#include "registers/customer/customer_check_store.h"
#include "registers/screens/customer/frmCustomer.h"
#include "security/rights/Cls_Security.h"
#include "security/screens/rights/refusal_focus.h"

namespace registers {
namespace {

// The key of the chosen entry of a keyed list, trimmed; empty when nothing is chosen.
std::string entry_key(const ui::ComboBox& list) { return vb::Trim(ui::selected_key(list)); }

// Whether a control the customer type makes mandatory holds a value.
bool control_filled(const frmCustomer& f, ui::Control& control) {
  if (auto* list = dynamic_cast<ui::ComboBox*>(&control)) {
    if (list->Style() == ui::vbComboDropdown) return customer_text_filled(list->Text());
    // The sales channel's first entry means no channel.
    const int first = &control == &f.cboCanal ? 1 : 0;
    return list->ListIndex() >= first && !vb::Trim(list->Text()).empty();
  }
  if (auto* date = dynamic_cast<ui::DatePicker*>(&control))
    return (!date->CheckBox() || date->Checked()) && date->Value().has_value();
  if (auto* text = dynamic_cast<ui::TextBox*>(&control)) return customer_text_filled(text->Text());
  if (auto* masked = dynamic_cast<ui::MaskedEdit*>(&control))
    return customer_text_filled(masked->Text());
  if (auto* lookup = dynamic_cast<ui::LookupField*>(&control))
    return customer_text_filled(lookup->Code());
  return true;
}

CustomerCheckValues card_values(frmCustomer& f) {
  CustomerCheckValues v;
  v.current_key = f.CurrentKey();
  v.manual_code = f.optCodigo_Manual.Value();
  v.typed_code = f.txtCodigo.Text();
  v.type_chosen = f.cboTipoCliente.ListIndex() >= 0;
  v.type_key = entry_key(f.cboTipoCliente);
  v.status_chosen = f.cboSituacao.ListIndex() >= 0;
  v.name_label = f.lblRazao.Caption();
  v.name = f.txtDescricao.Text();
  v.trade_name = f.txtFantasia.Text();
  v.country = f.txtPais.Text();
  v.billing_country = f.txtCobranca_Pais.Text();
  v.delivery_country = f.txtEntrega_Pais.Text();
  for (ui::Control* control : f.Controls()) {
    const std::string& tag = control->Tag();
    if (tag.empty() || tag[0] != '|') continue;
    v.required.push_back({tag.substr(1), control_filled(f, *control)});
  }
  v.natural_person = f.optPessoa_Fisica.Value();
  v.legal_entity = f.optPessoa_Juridica.Value();
  v.document = f.txtDocu_01.Text();
  v.state_entry = f.cboUF.ListIndex() >= 0 ? f.cboUF.Text() : std::string();
  v.delivery_document = f.txtEntrega_Documento.Text();
  v.delivery_state_entry = f.cboEntrega_UF.ListIndex() >= 0 ? f.cboEntrega_UF.Text() : "";
  v.billing_state_entry = f.cboCobranca_UF.ListIndex() >= 0 ? f.cboCobranca_UF.Text() : "";
  v.state_registration = f.txtDocu_02.Text();
  v.city = f.txtCidade.Text();
  v.delivery_city = f.txtEntrega_Cidade.Text();
  v.billing_city = f.txtCobranca_Cidade.Text();
  v.billing_address_too_long = f.Check_Billing_Address_Length();
  v.email = f.txtEmail.Text();
  v.seller_key = entry_key(f.cboVendedor1);
  v.phone_1 = f.txtTelefone_1.Text();
  v.phone_2 = f.txtTelefone_2.Text();
  v.mobile = f.txtCelular.Text();
  return v;
}

}  // namespace

bool frmCustomer::Validate_Customer() {
  Cls_Security security;
  std::vector<Pendencia> items;
  try {
    const CustomerCheckSession session{Session().CompanyCode, Session().BranchCode,
                                       Session().CustomizationId};
    items = customer_check_items(Session().Connection(), card_values(*this), session);
    for (const Pendencia& item : items)
      security.AddPendencia(item.Descricao, item.Especie, item.Funcao_Liberacao);
  } catch (const std::exception&) {
    // A failed read: the save does not go on.
    Marn_Generic::HandleError(true, false, "frmCustomer.Validate_Customer()");
    return false;
  }
  if (security.CountPendencias() == 0) {
    if (customer_phone_warning(txtTelefone_1.Text()))
      ui::MsgBox(kPhoneWarningText, ui::vbExclamation | ui::vbOKOnly, kTitle);
    return true;
  }
  std::string event_key;
  if (security.VerifyPendencias({}, {}, {}, event_key, false)) return true;
  // The user goes straight to the field the first refusal names.
  (void)security::focus_first_refusal(*this, items);
  return false;
}

}  // namespace registers
