// frmBank_Services: the CNAB parameters of a bank account ("Configurações de Arquivo de
// Remessa CNAB"): the user chooses a bank, one of its accounts and a layout, edits the values
// of the bank's parameters and saves the values changed.
#pragma once

#include <string>
#include <vector>

#include "finance/banking/cnab_parameters_store.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/edit_flex.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"

namespace finance::banking {

class frmBank_Services : public ui::Form {
 public:
  frmBank_Services();

  // An account and layout to open the screen on; empty by default.
  std::string PkeyBankService;
  std::string TipoCNAB;

  ui::Label lblHelp{this, "lblHelp"};
  ui::CodeDescription perBanco{this, "perBanco"};
  ui::CodeDescription perContaCorrente{this, "perContaCorrente"};
  ui::ComboBox cboTipoCNAB{this, "cboTipoCNAB", ui::vbComboDropdownList};
  ui::EditFlex cefParameters{this, "cefParameters", 1, 2};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

  void Carregar_Parametros(bool reset);
  bool Campos_Validos() const;
  void cmdSalvar_Click();

 protected:
  void Form_Load() override;
  // Enter on the bank or the account looks the typed code up and, when found, moves on to the
  // next field (the account, then the layout).
  void Form_KeyDown(int& KeyCode, int Shift) override;

 private:
  void bank_search(std::string& key, bool& found, int mode);
  void account_search(std::string& key, bool& found, int mode);

  CnabParametersStore store_;
  std::vector<ParameterValue> rows_;  // the grid's rows from 1, with their keys
  std::string save_key_;
};

}  // namespace finance::banking
