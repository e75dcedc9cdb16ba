#include "invoicing/dispatch/sac_campaign_store.h"

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/mail/email.h"
#include "core/session/session_context.h"
#include "platform/vb/strings.h"

namespace invoicing::sac {

namespace {

db::Connection& conn() { return Session().Connection(); }

}  // namespace

std::vector<Campaign> running_campaigns() {
  db::Recordset rs = conn().open(
      "SELECT saccp_id, saccp_nome FROM SAC_Campanha WHERE saccp_data_termino IS NULL"
      " ORDER BY saccp_id");
  std::vector<Campaign> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({static_cast<int>(rs.Fields(0).Value().to_long()), core::trimmed(rs, 1)});
  return out;
}

Target invoice_target(const std::string& fiou_pkey) {
  db::Recordset rs = conn().open(
      "SELECT btrim(COALESCE(fiou_dist_fkey, '')), btrim(COALESCE(fiou_cust_fkey, '')),"
      " COALESCE(c.cust_inet_mail, ''), COALESCE(c.cust_alia, ''), COALESCE(d.dist_inet_mail, ''),"
      " COALESCE(d.dist_alia, '') FROM Fiscal_Document_Out"
      " LEFT JOIN Customer c ON c.cust_pkey = fiou_cust_fkey"
      " LEFT JOIN Distributor d ON d.dist_pkey = fiou_dist_fkey WHERE fiou_pkey = $1",
      {db::Value(fiou_pkey)});
  Target t;
  if (rs.EOF_()) return t;
  t.dist_fkey = core::text_of(rs, 0);
  if (t.dist_fkey.empty()) {
    t.cust_fkey = core::text_of(rs, 1);
    t.email = core::trimmed(rs, 2);
    t.name = core::trimmed(rs, 3);
  } else {
    t.email = core::trimmed(rs, 4);
    t.name = core::trimmed(rs, 5);
  }
  return t;
}

NewEvent new_event(int campaign) {
  db::Recordset rs = conn().open(
      "SELECT NEWID()::text, COALESCE(saccp_url_customizada, '') FROM SAC_Campanha"
      " WHERE saccp_id = $1",
      {db::Value(campaign)});
  if (rs.EOF_()) return {};
  NewEvent e;
  e.id = vb::Replace(vb::Replace(core::text_of(rs, 0), "{", ""), "}", "");
  e.url = vb::LCase(
      vb::Replace(vb::Replace(vb::Replace(core::text_of(rs, 1), "{ID}", e.id), "{", ""), "}", ""));
  return e;
}

void record_event(const std::string& fiou_pkey, int campaign, const NewEvent& event,
                  const Target& target) {
  Marn_Generic::TransactionScope tx("frmNF_Despacho.cmdSAC_Click()");
  conn().execute(
      "INSERT INTO SAC_Campanha_Evento (sacce_id, sacce_saccp_id, sacce_data_emissao, sacce_url,"
      " sacce_alvo_email, sacce_alvo_cust_fkey, sacce_alvo_dist_fkey) VALUES ($1, $2, GETDATE(),"
      " $3, $4, $5, $6)",
      {db::Value(event.id), db::Value(campaign), db::Value(event.url), db::Value(target.email),
       target.cust_fkey.empty() ? db::Value::null() : db::Value(target.cust_fkey),
       target.dist_fkey.empty() ? db::Value::null() : db::Value(target.dist_fkey)});
  db::Recordset rs = conn().open(
      "SELECT COALESCE(t.emtpl_email_subject, ''), COALESCE(t.emtpl_email_body, ''),"
      " COALESCE((SELECT upper(btrim(site_alia)) FROM Site WHERE site_site = d.fiou_site"
      " ORDER BY site_pkey LIMIT 1), ''), btrim(COALESCE(d.fiou_pedido_nosso, ''))"
      " FROM SAC_Campanha c LEFT JOIN Email_Template t ON t.emtpl_id = c.saccp_emtpl_id"
      " LEFT JOIN Fiscal_Document_Out d ON d.fiou_pkey = $2 WHERE c.saccp_id = $1",
      {db::Value(campaign), db::Value(fiou_pkey)});
  core::QueuedEmail mail;
  mail.destino = target.email;
  if (!rs.EOF_()) {
    mail.assunto = vb::Replace(vb::Replace(core::text_of(rs, 0), "@FILIAL", core::text_of(rs, 2)),
                               "@PEDIDO", core::text_of(rs, 3));
    mail.corpo = vb::Replace(vb::Replace(core::text_of(rs, 1), kLinkPlaceholder, event.url),
                             "@CLIENTE", target.name);
  }
  mail.caixa = 1;
  core::queue_email(conn(), mail);
  tx.commit();
}

}  // namespace invoicing::sac
