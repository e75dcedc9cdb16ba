// frmBank_Account_Transfer: moves one bank movement posted to the wrong account to another
// account of the company ("Transferência de Movimento entre Contas"). The movement keeps its
// day, document, signed value, history, reconciled state and links; what pointed to it follows
// it to its new key, and both accounts' balances are recomputed, in one transaction.
#pragma once

#include <string>

#include "finance/banks/movement_move_store.h"
#include "finance/screens/banks/bank_choice.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"

namespace finance::banks {

class frmBank_Account_Transfer : public ui::Form {
 public:
  frmBank_Account_Transfer();

  ui::Frame fraOrigem{this, "fraOrigem", "Dados da Origem"};
  ui::Panel panMovi_Bank_Code{this, "panMovi_Bank_Code"};
  ui::Panel panMovi_Bank_Desc{this, "panMovi_Bank_Desc"};
  ui::Panel panMovi_Bank_Account{this, "panMovi_Bank_Account"};
  ui::Panel panMovi_Desc{this, "panMovi_Desc"};
  ui::Panel panMovi_Bank_Valu{this, "panMovi_Bank_Valu"};
  ui::Frame fraDestino{this, "fraDestino", "Banco e Conta Bancária"};
  ui::TextBox txtBank_Cod{this, "txtBank_Cod"};
  ui::Panel panBank_Desc{this, "panBank_Desc"};
  ui::ComboBox cboAccount{this, "cboAccount"};
  ui::CommandButton cmdTransferir{this, "cmdTransferir", "&Transferir"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

  bool VoqLoad(const std::string& key);
  bool Sucess() const { return sucess_; }
  void cmdTransferir_Click();

 protected:
  void Form_Load() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;

 private:
  bool move(const std::string& destination);

  BankChoice choice_;
  MovementMoveStore store_;
  std::optional<StoredMovement> movement_;
  bool sucess_ = false;
};

}  // namespace finance::banks
