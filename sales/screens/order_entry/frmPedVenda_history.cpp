// The budget's follow-up history: its moves between positions and its approvals, oldest first.
#include "platform/ui/constants.h"
#include "sales/order_entry/store/order_entry_store.h"
#include "sales/screens/order_entry/frmPedVenda.h"

namespace sales {

void frmPedVenda::Load_Follow_Up_History() {
  if (sCurrentKey.empty()) return;
  lvwHistory.ClearItems();
  for (const order_entry::FollowUpEntry& e : order_entry::follow_up_history(CurrentKey())) {
    ui::ListItem& item = lvwHistory.AddItem(-1, {}, e.date);
    item.SetSubItems(1, e.position);
    item.SetSubItems(2, e.next_action);
    item.SetSubItems(3, e.user);
    item.SetSubItems(4, e.memo);
    item.SetSubItems(5, e.key);
    if (e.approval) {
      item.SetForeColor(255);
      item.SetBold(true);
    }
  }
}

}  // namespace sales
