#include "crm/alerts/Cls_CRM_Alert.h"

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "crm/events/event_sql.h"
#include "platform/vb/strings.h"

namespace {

// Whether a reminder row is due at the server's clock.
constexpr const char* kDue =
    "a.crma_alert_data_base IS NOT NULL AND GETDATE() >= a.crma_alert_data_base +"
    " make_interval(mins => COALESCE(a.crma_alert_minutes_actual, 0))";

}  // namespace

Cls_CRM_Alert::Cls_CRM_Alert() : conn_(Session().Connection()) {}
Cls_CRM_Alert::Cls_CRM_Alert(db::Connection& conn) : conn_(conn) {}

void Cls_CRM_Alert::Clear_Alert(const std::string& event_key) {
  conn_.execute("DELETE FROM CRM_Follow_Up_Alert WHERE crma_crmf_fkey = $1",
                {db::Value(vb::Trim(event_key))});
}

void Cls_CRM_Alert::Add_Alert(const std::string& event_key, int minutes, bool wall) {
  const db::Value key(vb::Trim(event_key));
  Marn_Generic::TransactionScope tx(conn_, "Cls_CRM_Alert.Add_Alert()");
  Clear_Alert(event_key);
  db::Recordset event = conn_.open(
      "SELECT f.crmf_data_inicio, btrim(COALESCE(f.crmf_para_empl_fkey, '')) AS responsible,"
      " btrim(COALESCE(u.cuse_empl_fkey, '')) AS owner_employee"
      " FROM CRM_Follow_Up f JOIN VOQ_User u ON u.cuse_pkey = f.crmf_owner_cuse_fkey"
      " WHERE f.crmf_pkey = $1",
      {key});
  if (event.EOF_()) {
    tx.commit();
    return;
  }
  const db::Value base = event.Fields("crmf_data_inicio").Value();
  const std::string responsible = core::text_of(event, "responsible");
  const std::string owner = core::text_of(event, "owner_employee");
  std::vector<std::string> employees;
  if (!wall && !owner.empty()) employees.push_back(owner);
  if (!responsible.empty() && (vb::UCase(responsible) != vb::UCase(owner) || wall))
    employees.push_back(responsible);
  db::Recordset people = conn_.open(
      "SELECT btrim(crmp_empl_fkey::text) FROM CRM_Follow_Up_Participantes WHERE crmp_crmf_fkey ="
      " $1 AND btrim(COALESCE(crmp_empl_fkey, '')) <> '' ORDER BY crmp_pkey",
      {key});
  for (; !people.EOF_(); people.MoveNext()) employees.push_back(core::text_of(people, 0));
  for (const std::string& employee : employees)
    conn_.execute(
        "INSERT INTO CRM_Follow_Up_Alert (crma_pkey, crma_crmf_fkey, crma_empl_fkey,"
        " crma_alert_data_base, crma_alert_minutes, crma_alert_minutes_actual, crma_send_mail,"
        " crma_mail_sended, crma_exibir_mural) VALUES (NEWID(), $1, $2, $3, $4, $4, 0, 0, $5)",
        {key, db::Value(employee), base, db::Value(minutes), db::Value(wall ? 1 : 0)});
  tx.commit();
}

std::vector<crm::DueReminder> Cls_CRM_Alert::due_reminders(const std::string& user_key) {
  const std::string sql =
      "SELECT f.crmf_id, f.crmf_data_inicio, COALESCE(c.crmc_desc, '<NÃO CATEGORIZADO>'),"
      " f.crmf_assunto, " +
      crm::document_number_sql() + ", " + crm::relation_sql("<EVENTO LIVRE>") +
      ", f.crmf_pkey, a.crma_pkey FROM VOQ_User u"
      " JOIN CRM_Follow_Up_Alert a ON a.crma_empl_fkey = u.cuse_empl_fkey"
      " JOIN CRM_Follow_Up f ON f.crmf_pkey = a.crma_crmf_fkey"
      " LEFT JOIN CRM_Categorias c ON c.crmc_pkey = f.crmf_crmc_fkey" +
      crm::event_joins() +
      " WHERE u.cuse_pkey = $1 AND btrim(COALESCE(u.cuse_empl_fkey, '')) <> '' AND " + kDue +
      " ORDER BY f.crmf_data_inicio, voq_digit_number(btrim(f.crmf_id::text)), a.crma_pkey";
  db::Recordset rs = conn_.open(sql, {db::Value(user_key)});
  std::vector<crm::DueReminder> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    crm::DueReminder r;
    r.id = core::trimmed(rs, 0);
    r.start = rs.Fields(1).Value().to_date();
    r.category = core::trimmed(rs, 2);
    r.subject = core::trimmed(rs, 3);
    r.document = core::text_of(rs, 4);
    r.relation = core::text_of(rs, 5);
    r.event_key = core::text_of(rs, 6);
    r.alert_key = core::text_of(rs, 7);
    out.push_back(std::move(r));
  }
  return out;
}

long Cls_CRM_Alert::due_wall_count(const std::string& employee_key) {
  if (vb::Trim(employee_key).empty()) return 0;
  db::Recordset rs = conn_.open(std::string("SELECT count(*) FROM CRM_Follow_Up_Alert a WHERE"
                                            " a.crma_empl_fkey = $1 AND a.crma_exibir_mural = 1"
                                            " AND ") +
                                    kDue,
                                {db::Value(vb::Trim(employee_key))});
  return static_cast<long>(rs.Fields(0).Value().to_long());
}

void Cls_CRM_Alert::snooze(const std::string& alert_key, int minutes) {
  conn_.execute(
      "UPDATE CRM_Follow_Up_Alert SET crma_alert_data_base = GETDATE(),"
      " crma_alert_minutes_actual = $2 WHERE crma_pkey = $1",
      {db::Value(alert_key), db::Value(minutes)});
}

void Cls_CRM_Alert::discard(const std::vector<std::string>& alert_keys) {
  Marn_Generic::TransactionScope tx(conn_, "frmCRM_Lembretes.Descartar_Lembretes()");
  for (const std::string& key : alert_keys)
    conn_.execute("DELETE FROM CRM_Follow_Up_Alert WHERE crma_pkey = $1", {db::Value(key)});
  tx.commit();
}

bool Cls_CRM_Alert::discard_own(const std::string& alert_key, const std::string& user_key) {
  return conn_.execute(
             "DELETE FROM CRM_Follow_Up_Alert WHERE crma_pkey = $1 AND crma_empl_fkey ="
             " (SELECT cuse_empl_fkey FROM VOQ_User WHERE cuse_pkey = $2)",
             {db::Value(alert_key), db::Value(user_key)}) > 0;
}

std::optional<long> Cls_CRM_Alert::chosen_minutes(const std::string& event_key) {
  db::Recordset rs = conn_.open(
      "SELECT crma_alert_minutes FROM CRM_Follow_Up_Alert WHERE crma_crmf_fkey = $1"
      " ORDER BY crma_exibir_mural DESC, crma_pkey LIMIT 1",
      {db::Value(event_key)});
  if (rs.EOF_() || rs.Fields(0).Value().is_null()) return std::nullopt;
  return static_cast<long>(rs.Fields(0).Value().to_long());
}
