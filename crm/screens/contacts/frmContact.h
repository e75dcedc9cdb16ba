// frmContact: "Contatos", one contact person of a customer, a supplier, a carrier or of no
// one. A caller fixes the owner (TableContact, then TableFkey) or lets the user choose it,
// loads a stored contact with VoqLoad or starts a new one, and shows the form modally; it
// checks the input, asks before writing and closes after a save.
#pragma once

#include <string>

#include "crm/contacts/contact_store.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"

class frmContact : public ui::Form {
 public:
  frmContact();

  ui::Frame fraEntidade{this, "fraEntidade", "Contato Atrelado a"};
  ui::ComboBox cboEntidade{this, "cboEntidade"};
  ui::CodeDescription perEntidade{this, "perEntidade"};
  ui::TextBox txtNome{this, "txtNome"};
  ui::ComboBox cboDepartamento{this, "cboDepartamento", ui::vbComboDropdown};
  ui::ComboBox cboCargo{this, "cboCargo", ui::vbComboDropdown};
  ui::TextBox txtDepto_Complemento{this, "txtDepto_Complemento"};
  ui::TextBox txtTel{this, "txtTel"};
  ui::TextBox txtTelRamal{this, "txtTelRamal"};
  ui::TextBox txtEmail{this, "txtEmail"};
  ui::TextBox txtFax{this, "txtFax"};
  ui::TextBox txtFaxRamal{this, "txtFaxRamal"};
  ui::TextBox txtSite{this, "txtSite"};
  ui::TextBox txtCelular{this, "txtCelular"};
  ui::DatePicker dtpNascimento{this, "dtpNascimento"};
  ui::TextBox txtMSN{this, "txtMSN"};
  ui::TextBox txtSkype{this, "txtSkype"};
  ui::Frame fraEndereco{this, "fraEndereco", "Endereço"};
  ui::TextBox txtEndereco{this, "txtEndereco"};
  ui::TextBox txtNumero{this, "txtNumero"};
  ui::TextBox txtBairro{this, "txtBairro"};
  ui::TextBox txtComplemento{this, "txtComplemento"};
  ui::TextBox txtCidade{this, "txtCidade"};
  ui::CommandButton cmdSearch_City{this, "cmdSearch_City", "F3"};
  ui::MaskedEdit txtCEP{this, "txtCEP"};
  ui::ComboBox cboUF{this, "cboUF"};
  ui::TextBox txtPais{this, "txtPais"};
  ui::CommandButton cmdSearch_Country{this, "cmdSearch_Country", "F3"};
  ui::TextBox txtObservacao{this, "txtObservacao"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdSair{this, "cmdSair", "Sai&r"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  void VoqLoad(const std::string& key);
  void CurrentKey(const std::string& key) { current_key_ = key; }
  const std::string& current_key() const { return current_key_; }
  void TableContact(const std::string& table);
  void TableFkey(const std::string& key);

  void cboEntidade_Click();
  void perEntidade_Search(std::string& key, bool& found, int mode);
  void txtEmail_LostFocus();
  void cmdSalvar_Click();
  bool ValidateContact();

 protected:
  void Form_Load() override;

 private:
  std::string chosen_table() const;
  bool required(const ui::Control& c) const;
  std::string current_key_;
  std::string table_, owner_key_;
  crm::ContactStore store_;
};
