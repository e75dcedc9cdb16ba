// frmBank_Account: the register of the company's bank and cash accounts ("Contas Bancárias"), on
// the record-form machinery. A bank is chosen by its code, an account by its code within the
// bank; the fields are enabled and coloured as an account is shown or edited, and the stored
// closing date follows the "Ativa" / "Inativa" choice. Its SQL is BankAccountStore's.
#pragma once

#include <string>

#include "finance/banks/bank_account_store.h"
#include "forms/screens/masterdata/master_form.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/frame.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"

namespace finance::banks {

// Declares the screen's controls as public members and overrides the master form's hooks for them.
// The controls are built with the form as their parent and take their places inside the frames
// only in the constructor. The form keeps no separate copy of the account being edited: between
// loading and saving, the controls themselves hold its data.
class frmBank_Account : public forms::MasterForm {
 public:
  frmBank_Account();

  ui::Toolbar tlbToolBar{this, "tlbToolBar"};
  ui::Frame fraConta{this, "fraConta", ""};
  ui::TextBox txtBank_code{this, "txtBank_code"};
  ui::Panel panBank_Desc{this, "panBank_Desc"};
  ui::TextBox txtCode{this, "txtCode"};
  // Forms one group with optInactive inside fraConta, while the three restriction buttons form
  // another inside fraRestricoes. The separate frames let one button of each group be selected at
  // the same time.
  ui::OptionButton optActive{this, "optActive", "&Ativa"};
  ui::OptionButton optInactive{this, "optInactive", "&Inativa"};
  ui::TextBox txtOwne_Name{this, "txtOwne_Name"};
  ui::TextBox txtSite{this, "txtSite"};
  ui::ComboBox cboType{this, "cboType"};
  ui::TextBox txtSite_Alia{this, "txtSite_Alia"};
  ui::TextBox txtMone_limi{this, "txtMone_limi"};
  ui::TextBox txtBase_Mont_Cost{this, "txtBase_Mont_Cost"};
  ui::DatePicker dtpRegi_date{this, "dtpRegi_date"};
  // Shows the stored closing date only; what it contains is not read back when the account is
  // saved.
  ui::TextBox txtEnd_Date{this, "txtEnd_Date"};
  ui::Frame fraRestricoes{this, "fraRestricoes", "&Restrições"};
  ui::OptionButton optRestricao_Nada{this, "optRestricao_Nada", "Não Há"};
  ui::OptionButton optRestricao_Cheque{this, "optRestricao_Cheque",
                                       "Conta Cheque (Apenas movimentos com Cheque)"};
  ui::OptionButton optRestricao_Especie{this, "optRestricao_Especie",
                                        "Apenas movimentos em Espécie"};
  ui::Frame fraGerente{this, "fraGerente", "Gerente"};
  ui::TextBox txtMana_Name{this, "txtMana_Name"};
  ui::TextBox txtMana_Inet_Mail{this, "txtMana_Inet_Mail"};
  ui::TextBox txtMana_Phon{this, "txtMana_Phon"};
  ui::DatePicker dtpMana_Birt_Date{this, "dtpMana_Birt_Date"};
  ui::ComboBox cboCNABType{this, "cboCNABType"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::TextBox txtContaContabil{this, "txtContaContabil"};
  ui::TextBox txtPrefixo_CNAB{this, "txtPrefixo_CNAB"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

  // The load, save and delete hooks return true only when the store found or changed the record;
  // errors are passed to the common error handler.
  bool VoqLoad() override;
  bool VoqLoadField() override;
  bool VoqSave() override;
  bool VoqDelete() override;
  bool VoqBeforeAction(const std::string& sAction) override;
  void VoqAfterAction(const std::string& sAction) override;
  std::string ValuesValidation() override;
  std::string FindTableName(ui::Control* active) override;
  std::string FindFieldName(ui::Control* active) override;
  std::string FindReturnFieldName(ui::Control* active) override;
  std::string FindWhereClause(ui::Control* active) override;
  std::string FindComplement(ui::Control* active) override;
  // The key for a new account, made from the two codes on screen.
  std::string NewByCodeKey() override;
  std::string AdditionalCodeCondition() override;
  bool Search(const std::string& sCode) override;
  void HandleEsc() override;
  void cmdClose_Click() override;

  // Opens or closes the detail fields and colours them to match; the two code boxes are outside
  // its reach.
  void EnableFields(bool enabled);

 protected:
  void Form_Load() override;
  void Form_KeyPress(int& KeyAscii) override;

 private:
  void SetEnvironment();
  // Reads the controls into a record without changing them, with both amounts already in the form
  // in which they are stored.
  BankAccount screen() const;

  BankAccountStore store_;
};

}  // namespace finance::banks
