// frmCash_Open, "Abertura de Caixa": the cashier opens the workstation's cash shift with the
// initial change counted in the drawer. "&Abrir" raises the cashier's opening counter, writes
// the shift and, unless the balance is hidden, posts the movement that brings the cash
// account's balance to the change, in one transaction; then the dialog hides itself.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"

namespace sales::cash_desk {

class frmCash_Open : public ui::Form {
 public:
  frmCash_Open();

  ui::Panel panCash_Code{this, "panCash_Code"};
  ui::Panel panCash_Desc{this, "panCash_Desc"};
  ui::Panel panAccount_Code{this, "panAccount_Code"};
  ui::Panel panSaldo{this, "panSaldo"};
  ui::TextBox txtTrocoInicial{this, "txtTrocoInicial"};
  ui::CommandButton cmdOpen{this, "cmdOpen", "&Abrir"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

  std::string Cashier_Pkey;  // set by the caller before the dialog is shown
  const std::string& Cash_Desk() const { return cash_desk_; }
  const std::string& Error() const { return error_; }
  bool Sucess() const { return sucess_; }

  void cmdOpen_Click();

 protected:
  void Form_Load() override;
  void Form_Activate() override;

 private:
  bool OpenCash();
  bool hidden_balance() const;
  // The installation's checks before opening: old service orders waiting for pick-up (a
  // notice and their list), and the labels of changed prices (false: the user declined them).
  void Avisar_OS_Pronto_Retirada();
  bool Verificar_Etiquetas_Preco();

  std::string account_;
  std::string cash_desk_, error_;
  bool sucess_ = false;
};

}  // namespace sales::cash_desk
