/*
 * Answers whether the session's user may make a given change on a form: the form's rights are
 * fetched on each call, the change picks one flag, and a refusal shows a message box before false
 * is returned.
 */
#include "products/codes/code_rights.h"

#include "core/session/session_context.h"
#include "platform/vb/interaction.h"
#include "security/rights/Cls_Security.h"

namespace products::codes {

bool may(std::string_view form_name, Change change) {
  const security::FormRights r = Cls_Security().rights_on_form(form_name, Session().UserKey);
  // Starts as refused, so a value outside the cases below is denied.
  bool allowed = false;
  switch (change) {
    case Change::Insert:
      allowed = r.Inclusao;
      break;
    case Change::Edit:
      allowed = r.Edicao;
      break;
    case Change::Delete:
      allowed = r.Exclusao;
      break;
    case Change::Print:
      allowed = r.Impressao;
      break;
  }
  if (allowed) return true;
  vb::MsgBox(
      "Acesso Negado.\r\nVocê não tem Privilégios para Executar esta Operação!\r\n\r\n"
      "Solicite ao administrador do sistema a liberação necessária para essa função.",
      vb::vbExclamation, "Acesso Negado!");
  return false;
}

}  // namespace products::codes
