/*
 * Moves a budget to another position through a modal dialog. ask_new_position first asks
 * position_change_refusal whether the move is allowed, then opens the dialog on the current
 * position, and finally copies its fields into one PositionMove that Cls_Sell_Order_Budget writes.
 */
#include "sales/screens/budgets/budget_position_move.h"

#include <memory>

#include "core/session/app_title.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/strings.h"
#include "registers/screens/sales_position/frm_Budget_Position.h"
#include "sales/budgets/Cls_Sell_Order_Budget.h"
#include "sales/budgets/budget_store.h"

namespace sales::budgets {
namespace {

// With nothing selected ListIndex is negative and no item key can be read, so the result is empty.
std::string chosen_key(const ui::ComboBox& combo) {
  return combo.ListIndex() < 0 ? std::string() : combo.ItemKey(combo.ListIndex());
}

}  // namespace

// The revision is tested first, so a budget both superseded and closed gives only the revision
// message.
std::string position_change_refusal(const std::string& budget_key) {
  const BudgetState b = budget_state(budget_key);
  if (!b.next_revision.empty())
    return "Este orçamento foi revisado e uma versão superior foi gerada, portanto não pode mais "
           "sofrer alterações ou ser excluído.";
  if (b.position_closed)
    return "Este orçamento encontra-se em uma posição que indica que está Fechado ou Encerrado, "
           "impedindo novas modificações de posição.";
  return {};
}

bool ask_new_position(const std::string& budget_key) {
  if (vb::Trim(budget_key).empty()) return false;
  if (const std::string refusal = position_change_refusal(budget_key); !refusal.empty()) {
    ui::MsgBox(refusal, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return false;
  }
  const BudgetState b = budget_state(budget_key);
  auto dialog = std::make_unique<registers::frm_Budget_Position>();
  dialog->Load();
  // The current position is set before VoqLoad and ShowPosition run, so both can already use it.
  dialog->Bupo_Atual = b.position;
  dialog->VoqLoad(budget_key);
  dialog->ShowPosition();
  dialog->ShowModal();
  if (!dialog->Sucess()) return false;
  Cls_Sell_Order_Budget::PositionMove move;
  move.position = dialog->Bupo_Selected();
  move.memo = vb::Trim(dialog->txtMemo.Text());
  move.email = vb::Trim(dialog->txtEmail.Text());
  move.phone = vb::Trim(dialog->txtTelefone.Text());
  move.competitor_id = chosen_key(dialog->cboConcorrente);
  move.loss_reason_id = chosen_key(dialog->cboMotivo_Perda);
  // The picker may hold no date; next_action then keeps its default.
  if (const auto next = dialog->dtpProxima_Acao.Value()) move.next_action = *next;
  // An empty result from AddPosition means that no move was recorded, and is reported as false.
  return !Cls_Sell_Order_Budget().AddPosition(budget_key, move).empty();
}

}  // namespace sales::budgets
