/*
 * Gives the confection screens a warning box that can return the focus, and lookups from list
 * entries to keys and positions.
 */
#include "production/screens/confection/compose_controls.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/strings.h"

namespace production::confection {

void warn(const std::string& text, ui::Control* focus) {
  ui::MsgBox(text, ui::vbExclamation, core::kAppTitle);
  if (focus) Voq_Proc::SafeSetFocus(focus);
}

std::string key_of(const ui::ComboBox& combo) {
  return combo.ListIndex() < 0 ? std::string() : combo.ItemKey(combo.ListIndex());
}

// Both sides are cut to width but not padded: with width 2, "5" does not match an entry starting
// "05".
int entry_of(const ui::ComboBox& combo, const std::string& value, int width, int from) {
  const std::string v = vb::Trim(value);
  if (v.empty()) return -1;
  for (int i = from; i < combo.ListCount(); ++i)
    if (vb::UCase(vb::Left(combo.List(i), width)) == vb::UCase(vb::Left(v, width))) return i;
  return -1;
}

}  // namespace production::confection
