// frmCarrier_Contact: the carrier card's own contact dialog ("Contato"): the name, phone and
// e-mail of one contact of a carrier, written as a `Contact` row of table "Carrier".
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/text_box.h"
#include "registers/carrier/carrier_store.h"

namespace registers {

class frmCarrier_Contact : public ui::Form {
 public:
  frmCarrier_Contact();

  ui::TextBox txtName{this, "txtName"};
  ui::TextBox txtFone{this, "txtFone"};
  ui::TextBox txtEmail{this, "txtEmail"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "Fechar"};

  // The carrier and the contact (empty: a new one); a contact key of no row makes it new.
  void VoqLoad(const std::string& carrier_key, const std::string& contact_id);
  void cmdSalvar_Click();
  void cmdFechar_Click() { Unload(); }

 protected:
  void Form_Load() override;

 private:
  CarrierStore store_;
  std::string carrier_key_;
  std::string contact_id_;
};

}  // namespace registers
