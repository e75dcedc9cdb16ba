/*
 * Answers whether the session's user may post from a screen, by the rights on its form, and shows
 * the caller's refusal when not.
 */
#include "stock/adjustment/movement_rights.h"

#include "core/session/session_context.h"
#include "core/session/voq_proc_titles.h"
#include "platform/vb/interaction.h"
#include "security/rights/Cls_Security.h"

namespace stock {

bool may_post_from(const std::string& form, const std::string& refusal) {
  if (Cls_Security().rights_on_form(form, Session().UserKey).Habilitado) return true;
  vb::MsgBox(refusal, vb::vbOKOnly | vb::vbExclamation, Voq_Proc::kMessageTitle);
  return false;
}

}  // namespace stock
