#include "sales/deliveries/order_follow_up.h"

#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace sales::follow_up {
namespace {

db::Value text_or_null(const std::string& s) {
  const std::string t = vb::Trim(s);
  return t.empty() ? db::Value::null() : db::Value(t);
}

db::Value date_or_null(const std::optional<vb::DateTime>& d) {
  if (!d.has_value()) return db::Value::null();
  return db::Value(d.value());
}

}  // namespace

std::string add_event(db::Connection& conn, const Event& e) {
  const std::string owner = e.owner.empty() ? Session().UserKey : e.owner;
  // Start and end are written together, only when a start is given.
  const db::Value start = date_or_null(e.start);
  const db::Value end = e.start.has_value() ? date_or_null(e.end) : db::Value::null();
  db::Recordset rs = conn.open(
      "INSERT INTO CRM_Follow_Up (crmf_pkey, crmf_owner_cuse_fkey, crmf_vivi_fkey,"
      " crmf_sebu_fkey, crmf_cust_fkey, crmf_data_inicio, crmf_data_termino, crmf_assunto,"
      " crmf_local, crmf_prioridade, crmf_particular, crmf_pessoal, crmf_concluido,"
      " crmf_gera_ocupacao, crmf_memo, crmf_crmc_fkey, crmf_para_empl_fkey, crmf_upda_datetime,"
      " crmf_upda_cuse_fkey)"
      " SELECT NEWID(), $1, CASE WHEN $2 <> '' THEN $2 END, CASE WHEN $2 = '' AND $3 <> ''"
      " THEN $3 END, CASE WHEN $2 <> '' THEN (SELECT vivi_cust_fkey FROM Sell_Order WHERE"
      " vivi_pkey = $2) WHEN $3 <> '' THEN (SELECT sebu_cust_fkey FROM Sell_Order_Budget WHERE"
      " sebu_pkey = $3) END, $4::timestamp, $5::timestamp, $6, '', 'A', 1, 0, 0, 0, $7, NULL,"
      " $8, GETDATE(), $9 RETURNING crmf_pkey",
      {db::Value(owner), db::Value(vb::Trim(e.vivi_pkey)), db::Value(vb::Trim(e.sebu_pkey)), start,
       end, db::Value(vb::Trim(e.subject)), db::Value(vb::Trim(e.memo)),
       text_or_null(e.responsible), db::Value(Session().UserKey)});
  const std::string key = rs.Fields(0).Value().text_or_empty();
  for (const Participant& p : e.participants)
    conn.execute(
        "INSERT INTO CRM_Follow_Up_Participantes (crmp_pkey, crmp_crmf_fkey, crmp_name,"
        " crmp_mail, crmp_empl_fkey) VALUES (NEWID(), $1, $2, $3, $4)",
        {db::Value(key), db::Value(p.name), db::Value(p.mail), text_or_null(p.employee)});
  return key;
}

void add_alert(db::Connection& conn, const std::string& event_key, int minutes, bool wall) {
  conn.execute("DELETE FROM CRM_Follow_Up_Alert WHERE crma_crmf_fkey = $1", {db::Value(event_key)});
  conn.execute(
      "INSERT INTO CRM_Follow_Up_Alert (crma_pkey, crma_crmf_fkey, crma_empl_fkey,"
      " crma_alert_data_base, crma_alert_minutes, crma_alert_minutes_actual, crma_send_mail,"
      " crma_mail_sended, crma_exibir_mural)"
      " SELECT NEWID(), f.crmf_pkey, a.empl, f.crmf_data_inicio, $2, $2, 0, 0, $3"
      " FROM CRM_Follow_Up f JOIN VOQ_User u ON u.cuse_pkey = f.crmf_owner_cuse_fkey"
      " CROSS JOIN LATERAL (SELECT NULLIF(btrim(u.cuse_empl_fkey::text), '') AS empl, 1 AS k"
      " WHERE $3 = 0"
      " UNION ALL SELECT NULLIF(btrim(f.crmf_para_empl_fkey::text), ''), 2"
      " WHERE $3 = 1 OR btrim(COALESCE(f.crmf_para_empl_fkey, '')) <>"
      " btrim(COALESCE(u.cuse_empl_fkey, ''))"
      " UNION ALL SELECT NULLIF(btrim(p.crmp_empl_fkey::text), ''), 3"
      " FROM CRM_Follow_Up_Participantes p WHERE p.crmp_crmf_fkey = f.crmf_pkey) a"
      " WHERE f.crmf_pkey = $1 AND a.empl IS NOT NULL ORDER BY a.k",
      {db::Value(event_key), db::Value(minutes), db::Value(wall ? 1 : 0)});
}

}  // namespace sales::follow_up
