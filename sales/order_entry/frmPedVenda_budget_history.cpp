// The budget's follow-up entries from the form: a new entry through the position dialog, once
// the budget is neither superseded by a revision nor in a closed position; and the wiring of
// the budget parts' buttons.
#include "core/app_title.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/strings.h"
#include "registers/sales_position/frm_Budget_Position.h"
#include "sales/budgets/Cls_Sell_Order_Budget.h"
#include "sales/budgets/budget_store.h"
#include "sales/order_entry/frmPedVenda.h"

namespace sales {

void frmPedVenda::wire_budget_parts() {
  cmdNovo_Follow_Up.Click = [this] { cmdNovo_Follow_Up_Click(); };
  cmdRevision.Click = [this] { cmdRevision_Click(); };
}

void frmPedVenda::cmdNovo_Follow_Up_Click() {
  if (CurrentKey().empty()) return;
  const budgets::BudgetState b = budgets::budget_state(CurrentKey());
  const auto refuse = [](const char* text) {
    ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
  };
  if (!b.next_revision.empty()) {
    refuse(
        "Este orçamento foi revisado e uma versão superior foi gerada, portanto não pode mais "
        "sofrer alterações ou ser excluído.");
    return;
  }
  if (b.position_closed) {
    refuse(
        "Este orçamento encontra-se em uma posição que indica que está Fechado ou Encerrado, "
        "impedindo novas modificações de posição.");
    return;
  }
  auto dialog = std::make_unique<registers::frm_Budget_Position>();
  dialog->Load();
  dialog->Bupo_Atual = b.position;
  dialog->VoqLoad(CurrentKey());
  dialog->ShowPosition();
  dialog->ShowModal();
  if (dialog->Sucess()) {
    Cls_Sell_Order_Budget::PositionMove move;
    move.position = dialog->Bupo_Selected();
    move.memo = vb::Trim(dialog->txtMemo.Text());
    move.email = vb::Trim(dialog->txtEmail.Text());
    move.phone = vb::Trim(dialog->txtTelefone.Text());
    if (const auto next = dialog->dtpProxima_Acao.Value()) move.next_action = *next;
    Cls_Sell_Order_Budget().AddPosition(CurrentKey(), move);
  }
  Load_Follow_Up_History();
}

}  // namespace sales
