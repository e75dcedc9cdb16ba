// What the project-code and part-number consoles share: opening their record dialog on a fresh
// instance (for a record, or for a new one) and telling whether it saved, and the confirmed
// deletion of the selected record with the store's refusal shown.
#pragma once

#include <functional>
#include <string>

#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/task_dialog.h"
#include "services/screens/inspection/identification_frame.h"

namespace services::inspection {

// Shows a fresh dialog modally, loaded with the record of `key` unless it is empty; true when
// the user saved.
template <class Dialog>
bool run_record_dialog(const std::string& key) {
  Forms().unload<Dialog>();
  Dialog& d = Forms().renew<Dialog>();
  d.Load();
  if (!key.empty()) d.VoqLoad(key);
  d.ShowModal();
  const Dialog* shown = Forms().find<Dialog>();
  const bool saved = shown != nullptr && shown->Sucess();
  Forms().unload<Dialog>();
  return saved;
}

// Asks `question` under "Excluir Código"; on Yes, with a record selected and the user's right,
// runs `remove`, which returns the refusal to show ("" when none). True when the user said Yes
// (the list is then read again).
inline bool delete_confirmed(ui::TaskDialog& dialog, const std::string& question,
                             const std::string& selected,
                             const std::function<std::string()>& remove) {
  if (Voq_Proc::ShowTaskDialog(&dialog, "Excluir Código", question, "", core::kAppTitle, "",
                               Voq_Proc::kTaskYesNo, 5,
                               Voq_Proc::kTaskIconInformation) != Voq_Proc::kTaskYes)
    return false;
  if (selected.empty() || !may_remove_units()) return true;
  const std::string refusal = remove();
  if (!refusal.empty())
    Voq_Proc::ShowTaskDialog(&dialog, "Excluir Código", refusal, "", core::kAppTitle, "",
                             Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning,
                             Voq_Proc::kTaskIconInformation);
  return true;
}

}  // namespace services::inspection
