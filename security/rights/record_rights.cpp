#include "security/rights/record_rights.h"

#include "core/session/session_context.h"
#include "platform/vb/interaction.h"
#include "security/rights/Cls_Security.h"

namespace security {

const char* right_letter(RecordChange change) {
  switch (change) {
    case RecordChange::Insert:
      return kRightInsert.data();
    case RecordChange::Edit:
      return kRightEdit.data();
    case RecordChange::Delete:
      return kRightDelete.data();
  }
  return "";
}

std::string record_right_condition(int form, int user, int letter) {
  // A letter is held when a rights row of the user or of one of his groups, on a menu item
  // that still exists, carries it with its case (rights_on_form joins the same rows' letters).
  const std::string f = "$" + std::to_string(form);
  const std::string u = "$" + std::to_string(user);
  const std::string l = "$" + std::to_string(letter);
  return "EXISTS (SELECT 1 FROM VOQ_Rights INNER JOIN VOQ_Menu_Schema ON voqr_msch_fkey ="
         " msch_pkey WHERE voqr_form_name_cadastro = " +
         f + " AND (voqr_cuse_fkey = " + u +
         " OR voqr_cgrp_fkey IN (SELECT cusg_cgrp_fkey FROM VOQ_Users_Groups WHERE"
         " cusg_cuse_fkey = " +
         u + ")) AND strpos(voqr_tag::text, " + l + "::text) > 0)";
}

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
  vb::MsgBox(kAccessDeniedText, vb::vbExclamation, kAccessDeniedTitle);
  return false;
}

}  // namespace security
