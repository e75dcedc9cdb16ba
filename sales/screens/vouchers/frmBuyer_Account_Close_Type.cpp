/*
 * Asks how products are to be grouped on the invoice and keeps the answer for the caller.
 * Confirming stores the choice in join_, sets success_ and hides the form; closing clears
 * success_. Juntar_Produto() counts only when Sucesso() is true, since join_ is false until a
 * confirmation and looks like a "no".
 */
#include "sales/screens/vouchers/frmBuyer_Account_Close_Type.h"

#include "core/session/app_title.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"

namespace sales::vouchers {

frmBuyer_Account_Close_Type::frmBuyer_Account_Close_Type()
    : ui::Form("frmBuyer_Account_Close_Type") {
  SetCaption("Método de Fechamento dos Produtos");
  optJuntar_Produtos_Nao.SetValue(true);
  ui::Placement(*this).wide(fraMetodo).buttons({cmdConfirmar, cmdFechar});
  ui::Placement(fraMetodo).field(optJuntar_Produtos_Sim).field(optJuntar_Produtos_Nao);
  cmdFechar.SetCancel(true);
  cmdConfirmar.Click = [this] { cmdConfirmar_Click(); };
  cmdFechar.Click = [this] {
    success_ = false;
    Hide();
  };
}

void frmBuyer_Account_Close_Type::cmdConfirmar_Click() {
  if (!optJuntar_Produtos_Sim.Value() && !optJuntar_Produtos_Nao.Value()) {
    ui::MsgBox("Selecione o método de fechamento primeiro.", ui::vbOKOnly | ui::vbExclamation,
               core::kAppTitle);
    return;
  }
  join_ = optJuntar_Produtos_Sim.Value();
  success_ = true;
  Hide();
}

}  // namespace sales::vouchers
