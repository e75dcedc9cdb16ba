#include "stock/adjustment/movement_rights.h"

#include "core/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "security/rights/Cls_Security.h"

namespace stock {

bool may_post_from(const std::string& form, const std::string& refusal) {
  if (Cls_Security().rights_on_form(form, Session().UserKey).Habilitado) return true;
  ui::MsgBox(refusal, ui::vbOKOnly | ui::vbExclamation, Voq_Proc::kMessageTitle);
  return false;
}

}  // namespace stock
