/*
 * Detects unsaved input by comparing a text snapshot of the form with the one last marked.
 */
#include "core/screens/forms/unsaved_input.h"

#include "core/session/app_title.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/entry_snapshot.h"

namespace core {

void UnsavedInput::mark_saved() {
  saved_ = ui::entry_snapshot(form_);
  marked_ = true;
}

// Before the first mark_saved this is false, as there is nothing to compare with.
bool UnsavedInput::changed() const { return marked_ && ui::entry_snapshot(form_) != saved_; }

bool UnsavedInput::may_close() const {
  if (!changed()) return true;
  return ui::MsgBox(kDiscardQuestion, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2,
                    kAppTitle) == ui::vbYes;
}

}  // namespace core
