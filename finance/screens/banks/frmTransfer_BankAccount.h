// frmTransfer_BankAccount: one transfer between two bank accounts ("Transferência de Valores
// entre C/C"): entered, changed while planned, or shown read-only. It saves through the
// transfer engine of Cls_Bank_Account; the transfer browser opens it.
#pragma once

#include <string>

#include "finance/screens/banks/transfer_fields.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/text_box.h"

namespace finance::banks {

class frmTransfer_BankAccount : public ui::Form {
 public:
  frmTransfer_BankAccount();

  ui::Label lblHelp{this, "lblHelp", "Informe os dados das contas bancárias a serem movimentadas"};
  ui::Frame fraContaDebito{this, "fraContaDebito", "Dados de Débito"};
  ui::CodeDescription perDeb_Bank{this, "perDeb_Bank"};
  ui::CodeDescription perDeb_Account{this, "perDeb_Account"};
  ui::CodeDescription perDeb_CashFlow{this, "perDeb_CashFlow"};
  ui::Frame fraContaCreditada{this, "fraContaCreditada", "Dados de Crédito"};
  ui::CodeDescription perCred_Bank{this, "perCred_Bank"};
  ui::CodeDescription perCred_Account{this, "perCred_Account"};
  ui::CodeDescription perCred_CashFlow{this, "perCred_CashFlow"};
  ui::Frame fraDataValor{this, "fraDataValor", ""};
  ui::DatePicker dtpData{this, "dtpData"};
  ui::NumericEdit txtValor{this, "txtValor", 2};
  ui::TextBox txtDesc_Hist{this, "txtDesc_Hist"};
  ui::CommandButton cmdOk{this, "cmdOk", "OK"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "Fechar"};

  std::string CurrentKey;  // empty for a new transfer; the new key after it is saved
  bool IsEditing = false;

  void CarregaTransferencia();
  void cmdOk_Click();

 protected:
  void Form_Load() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;

 private:
  bool ValidaTransferencia();

  TransferFields fields_;
  BankTransferStore store_;
};

}  // namespace finance::banks
