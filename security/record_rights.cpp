#include "security/record_rights.h"

#include "core/session_context.h"
#include "platform/ui/desktop.h"
#include "security/Cls_Security.h"

namespace security {

bool holds_record_right(std::string_view form_name, RecordChange change,
                        std::string_view user_key) {
  const FormRights r = Cls_Security().rights_on_form(form_name, user_key);
  switch (change) {
    case RecordChange::Insert:
      return r.Inclusao;
    case RecordChange::Edit:
      return r.Edicao;
    case RecordChange::Delete:
      return r.Exclusao;
  }
  return false;
}

bool holds_record_right(std::string_view form_name, RecordChange change) {
  return holds_record_right(form_name, change, Session().UserKey);
}

void require_record_right(std::string_view form_name, RecordChange change,
                          std::string_view user_key) {
  if (!holds_record_right(form_name, change, user_key)) throw AccessDenied();
}

void require_record_right(std::string_view form_name, RecordChange change) {
  require_record_right(form_name, change, Session().UserKey);
}

bool record_right_or_refuse(std::string_view form_name, RecordChange change) {
  if (holds_record_right(form_name, change)) return true;
  ui::MsgBox(kAccessDeniedText, ui::vbExclamation, kAccessDeniedTitle);
  return false;
}

}  // namespace security
