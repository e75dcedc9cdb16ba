/*
 * Loads the branch rows into a combo, each entry carrying a hidden key, and reads that key back
 * for an entry. The session supplies the branch to preselect.
 */
#include "core/screens/forms/branch_combo.h"

#include <utility>

#include "core/session/session_context.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/strings.h"

namespace mod_Shared {

std::string BranchCodeOf(const ui::ComboBox& combo, int index) {
  if (index < 0) index = combo.ListIndex();
  if (index < 0 || index >= combo.ListCount()) return {};
  return ui::key_of(combo, index);
}

void FillBranchCombo(ui::ComboBox& combo, bool bTodos) {
  // Asked before Clear, so an error here leaves the combo's old entries in place.
  const bool may_switch = UserMaySwitchBranch();
  combo.Clear();
  if (bTodos) ui::add_keyed(combo, kAllBranches, "");
  const std::string session_branch = vb::Trim(Session().BranchCode);
  int selected = -1;
  for (auto& [text, code] : ListBranches()) {
    const int index = ui::add_keyed(combo, std::move(text), code);
    // The first match wins. A blank code never matches, so an empty session branch falls back to
    // entry 0 below.
    if (selected < 0 && vb::Trim(code) == session_branch && !vb::Trim(code).empty())
      selected = index;
  }
  if (selected < 0 && combo.ListCount() > 0) selected = 0;
  if (selected >= 0) combo.SetListIndex(selected);
  combo.SetEnabled(may_switch);
}

}  // namespace mod_Shared
