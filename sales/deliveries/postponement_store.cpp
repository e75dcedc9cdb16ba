#include "sales/deliveries/postponement_store.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/deliveries/order_follow_up.h"

namespace sales::deliveries {
namespace {

db::Connection& conn() { return Session().Connection(); }

vb::DateTime next_day(const vb::DateTime& d) {
  return vb::DateTime::from_day_number(d.day_number() + 1);
}

// The reminder of a postponed line: the order's administrative employee is responsible; without
// one the creator's employee, with the last changer's as participant when it is another.
void leave_reminder(const NewPostponement& p, const std::string& reason, const std::string& memo) {
  db::Recordset rs = conn().open(
      "SELECT seli_vivi_fkey, seli_prod_bar__code, seli_prod_desc,"
      " ea.empl_pkey AS Alteracao_Empl_Pkey, ec.empl_pkey AS Criacao_Empl_Pkey,"
      " ea.empl_desc, ea.empl_inet_mail, vivi_adm_empl_fkey"
      " FROM Sell_Order_Iten INNER JOIN Sell_Order ON seli_vivi_fkey = vivi_pkey"
      " LEFT JOIN VOQ_User ua ON ua.cuse_pkey = vivi_cuse_fkey"
      " LEFT JOIN Employee ea ON ea.empl_pkey = ua.cuse_empl_fkey"
      " LEFT JOIN VOQ_User uc ON uc.cuse_pkey = vivi_owne_cuse_fkey"
      " LEFT JOIN Employee ec ON ec.empl_pkey = uc.cuse_empl_fkey"
      " WHERE seli_pkey = $1",
      {db::Value(p.seli_pkey)});
  if (rs.EOF_()) return;
  const std::string code = core::trimmed(rs, "seli_prod_bar__code");
  const std::string desc = core::trimmed(rs, "seli_prod_desc");
  const vb::DateTime today = Marn_Generic::GetServerDate().date_part();
  follow_up::Event e;
  e.vivi_pkey = core::trimmed(rs, "seli_vivi_fkey");
  e.start = today;
  e.end = next_day(today);
  e.subject = "VOQMARN 5.0: ATENÇÃO! O item " + code + " - " + desc + " foi prorrogado!";
  e.memo = "O item [" + code + "] - [" + desc + "] foi prorrogado às " +
           vb::Format(Marn_Generic::GetServerDate(), "General Date") + " por " +
           Session().UserName + " conforme especificação abaixo:\r\n" +
           "Emissão............: " + vb::Format(p.regi_date, "dd/MM/yyyy") + "\r\n" +
           "Motivo.............: " + reason + "\r\n" +
           "Prorrogado Para....: " + vb::Format(p.deli_date, "dd/MM/yyyy") + "\r\n" +
           "Observações........: " + memo + "\r\n\r\n" +
           "** MENSAGEM GERADA AUTOMATICAMENTE PELO SISTEMA **";
  const std::string admin = core::trimmed(rs, "vivi_adm_empl_fkey");
  if (!admin.empty()) {
    e.responsible = admin;
  } else {
    e.responsible = core::trimmed(rs, "Criacao_Empl_Pkey");
    const std::string changer = core::trimmed(rs, "Alteracao_Empl_Pkey");
    if (!changer.empty() && changer != e.responsible)
      e.participants.push_back(
          {core::trimmed(rs, "empl_desc"), core::trimmed(rs, "empl_inet_mail"), changer});
  }
  e.owner = Session().SystemUserKey;
  const std::string event = follow_up::add_event(conn(), e);
  follow_up::add_alert(conn(), event, 0, false);
}

}  // namespace

std::vector<std::string> postponement_reasons() {
  return core::first_column(
      conn().open("SELECT DISTINCT btrim(soip_reason::text) AS r FROM Sell_Order_Iten_Prorrogation"
                  " WHERE soip_reason IS NOT NULL ORDER BY r"));
}

std::vector<Postponement> postponements(const std::string& seli_pkey) {
  std::vector<Postponement> out;
  for (db::Recordset rs = conn().open(
           "SELECT soip_pkey, soip_regi_date, soip_deli_date, soip_reason, soip_memo, cuse_desc"
           " FROM Sell_Order_Iten_Prorrogation INNER JOIN VOQ_User ON soip_cuse_fkey = cuse_pkey"
           " WHERE soip_seli_fkey = $1 ORDER BY soip_regi_date, soip_pkey",
           {db::Value(seli_pkey)});
       !rs.EOF_(); rs.MoveNext()) {
    Postponement p;
    p.key = core::trimmed(rs, "soip_pkey");
    if (!rs.Fields("soip_regi_date").Value().is_null())
      p.regi_date = rs.Fields("soip_regi_date").Value().to_date();
    if (!rs.Fields("soip_deli_date").Value().is_null())
      p.deli_date = rs.Fields("soip_deli_date").Value().to_date();
    p.reason = core::trimmed(rs, "soip_reason");
    p.memo = core::trimmed(rs, "soip_memo");
    p.user_name = core::trimmed(rs, "cuse_desc");
    out.push_back(std::move(p));
  }
  return out;
}

void add_postponement(const NewPostponement& p) {
  const std::string reason = vb::Trim(p.reason);
  const std::string memo = vb::Trim(p.memo);
  Marn_Generic::TransactionScope tx("frmSell_Order_Prorrogation_New.cmdAdd_Click()");
  conn().execute(
      "INSERT INTO Sell_Order_Iten_Prorrogation (soip_pkey, soip_regi_date, soip_seli_fkey,"
      " soip_reason, soip_memo, soip_deli_date, soip_cuse_fkey)"
      " VALUES (NEWID(), $1, $2, $3, $4, $5, $6)",
      {db::Value(p.regi_date), db::Value(p.seli_pkey), db::Value(reason), db::Value(memo),
       db::Value(p.deli_date), db::Value(Session().UserKey)});
  if (p.reminder) leave_reminder(p, reason, memo);
  tx.commit();
}

void remove_postponement(const std::string& soip_pkey) {
  conn().execute("DELETE FROM Sell_Order_Iten_Prorrogation WHERE soip_pkey = $1",
                 {db::Value(soip_pkey)});
}

}  // namespace sales::deliveries
