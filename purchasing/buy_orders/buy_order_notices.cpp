#include "purchasing/buy_orders/buy_order_notices.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace purchasing::buy_orders {
namespace {

struct Event {
  std::string subject;
  std::string memo;
  bool buyer_responsible = true;
  bool approvers_take_part = false;
  bool reminder = false;
};

Event event_of(db::Connection& conn, OrderNotice notice, const std::string& raw_number) {
  const std::string number = vb::Trim(raw_number);
  const std::string time = notice_time(conn);
  const std::string end = std::string("\r\n\r\n") + kSystemSignature;
  switch (notice) {
    case OrderNotice::ConfirmedChange:
      return {kNoticePrefix + std::string("Pedido ") + number +
                  " com recebimento confirmado pelo fornecedor foi alterado!",
              "O Pedido de Compra número " + number +
                  " já possuía registro de recebimento confirmado pelo fornecedor mas foi "
                  "alterado às " +
                  time +
                  ".\r\nPor favor, verifique se não é necessário enviar o pedido novamente ao "
                  "fornecedor, já que o mesmo pode ter sofrido alterações que invalidem a versão "
                  "enviada e confirmada anteriormente." +
                  end,
              true, false, true};
    case OrderNotice::ApprovalReset:
      return {kNoticePrefix + std::string("Pedido ") + number +
                  " já aprovado ou rejeitado pelo aprovador foi alterado!",
              "O Pedido de Compra número " + number +
                  " já se encontrava aprovado ou rejeitado, porém, foi alerado às " + time +
                  " e por esse motivo foi recolocado na condição de AGUARDANDO APROVAÇÃO." + end,
              true, false, false};
    case OrderNotice::AwaitingApproval:
      return {kNoticePrefix + std::string("O Pedido ") + number +
                  " aguarda a aprovação por um dos aprovadores!",
              "O Pedido de Compra número " + number + " entrou às " + time +
                  " na condição de AGUARDANDO APROVAÇÃO.\r\nEle seguirá bloqueado até que um dos "
                  "aprovadores o autorize." +
                  end,
              false, true, true};
  }
  return {};
}

// The event's reminders: the owner's employee, the responsible when another employee, and
// every participant; none when the owner is no user.
void add_reminders(db::Connection& conn, const std::string& event_key) {
  conn.execute(
      "INSERT INTO CRM_Follow_Up_Alert (crma_pkey, crma_crmf_fkey, crma_empl_fkey,"
      " crma_alert_data_base, crma_alert_minutes, crma_alert_minutes_actual, crma_send_mail,"
      " crma_mail_sended, crma_exibir_mural)"
      " SELECT NEWID(), f.crmf_pkey, e.empl, f.crmf_data_inicio, 0, 0, 0, 0, 0"
      " FROM CRM_Follow_Up f JOIN VOQ_User u ON u.cuse_pkey = f.crmf_owner_cuse_fkey"
      " CROSS JOIN LATERAL (SELECT DISTINCT empl FROM (SELECT NULLIF(btrim(u.cuse_empl_fkey::text),"
      " '') AS empl UNION ALL SELECT NULLIF(btrim(f.crmf_para_empl_fkey::text), '')"
      " UNION ALL SELECT NULLIF(btrim(p.crmp_empl_fkey::text), '') FROM CRM_Follow_Up_Participantes"
      " p WHERE p.crmp_crmf_fkey = f.crmf_pkey) a WHERE empl IS NOT NULL) e"
      " WHERE f.crmf_pkey = $1",
      {event_key});
}

std::string create_event(db::Connection& conn, const std::string& order_key,
                         const std::string& subject, const std::string& memo,
                         bool buyer_responsible) {
  db::Recordset rs = conn.open(
      "INSERT INTO CRM_Follow_Up (crmf_pkey, crmf_owner_cuse_fkey, crmf_buyo_fkey,"
      " crmf_dist_fkey, crmf_data_inicio, crmf_data_termino, crmf_assunto, crmf_local,"
      " crmf_prioridade, crmf_particular, crmf_pessoal, crmf_concluido, crmf_gera_ocupacao,"
      " crmf_memo, crmf_para_empl_fkey, crmf_upda_datetime, crmf_upda_cuse_fkey)"
      " SELECT NEWID(), $1, $2, o.buyo_dist_fkey, date_trunc('day', GETDATE()),"
      " date_trunc('day', GETDATE()) + interval '1 day', $3, '', 'A', 1, 0, 0, 0, $4,"
      " CASE WHEN $5 THEN NULLIF(btrim(o.buyo_buye_empl_fkey::text), '') END, GETDATE(), $1"
      " FROM (SELECT $2::text AS k) x LEFT JOIN Buy_Order o ON o.buyo_pkey = x.k"
      " RETURNING crmf_pkey",
      {Session().SystemUserKey, order_key, subject, memo, buyer_responsible});
  return core::text_of(rs, 0);
}

}  // namespace

std::string notice_time(db::Connection& conn) {
  return vb::Format(db::Value(conn.server_now()), "dd/mm/yyyy hh:nn:ss");
}

void notify(db::Connection& conn, OrderNotice notice, const std::string& number,
            const std::string& order_key) {
  const Event e = event_of(conn, notice, number);
  const std::string key = create_event(conn, order_key, e.subject, e.memo, e.buyer_responsible);
  if (e.approvers_take_part) {
    conn.execute(
        "INSERT INTO CRM_Follow_Up_Participantes (crmp_pkey, crmp_crmf_fkey, crmp_name,"
        " crmp_mail, crmp_empl_fkey)"
        " SELECT NEWID(), $1, btrim(COALESCE(e.empl_desc::text, '')),"
        " btrim(COALESCE(e.empl_inet_mail::text, '')), e.empl_pkey"
        " FROM (SELECT DISTINCT boap_empl_fkey FROM Buy_Order_Approvers) a"
        " JOIN Employee e ON e.empl_pkey = a.boap_empl_fkey"
        " WHERE e.empl_pkey IS DISTINCT FROM (SELECT buyo_buye_empl_fkey FROM Buy_Order"
        " WHERE buyo_pkey = $2)",
        {key, order_key});
  }
  if (e.reminder) add_reminders(conn, key);
}

void notify_buyer(db::Connection& conn, const std::string& order_key, const std::string& subject,
                  const std::string& memo, bool reminder) {
  const std::string key = create_event(conn, order_key, subject, memo, true);
  if (reminder) add_reminders(conn, key);
}

}  // namespace purchasing::buy_orders
