/*
 * Prepares the mails that ask approvers to approve a purchase order and keeps their rows in the
 * mail tables. order_mail collects the order's facts and the template, and approval_link and body
 * turn them into the text for one approver without touching the database. queue then stores the
 * mail in the account's Deleted box and returns its id. With that id, release moves the mail to
 * the Outgoing box and records the approval entry, while withdraw deletes the mail and its
 * attachment rows.
 */
#include "purchasing/buy_orders/browse/buy_order_approval_mail.h"

#include "core/data/marn_generic_transaction.h"
#include "core/mail/email.h"
#include "core/numbering/numbering.h"
#include "core/text/mod_general_trevandolio_text.h"
#include "platform/vb/strings.h"

namespace purchasing::buy_orders::approval_mail {

namespace {

using db::Value;

std::string replace_all(std::string text, const std::string& from, const std::string& to) {
  return vb::Replace(text, from, to);
}

// Gives the first column of the first row, trimmed. No row and a NULL both come back as empty
// text, so callers can't tell them apart.
std::string first_text(db::Connection& conn, const char* sql, std::initializer_list<Value> p) {
  db::Recordset rs = conn.open(sql, p);
  return rs.EOF_() ? std::string() : vb::Trim(rs.Fields(0).Value().text_or_empty());
}

// The comparison is exact, so the name must already be in upper case. In body, the answer decides
// whether the project link is filled in at all.
bool group_database(const std::string& database_upper) {
  for (const char* name : {"SOLDRAN", "VADUVORA", "VIDUDA", "RIDODUD_IRODIZUV", "ZAZURIZ"})
    if (database_upper == name) return true;
  return false;
}

}  // namespace

// The inner joins drop an approver who has no user or employee row, and list one with two users
// twice, once per user key. A missing mail address comes back empty and the approver stays in the
// list. Lower boap_hierarchia values come first, with the keys settling ties.
std::vector<Approver> approvers(db::Connection& conn) {
  std::vector<Approver> out;
  for (db::Recordset rs = conn.open(
           "SELECT btrim(COALESCE(empl_email_comercial, '')), btrim(cuse_pkey) FROM"
           " Buy_Order_Approvers INNER JOIN VOQ_User ON boap_empl_fkey = cuse_empl_fkey INNER"
           " JOIN Employee ON boap_empl_fkey = empl_pkey WHERE boap_email_aprovacao = 1 ORDER BY"
           " boap_hierarquia, boap_empl_fkey, cuse_pkey");
       !rs.EOF_(); rs.MoveNext())
    out.push_back({rs.Fields(0).Value().text_or_empty(), rs.Fields(1).Value().text_or_empty()});
  return out;
}

// Whatever isn't found leaves its fields as they started, without an error. The body template is
// returned with its markers still in place, because the approval link differs for each approver;
// only the subject is completed here.
OrderMail order_mail(db::Connection& conn, const std::string& order_key,
                     const MailSettings& settings) {
  OrderMail m;
  db::Recordset order = conn.open(
      "SELECT btrim(buyo_docu_numb), btrim(COALESCE(dist_alia, '')), COALESCE((SELECT"
      " trunc(pcext_numeric_01, 2) FROM Pedido_Compra_Extensao WHERE pcext_buyo_id = buyo_id),"
      " 0) FROM Buy_Order LEFT JOIN Distributor ON buyo_dist_fkey = dist_pkey WHERE buyo_pkey ="
      " $1",
      {Value(order_key)});
  if (!order.EOF_()) {
    m.number = order.Fields(0).Value().text_or_empty();
    m.supplier = order.Fields(1).Value().text_or_empty();
    // The fraction is dropped, so 57.90 gives project 57. An order without an extension row gives
    // 0, which body treats as having no project.
    m.project = static_cast<long>(order.Fields(2).Value().to_double());
  }
  m.company = first_text(conn, "SELECT ente_desc FROM enterprise WHERE ente_pkey = '01'", {});
  // The id is compared as text, so a setting that matches no template simply finds no row.
  db::Recordset tpl = conn.open(
      "SELECT COALESCE(emtpl_email_subject, ''), COALESCE(emtpl_email_body, '') FROM"
      " Email_Template WHERE emtpl_id::text = $1",
      {Value(settings.mail_template)});
  if (!tpl.EOF_()) {
    m.subject = tpl.Fields(0).Value().text_or_empty();
    m.body_template = tpl.Fields(1).Value().text_or_empty();
  }
  // A marker whose value is empty is removed from the subject. @FILIAL receives the company name
  // read above, not the order's branch.
  m.subject = replace_all(
      replace_all(replace_all(m.subject, "@NUMERO_PEDIDO", m.number), "@FORNECEDOR", m.supplier),
      "@FILIAL", m.company);
  m.repository_unit =
      first_text(conn, "SELECT rpool_index_unidade FROM repositorio_pool WHERE rpool_id::text = $1",
                 {Value(settings.pool)});
  return m;
}

std::string file_code(const std::string& database_upper) {
  return mod_General_Trevandolio::AbbreviateText(database_upper, 5);
}

// A # in a URL starts the fragment, which browsers don't send to the server, so it is escaped in
// both user keys: A#1 becomes A%231. The order key and the database name go in as given.
std::string approval_link(const std::string& pattern, const std::string& order_key,
                          const std::string& user_key, const std::string& database,
                          const std::string& approver_key) {
  std::string link = replace_all(pattern, "{0}", order_key);
  link = replace_all(link, "{1}", replace_all(user_key, "#", "%23"));
  link = replace_all(link, "{2}", database);
  return replace_all(link, "{3}", replace_all(vb::Trim(approver_key), "#", "%23"));
}

std::string body(const OrderMail& mail, const std::string& link, const std::string& memo,
                 const std::string& database_upper, const std::string& project_url,
                 const std::string& session_id) {
  std::string text = replace_all(mail.body_template, "@NUMERO_PEDIDO", mail.number);
  text = replace_all(text, "@FORNECEDOR", mail.supplier);
  text = replace_all(text, kApprovalLink, link);
  // The memo goes in after the number, supplier and approval link, so those markers are left as
  // typed if they occur inside it.
  text = replace_all(text, "@MEMO", memo);
  // For other databases the project marker stays in the text as the template has it.
  if (!group_database(database_upper)) return text;
  // Without a project the label goes together with the marker, so no empty heading is left in the
  // mail.
  if (mail.project <= 0)
    return replace_all(replace_all(text, "LINK DE PROJETO:", ""), kProjectLink, "");
  std::string project = project_url + "?idprojeto=" + std::to_string(mail.project);
  // Only SOLDRAN passes the real session id. For VIDUDA and project 57 the address ends in
  // ?idprojeto=57&id_sessao=0&filial=SOLDRAN.
  project += database_upper == "SOLDRAN" ? "&id_sessao=" + session_id + "&filial=SOLDRAN"
                                         : "&id_sessao=0&filial=SOLDRAN";
  return replace_all(text, kProjectLink, project);
}

std::string repository_folder(const std::string& unit, const std::string& account,
                              std::int64_t email_id) {
  return "#" + unit + ":\\ANEXOS DE EMAIL\\ID-CONTA-" + vb::Trim(account) + "\\ID-MSG-" +
         std::to_string(email_id) + "\\";
}

// The mail and its attachment row are stored together or not at all. Only the row is written here,
// not the PDF itself.
std::int64_t queue(db::Connection& conn, long account, const Approver& to,
                   const std::string& subject, const std::string& body,
                   const std::string& file_name, const std::string& unit) {
  Marn_Generic::TransactionScope tx(conn, "frmProduct_Request_Maintenance.Gerar_Email_Aprovacao()");
  const long deleted = core::account_mailbox(conn, account, core::Mailbox::Deleted);
  const std::int64_t id = core::queue_email(conn, {.origem = "",
                                                   .destino = to.address,
                                                   .assunto = subject,
                                                   .corpo = body,
                                                   .caixa = deleted,
                                                   .conta = account});
  const std::int64_t attachment =
      core::next_number(conn, {.table = "Email_Anexo", .column = "emanx_id"});
  // The extension has its own column, so the last four characters are cut from the name: PC-10.pdf
  // is stored as PC-10. They aren't compared with .pdf, so the caller must pass a name with that
  // ending. Names of four characters or fewer are kept whole.
  conn.execute(
      "INSERT INTO Email_Anexo (emanx_id, emanx_email_id, emanx_arquivo_nome,"
      " emanx_arquivo_extensao, emanx_caminho) VALUES ($1, $2, $3, '.pdf', $4)",
      {Value(static_cast<long long>(attachment)), Value(static_cast<long long>(id)),
       Value(file_name.size() > 4 ? file_name.substr(0, file_name.size() - 4) : file_name),
       Value(repository_folder(unit, std::to_string(account), id))});
  tx.commit();
  return id;
}

// Moving the mail and recording the approval entry share one transaction, so a mail doesn't reach
// the Outgoing box without its entry. The memo is kept as that entry's remarks.
void release(db::Connection& conn, std::int64_t email_id, long account,
             const std::string& order_key, const std::string& user_key, const std::string& memo) {
  Marn_Generic::TransactionScope tx(conn, "frmProduct_Request_Maintenance.Gerar_Email_Aprovacao()");
  conn.execute("UPDATE Email SET email_emcai_id = $2 WHERE email_id = $1",
               {Value(static_cast<long long>(email_id)),
                Value(core::account_mailbox(conn, account, core::Mailbox::Outgoing))});
  const std::int64_t id =
      core::next_number(conn, {.table = "QIX_Pedidos_Compra_Aprovacoes", .column = "pcapr_id"});
  conn.execute(
      "INSERT INTO QIX_Pedidos_Compra_Aprovacoes (pcapr_id, pcapr_buyo_fkey, pcapr_regi_date,"
      " pcapr_status_aprovacao, pcapr_cuse_fkey, pcapr_observacoes) VALUES ($1, $2, GETDATE(), 2,"
      " $3, $4)",
      {Value(static_cast<long long>(id)), Value(order_key), Value(user_key), Value(memo)});
  tx.commit();
}

// Takes back what queue stored, attachments first so that none refers to a mail already gone. An
// approval entry written by release is not touched.
void withdraw(db::Connection& conn, std::int64_t email_id) {
  Marn_Generic::TransactionScope tx(conn, "frmProduct_Request_Maintenance.Gerar_Email_Aprovacao()");
  conn.execute("DELETE FROM Email_Anexo WHERE emanx_email_id = $1",
               {Value(static_cast<long long>(email_id))});
  conn.execute("DELETE FROM Email WHERE email_id = $1", {Value(static_cast<long long>(email_id))});
  tx.commit();
}

}  // namespace purchasing::buy_orders::approval_mail
