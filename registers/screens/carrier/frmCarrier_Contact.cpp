/*
 * A small modal dialog that adds or changes one contact of a carrier. VoqLoad must run before it
 * is shown, since it sets the owner under which cmdSalvar_Click stores the contact; a successful
 * save closes the dialog.
 */
#include "registers/screens/carrier/frmCarrier_Contact.h"

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"

namespace registers {

frmCarrier_Contact::frmCarrier_Contact() : ui::Form("frmCarrier_Contact") {
  SetCaption("Contato");
  txtName.SetMaxLength(60);
  txtFone.SetMaxLength(20);
  txtEmail.SetMaxLength(60);
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  ui::Placement form(*this);
  form.field("&Nome", txtName)
      .field("&Telefone", txtFone)
      .field("&E-Mail", txtEmail)
      .buttons({cmdSalvar, cmdFechar});
}

void frmCarrier_Contact::Form_Load() { Voq_Proc::CenterForm(*this); }

void frmCarrier_Contact::VoqLoad(const std::string& carrier_key, const std::string& contact_id) {
  carrier_key_ = carrier_key;
  // Cleared before the lookup, so a blank or unknown id leaves the dialog set up for a new contact
  // with its boxes untouched.
  contact_id_.clear();
  if (vb::Trim(contact_id).empty()) return;
  std::optional<CarrierContact> c = store_.load_contact(vb::Trim(contact_id));
  if (!c) return;
  contact_id_ = c->id;
  txtName.SetText(c->desc);
  txtFone.SetText(c->fone);
  txtEmail.SetText(c->emai);
}

void frmCarrier_Contact::cmdSalvar_Click() {
  if (vb::Trim(txtName.Text()).empty()) {
    ui::MsgBox("Informe o nome do contato.", ui::vbExclamation, core::kAppTitle);
    return;
  }
  try {
    // An empty contact_id_ marks the contact as new; otherwise it is the id read by VoqLoad.
    store_.save_contact(carrier_key_,
                        {contact_id_, txtName.Text(), txtFone.Text(), txtEmail.Text()});
  } catch (...) {
    Marn_Generic::ReportFailedWork("frmCarrier_Contact.cmdSalvar_Click()");
    // After a failed save the dialog stays open with the typed text, so the user can try again.
    return;
  }
  Unload();
}

}  // namespace registers
