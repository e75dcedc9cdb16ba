// frmBank_Account_Moviment_Interface: the modal dialog in which the user describes one bank
// movement ("Movimentação Bancária"): bank and open account, direction, cash or cheques,
// value, date, document, history and whether it is already reconciled. It is drawn like a
// cheque; on "&Lançar!" it checks the financial period, the account's restriction and its
// reconciliation day and fills Bank_Moviment_Parameters. It posts nothing: the caller does.
#pragma once

#include <string>

#include "finance/banks/bank_movement_store.h"
#include "finance/engine/bank_movement_parameters.h"
#include "finance/screens/banks/bank_choice.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"
#include "platform/ui/timer.h"

namespace finance::banks {

class frmBank_Account_Moviment_Interface : public ui::Form {
 public:
  frmBank_Account_Moviment_Interface();

  ui::TextBox txtBank_Cod{this, "txtBank_Cod"};
  ui::Panel panBank_Desc{this, "panBank_Desc"};
  ui::ComboBox cboAccount{this, "cboAccount"};
  ui::TextBox txtHistorico_Cod{this, "txtHistorico_Cod"};
  ui::ComboBox cboHistorico{this, "cboHistorico"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::CommandButton cmdDesc_Copy{this, "cmdDesc_Copy", "Trazer Descrição do Título"};
  ui::TextBox txtCheques{this, "txtCheques"};
  ui::Frame fraNatureza{this, "fraNatureza", "Natureza"};
  ui::OptionButton optCredito{this, "optCredito", "Crédito"};
  ui::OptionButton optDebito{this, "optDebito", "Débito"};
  ui::Frame fraCheque{this, "fraCheque", ""};
  ui::Frame fraEspecie{this, "fraEspecie", "Natureza:"};
  ui::OptionButton optDinheiro{this, "optDinheiro", "Em Espécie"};
  ui::OptionButton optCheque{this, "optCheque", "Cheque(s)"};
  ui::CommandButton cmdAdd{this, "cmdAdd", "+"};
  ui::CommandButton cmdBrowse{this, "cmdBrowse", "..."};
  ui::Label lblCheques{this, "lblCheques", ""};
  ui::CheckBox chkConciliado{this, "chkConciliado",
                             "Movimento já foi compensado ? (Conciliação OK)"};
  ui::DatePicker dtpDate{this, "dtpDate"};
  ui::Panel lblSite_Name{this, "lblSite_Name"};
  ui::Frame fraBanco{this, "fraBanco", " Banco "};
  ui::Label lblBank_Code{this, "lblBank_Code", ""};
  ui::Frame fraAgencia{this, "fraAgencia", "Agência"};
  ui::Label lblBank_Site{this, "lblBank_Site", ""};
  ui::Frame fraConta{this, "fraConta", "Número da Conta"};
  ui::Label lblAccount_Number{this, "lblAccount_Number", ""};
  ui::Frame fraDocumento{this, "fraDocumento", " Nº do Documento "};
  ui::TextBox txtDocu_Numb{this, "txtDocu_Numb"};
  ui::Frame fraValor{this, "fraValor", "R$"};
  ui::TextBox txtValor{this, "txtValor"};
  ui::Label lblBank_Desc{this, "lblBank_Desc", ""};
  ui::Label lblExtenso{this, "lblExtenso", ""};
  ui::CommandButton cmdLancar{this, "cmdLancar", "&Lançar!"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};
  ui::Panel panStatus{this, "panStatus"};
  ui::Timer tmrStatus{this, "tmrStatus", 600, false};

  // Set before Titulo_Pkey: 1 payable, 2 receivable, other: no title.
  void Natureza(int natureza) { natureza_ = natureza; }
  // Runs the title step: its linked cheques and settlement bank.
  void Titulo_Pkey(const std::string& key);
  void Valor_Requisitado(double value);
  void Lock_Value(bool locked);
  void Load_Bank_Account(const std::string& sBank_Pkey, const std::string& sAccount_Code,
                         bool bLockBank);
  bool Sucess() const { return sucess_; }
  const BankMovementParameters& Bank_Moviment_Parameters() const { return parameters_; }
  // Whether a selection of cheques is held (none: a movement in cash).
  bool has_cheques() const { return has_cheques_; }

  void cmdLancar_Click();
  void cmdBrowse_Click();
  void cmdAdd_Click();
  void cmdDesc_Copy_Click();

 protected:
  void Form_Load() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;

 private:
  void optCheque_Click();
  void optDinheiro_Click();
  void cboHistorico_Click();
  void txtValor_Change();
  void txtValor_KeyPress(int& KeyAscii);
  bool refuse(const char* message);
  void show_cheque_count();

  BankMovementStore store_;
  BankChoice choice_;
  BankMovementParameters parameters_;
  int natureza_ = 0;
  std::string titulo_;
  double requested_ = 0;
  bool lock_value_ = false;
  bool title_cheques_ = false;
  bool has_cheques_ = false;
  bool sucess_ = false;
};

}  // namespace finance::banks
