/*
 * Reads what the message board lists and the memo behind one entry. The due reminders' joins and
 * conditions sit in one shared SQL fragment, where $1 is the user, so the list and the memo lookup
 * apply the same ownership and due-time test. A reminder's entry carries its key in data; passing
 * that key to reminder_memo fetches the text.
 */
#include "analytics/start_panel/message_board_store.h"

#include "core/data/marn_generic_data.h"
#include "platform/vb/strings.h"

namespace analytics::start_panel {
namespace {

// A null column reads as "", and the padding around stored texts is trimmed off.
std::string text(const db::Recordset& rs, const char* column) {
  return vb::Trim(rs.Fields(column).Value().text_or_empty());
}

// The reminder belongs to the user when it is addressed to the user's employee.
constexpr const char* kOwnDueReminders =
    " FROM CRM_Follow_Up_Alert INNER JOIN CRM_Follow_Up ON crma_crmf_fkey = crmf_pkey"
    " INNER JOIN VOQ_User AS Cuse_Destinatario ON crma_empl_fkey ="
    " Cuse_Destinatario.cuse_empl_fkey"
    " LEFT JOIN VOQ_User AS Cuse_Owner ON crmf_owner_cuse_fkey = Cuse_Owner.cuse_pkey"
    " LEFT JOIN Employee AS Empl_Owner ON Cuse_Owner.cuse_empl_fkey = Empl_Owner.empl_pkey"
    " WHERE Cuse_Destinatario.cuse_pkey = $1 AND crma_exibir_mural = 1"
    " AND crma_alert_data_base IS NOT NULL AND GETDATE() >= crma_alert_data_base +"
    " make_interval(mins => COALESCE(crma_alert_minutes_actual, 0))";

}  // namespace

// The query drops groups whose board text is null or blank, so they give no entry.
std::vector<BoardEntry> board_entries(const std::string& user_key) {
  std::vector<BoardEntry> out;
  for (db::Recordset rs = Marn_Generic::ExecuteSQL(
           "SELECT cgrp_name, cgrp_mural FROM VOQ_Users_Groups"
           " INNER JOIN VOQ_Groups ON cusg_cgrp_fkey = cgrp_pkey WHERE cusg_cuse_fkey = $1"
           " AND TRIM(COALESCE(cgrp_mural, '')) <> '' ORDER BY cgrp_name, cgrp_pkey",
           {db::Value(user_key)});
       !rs.EOF_(); rs.MoveNext())
    out.push_back({true, "GRUPO [" + text(rs, "cgrp_name") + "]", "Mensagem fixa para o Grupo",
                   text(rs, "cgrp_mural")});
  // A reminder is due once its base time plus its minutes has passed: 10:00 with 30 minutes is
  // listed from 10:30, and null minutes count as 0.
  for (db::Recordset rs = Marn_Generic::ExecuteSQL(
           std::string("SELECT Empl_Owner.empl_desc AS De, crmf_assunto AS Assunto, crma_pkey") +
               kOwnDueReminders + " ORDER BY crmf_data_inicio, crmf_id, crma_pkey",
           {db::Value(user_key)});
       !rs.EOF_(); rs.MoveNext())
    out.push_back({false, text(rs, "De"), text(rs, "Assunto"), text(rs, "crma_pkey")});
  return out;
}

// The user's key is tested again here, so knowing another user's alert key does not give its memo.
std::optional<std::string> reminder_memo(const std::string& alert_key,
                                         const std::string& user_key) {
  // The fragment already uses $1 for the user, so the alert's key has to be bound second, as $2.
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      std::string("SELECT crmf_memo") + kOwnDueReminders + " AND crma_pkey = $2",
      {db::Value(user_key), db::Value(alert_key)});
  if (rs.EOF_()) return std::nullopt;
  return text(rs, "crmf_memo");
}

}  // namespace analytics::start_panel
