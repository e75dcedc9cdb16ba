// ShowAlerts: the due reminders of the user logged in, announced by the pop-up or listed.
#include "core/clock/marn_generic_server_date.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "crm/alerts/Cls_CRM_Alert.h"
#include "crm/screens/reminders/frmCRM_Lembretes.h"
#include "crm/screens/reminders/frmCRM_Popup.h"
#include "platform/ui/form_registry.h"

namespace crm {

bool ShowAlerts(bool popup, long* due) {
  if (due) *due = 0;
  frmCRM_Lembretes* list = Forms().find<frmCRM_Lembretes>();
  const bool listed = list && list->Visible();
  // A hidden list is dropped, so that the next listing starts with a fresh window.
  if (list && !listed) {
    Forms().unload<frmCRM_Lembretes>();
    list = nullptr;
  }
  // While the user works in the list, the periodic check leaves it as it is.
  if (popup && listed && list->active()) return true;
  const std::vector<DueReminder> rows = Cls_CRM_Alert().due_reminders(Session().UserKey);
  if (due) *due = static_cast<long>(rows.size());
  if (rows.empty()) {
    if (listed) list->fill(rows);
    return true;
  }
  if (popup) {
    if (listed) {
      if (list->reminder_count() != static_cast<int>(rows.size())) list->fill(rows);
      return true;
    }
    frmCRM_Popup& window = Forms().get<frmCRM_Popup>();
    window.fill(static_cast<long>(rows.size()), Marn_Generic::GetServerDate(), Session().UserLogin);
    window.Show();
    return true;
  }
  frmCRM_Lembretes& window = Forms().get<frmCRM_Lembretes>();
  try {
    if (!window.loaded()) window.Load();
    window.fill(rows);
    if (!window.Visible()) window.Show();
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

void close_popup() {
  if (frmCRM_Popup* window = Forms().find<frmCRM_Popup>()) window->Hide();
}

}  // namespace crm
