// The budget's follow-up entries from the form: a new entry through the position dialog, once
// the budget is neither superseded by a revision nor in a closed position; and the wiring of
// the budget parts' buttons.
#include "sales/screens/budgets/budget_position_move.h"
#include "sales/screens/order_entry/frmPedVenda.h"

namespace sales {

void frmPedVenda::wire_budget_parts() {
  cmdNovo_Follow_Up.Click = [this] { cmdNovo_Follow_Up_Click(); };
  cmdRevision.Click = [this] { cmdRevision_Click(); };
  wire_follow_up_history();
}

void frmPedVenda::cmdNovo_Follow_Up_Click() {
  if (CurrentKey().empty()) return;
  budgets::ask_new_position(CurrentKey());
  Load_Follow_Up_History();
}

}  // namespace sales
