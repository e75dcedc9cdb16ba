/*
 * Carries one outgoing document from the user's confirmation to the authority's answer. The checks
 * on issuer, titles, release request and consumer come first, then the numbering, the choice of a
 * message for the transmitter, the sending and the refresh of the workbench. A failed check or a
 * "no" ends the request. To tell what this sending changed, the protocol and refusal stored in the
 * document are read before it and again after the refresh. The routing and waiting rules are plain
 * functions of the settings.
 */
#include "fiscal/screens/nfe/nfe_request.h"

#include <cmath>
#include <optional>
#include <stdexcept>

#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_work.h"
#include "core/interop/Cls_Interop.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/services/hook_registry.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/marn_generic_validators.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/nfe/Cls_NFe_Validation.h"
#include "fiscal/nfe/nfe_numbering.h"
#include "fiscal/nfe/return_pass.h"
#include "fiscal/screens/nfe/consumer_dialog.h"
#include "platform/db/connection.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"

namespace fiscal::nfe {
namespace {

constexpr int kYes = 2, kQuestionIcon = 5, kInformationIcon = 3;
constexpr const char* kFixTitles =
    "Para corrigir essa situação clique em \"NÃO\", detalhe a nota fiscal, vá na aba "
    "\"Cobrança\" e clique no botão \"Redefinir\".";

// The session's state is asked for by type, so this wrapper gives the hooks an entry of their own.
struct Hooks {
  NfeRequestHooks hooks;
};
NfeRequestHooks& hooks() { return Session().State<Hooks>().hooks; }

db::Connection& conn() { return Session().Connection(); }

std::string text(db::Recordset& rs, const char* field) {
  return rs.Fields(field).Value().text_or_empty();
}

bool ask(const std::string& prompt) {
  // Anything but Yes counts as a no, which makes the checks below stop the request.
  return vb::MsgBox(prompt, vb::vbYesNo | vb::vbQuestion, core::kAppTitle) == vb::vbYes;
}

int task(const std::string& instruction, const std::string& content, int buttons, int icon) {
  return Voq_Proc::ShowTaskDialog(nullptr, instruction, content, "", core::kAppTitle,
                                  Voq_Proc::kTaskDialogFooter, buttons, icon, kInformationIcon);
}

// The titles: missing when the movement type demands them, or their sum off the total.
bool titles_accepted(const std::string& pkey) {
  // n counts the titles of the document without exception, while the two sums leave out those
  // created by a renegotiation. The IS NOT NULL inside the subquery is needed: a single null in a
  // NOT IN list keeps the condition from being true, and the sum would come back null.
  db::Recordset rs = conn().open(
      "SELECT (SELECT count(*) FROM Account_ToReceive WHERE tore_fiou_fkey = d.fiou_pkey) AS n,"
      " (SELECT sum(tore_valu) FROM Account_ToReceive WHERE tore_fiou_fkey = d.fiou_pkey AND"
      " tore_pkey NOT IN (SELECT rere_new__tore_fkey FROM Account_ToReceive_Renegotiation"
      " WHERE rere_new__tore_fkey IS NOT NULL)) AS total, trunc(d.fiou_valu, 2) AS valu_cut,"
      " trunc((SELECT sum(tore_valu) FROM Account_ToReceive WHERE tore_fiou_fkey = d.fiou_pkey AND"
      " tore_pkey NOT IN (SELECT rere_new__tore_fkey FROM Account_ToReceive_Renegotiation"
      " WHERE rere_new__tore_fkey IS NOT NULL)), 2) AS total_cut,"
      " coalesce(m.moty_gera_dupl, 0) AS gera, btrim(x.fiex_grupo_fiou_fkey) AS grupo"
      " FROM Fiscal_Document_Out d LEFT JOIN Moviment_Type m ON m.moty_pkey = d.fiou_moty_fkey"
      " LEFT JOIN Fiscal_Document_Out_Ex x ON x.fiex_fiou_fkey = d.fiou_pkey"
      " WHERE d.fiou_pkey = $1",
      {db::Value(pkey)});
  // A document that is not found stops the request.
  if (rs.EOF_()) return false;
  // Having no titles is accepted when the movement type does not ask for them or the document
  // names a group; otherwise the user decides.
  if (rs.Fields("n").Value().to_long() == 0) {
    if (rs.Fields("gera").Value().to_long() == 0 || !text(rs, "grupo").empty()) return true;
    return ask(
        "O Tipo de Movimento na Nota Fiscal solicita geração de duplicatas, mas nenhuma foi "
        "definida.\n\nDeseja prosseguir mesmo sem duplicatas definidas?\n\n" +
        std::string(kFixTitles));
  }
  // Both cut, not rounded, to two decimals.
  const db::Value sum_value = rs.Fields("total").Value();
  // The sum is null when the titles present are all renegotiated ones; it then counts as 0.
  const double sum = sum_value.is_null() ? 0 : rs.Fields("total_cut").Value().to_double();
  const double total = rs.Fields("valu_cut").Value().to_double();
  // Exact comparison works because both sides were cut to two decimals by the database. 100.129
  // and 100.121 both become 100.12 and match, while 100.129 against 100.131 gives 100.12 and
  // 100.13 and asks.
  if (sum == total) return true;
  // The message shows the sum before the cut, and the difference is taken from that sum.
  const double sum_read = sum_value.is_null() ? 0 : sum_value.to_double();
  return ask(
      "ATENÇÃO! O valor total das duplicatas não bate com o total da nota.\n\nDeseja "
      "continuar?\n\nDUPLICATAS: " +
      vb::Format(sum_read, "Currency") + "\nNOTA FISCAL: " + vb::Format(total, "Currency") +
      "\nDIFERENÇA: " + vb::Format(total - sum_read, "Currency") + "\n\n" + kFixTitles);
}

// The issuing branch's CNPJ, which the access key and the issuer group carry: without a valid
// one the user is told where to fill it in, and nothing is sent.
bool issuer_accepted(const std::string& site) {
  db::Recordset rs =
      conn().open("SELECT site_docu_01 FROM Site WHERE site_ente = $1 AND site_code = $2",
                  {db::Value(Session().CompanyCode), db::Value(site)});
  // A branch with no row is treated like one whose CNPJ is invalid.
  if (!rs.EOF_() && Marn_Generic::IsValidCNPJ(rs.Fields(0).Value())) return true;
  vb::MsgBox("A filial " + site +
                 " não tem um CNPJ válido cadastrado, e a NF-e o leva na chave de acesso. "
                 "Informe-o em Sistema › Painel de Controle › Meus Dados e gere a NF-e novamente.",
             vb::vbOKOnly | vb::vbExclamation, core::kAppTitle);
  return false;
}

// The volumes and weights of the release request the document was invoiced from.
bool release_request_accepted(const std::string& pkey) {
  // A comparison with a null gives null, and the coalesce turns that into "no difference" unless
  // another pair does differ. The inner joins leave out a document without a release request,
  // which is then accepted without a question.
  db::Recordset rs = conn().open(
      "SELECT s.solbp_quantidade, s.solbp_especie, s.solbp_numeros, s.solbp_peso_bruto,"
      " s.solbp_peso_liquido, d.fiou_carr_qty, d.fiou_carr_espe, d.fiou_carr_nume,"
      " d.fiou_carr_peso_brut, d.fiou_carr_peso_liqu,"
      " coalesce(s.solbp_quantidade <> d.fiou_carr_qty OR s.solbp_especie <> d.fiou_carr_espe"
      " OR s.solbp_numeros <> d.fiou_carr_nume OR s.solbp_peso_bruto <> d.fiou_carr_peso_brut"
      " OR s.solbp_peso_liquido <> d.fiou_carr_peso_liqu, false) AS differs"
      " FROM Fiscal_Document_Out d JOIN Fiscal_Document_Out_Ex x ON x.fiex_fiou_fkey = d.fiou_pkey"
      " JOIN Solicitacao_Liberacao s ON s.solbp_id = x.fiex_solbp_id"
      " WHERE d.fiou_pkey = $1 AND x.fiex_solbp_id IS NOT NULL ORDER BY s.solbp_pkey LIMIT 1",
      {db::Value(pkey)});
  if (rs.EOF_() || !rs.Fields("differs").Value().to_bool()) return true;
  const char* labels[] = {
      "Quantidade: ", "Espécie: ", "Números: ", "Peso Bruto: ", "Peso Líquido: "};
  std::string request, document;
  // Columns 0 to 4 are the request's values and 5 to 9 the document's, in the order of the labels.
  // A column added or moved in the SELECT must keep this pairing.
  for (int i = 0; i < 5; ++i) {
    request += labels[i] + vb::Format(rs.Fields(i).Value()) + "\n";
    document += labels[i] + vb::Format(rs.Fields(i + 5).Value()) + "\n";
  }
  return ask(
      "Existem divergências entre as informações da nota fiscal e da solicitação de "
      "liberação que a gerou.\n\nDados da Solicitação:\n\n" +
      request + "\nDados da Nota Fiscal:\n\n" + document +
      "\nConfirma geração da NF-e mesmo assim?");
}

// The recipient of an NFC-e, confirmed or corrected in the consumer dialog. Without the
// dialog (the counter sale installs it) the NFC-e is not issued: its recipient is never
// taken unconfirmed. An authorised NFC-e keeps the recipient it was authorised with.
bool consumer_recipient_accepted(const std::string& pkey) {
  db::Recordset rs = conn().open(
      "SELECT c.cust_is___ente, d.fiou_cust_desc, d.fiou_cust_docu_01, d.fiou_nfe_protocolo"
      " FROM Fiscal_Document_Out d JOIN Customer c ON c.cust_pkey = d.fiou_cust_fkey"
      " WHERE d.fiou_pkey = $1",
      {db::Value(pkey)});
  if (rs.EOF_() || !vb::Trim(text(rs, "fiou_nfe_protocolo")).empty()) return true;
  ConsumerRecipient r;
  r.legal_entity = rs.Fields("cust_is___ente").Value().to_long() == 1;
  // The document is kept formatted (000.000.000-00): a person's CPF is its first 11 digits.
  const std::string document = Marn_Generic::OnlyDigits(db::Value(text(rs, "fiou_cust_docu_01")));
  r.document = r.legal_entity ? document : vb::Left(document, 11);
  r.name = vb::Trim(text(rs, "fiou_cust_desc"));
  if (!ask_consumer_recipient(r)) return false;
  const std::string digits = Marn_Generic::OnlyDigits(db::Value(r.document));
  // Written back before the caller numbers and sends the document, so both work with the confirmed
  // recipient. Cancelling the dialog returns earlier and leaves the row as it was.
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_cust_docu_01 = $2, fiou_cust_desc = $3"
      " WHERE fiou_pkey = $1",
      {db::Value(pkey), db::Value(digits), db::Value(vb::Trim(r.name))});
  return true;
}

// The XML of a 4.00 document against the schemas in force: a document the authority would
// refuse is not sent, and the user sees each field to correct.
bool xml_accepted(const std::string& pkey) {
  // Receives the problems found by the validation; their descriptions become the list shown to the
  // user.
  Cls_Security checks;
  if (Cls_NFe_Validation::Validate_XML(pkey, checks)) return true;
  std::string fields;
  for (const Pendencia& p : checks.pendencias()) fields += "\n- " + p.Descricao;
  task("Problemas na Geração",
       "A NF-e não foi enviada: o XML não atende ao leiaute da SEFAZ. Corrija os campos abaixo e "
       "gere a NF-e novamente:\n" +
           fields,
       Voq_Proc::kTaskOk, Voq_Proc::kTaskIconError);
  return false;
}

// The authority's refusal of the document, as the return pass wrote it ("778-Rejeição: ...");
// empty while it is authorised, pending or still being processed.
std::string refusal_of(const std::string& pkey) {
  db::Recordset rs = conn().open(
      "SELECT btrim(coalesce(fiou_nfe_situacao, '')) AS situacao,"
      " btrim(coalesce(fiou_nfe_protocolo, '')) AS protocolo FROM Fiscal_Document_Out"
      " WHERE fiou_pkey = $1",
      {db::Value(pkey)});
  // A protocol outweighs whatever the status text says: an authorised document has no refusal.
  if (rs.EOF_() || !text(rs, "protocolo").empty()) return {};
  const std::string situation = text(rs, "situacao");
  // From "778-Rejeição: ..." this takes "778". A status that is shorter or does not begin with
  // three digits is not an answer code and counts as no refusal.
  const std::string code = situation.substr(0, 3);
  if (code.size() < 3 || code.find_first_not_of("0123456789") != std::string::npos) return {};
  // These codes do not count as a refusal; any other three digits do.
  for (const char* going : {"100", "150", "103", "104", "105", "108", "109"})
    if (code == going) return {};
  return situation;
}

// The authorisation protocol of the document; empty while it has none.
std::string protocol_of(const std::string& pkey) {
  db::Recordset rs = conn().open(
      "SELECT btrim(coalesce(fiou_nfe_protocolo, '')) FROM Fiscal_Document_Out WHERE fiou_pkey = "
      "$1",
      {db::Value(pkey)});
  return rs.EOF_() ? std::string() : rs.Fields(0).Value().text_or_empty();
}

}  // namespace

void refresh_workbench(const std::string& site) {
  // An installed hook takes over the refresh. Without one, a branch whose transmitter is UNINFE
  // gets a pass over its returns, and for other branches nothing happens.
  if (hooks().refresh) {
    hooks().refresh();
    return;
  }
  if (vb::UCase(Marn_Generic::GetSetting("NFE_TRANSMISSOR", nullptr, site)) == "UNINFE")
    Processar_Retornos_UniNFE({site});
}

// Replaces the whole set: a hook left empty in the new set is no longer called, even if the
// earlier set had it.
void install_nfe_request_hooks(NfeRequestHooks h) { hooks() = std::move(h); }

// Versions are compared as exact text. A blank or unknown one takes the plain 4.00 route, and the
// RT variant needs both "400" and "1", so a blank version with "1" still gives GENERATE_NFE_400.
RequestRoute nfe_route(const std::string& version, const std::string& rt) {
  if (version == "110") return {"GENERATE_NFE", Cls_Interop::kModuloNFe};
  if (version == "200") return {"GENERATE_NFE_200", Cls_Interop::kModuloNFe};
  if (version == "310") return {"GENERATE_NFE_310", Cls_Interop::kModuloConector};
  if (version == "400" && rt == "1") return {"GENERATE_NFE_400_RT", Cls_Interop::kModuloConector};
  return {"GENERATE_NFE_400", Cls_Interop::kModuloConector};
}

// The standard must match in full and in case once trimmed: " GINFES " gives GENERATE_NFSE_GINFES,
// while "ginfes" gives an empty subject, which the caller reports as not supported.
RequestRoute nfse_route(const std::string& standard) {
  const std::string s = vb::Trim(standard);
  for (const char* known : {"GINFES", "TIPLAN", "DSF_v203", "CHAPECO", "DSF", "NACIONAL"})
    if (s == known) return {std::string("GENERATE_NFSE_") + known, Cls_Interop::kModuloConector};
  return {"", Cls_Interop::kModuloConector};
}

int send_wait_seconds(const std::string& setting) {
  const double v = vb::Val(Marn_Generic::SqlNumber(db::Value(setting), 2));
  // Rounds to whole seconds. A value of 7.6 waits 8 seconds; 0.4 rounds to 0 and falls back to 10,
  // as a negative value does.
  const long seconds = std::lround(v);
  return seconds > 0 ? static_cast<int>(seconds) : 10;
}

void Gerar_Transmitir_NFe(const std::string& pkey) {
  if (vb::Trim(pkey).empty()) return;
  if (task("Gerar NF-e", "Confirma geração e transmissão da Nota Fiscal Eletrônica?",
           Voq_Proc::kTaskYesNo, kQuestionIcon) != kYes)
    return;
  // The left joins keep the row when the series or the customer is missing. The model is then
  // empty, and the document follows the NF-e path.
  db::Recordset doc = conn().open(
      "SELECT btrim(d.fiou_site) AS site, btrim(s.seri_modelo) AS modelo, s.seri_nfse_rps_rpt,"
      " s.seri_padrao_nfse, coalesce(c.cust_exige_certificado, 0) AS certificado"
      " FROM Fiscal_Document_Out d LEFT JOIN Fiscal_Series s ON s.seri_pkey = d.fiou_seri"
      " LEFT JOIN Customer c ON c.cust_pkey = d.fiou_cust_fkey WHERE d.fiou_pkey = $1",
      {db::Value(pkey)});
  if (doc.EOF_()) return;
  const std::string site = text(doc, "site");
  const std::string model = text(doc, "modelo");
  // A service document (NFSE) is not put through the CNPJ check.
  if (model != "NFSE" && !issuer_accepted(site)) return;
  // Asked one after the other: a "no" on the titles ends the request before the release question.
  // Both come before the numbering, so a request stopped here takes no number.
  if (!titles_accepted(pkey) || !release_request_accepted(pkey)) return;

  RequestRoute route;
  const bool service = model == "NFSE";
  if (!service) {
    if (model == "65" && !consumer_recipient_accepted(pkey)) return;
    // A reminder only; the request goes on after it.
    if (doc.Fields("certificado").Value().to_long() != 0) {
      vb::MsgBox(
          "ATENÇÃO! O cliente em questão exige emissão de Certificado de Qualidade. "
          "Verifique se o mesmo encontra-se emitido corretamente para evitar não "
          "conformidades.",
          vb::vbOKOnly | vb::vbExclamation, core::kAppTitle);
    }
    // The items are reordered before the XML is validated and sent. This setting is read without a
    // branch, unlike the two read for the route below.
    if (Marn_Generic::GetSetting("ERP_NFE_ORDEM_PROD_DESC") == "1")
      Cls_NotaFiscal().Reordenar_Items_por_Descricao(pkey);
    // The access key contains the number, so numbering has to come before the XML check and the
    // sending.
    number_nfe(pkey);
    route = nfe_route(Marn_Generic::GetSetting("NFE_XML_VERSAO", nullptr, site),
                      Marn_Generic::GetSetting("ERP_NFE_XML_RT", nullptr, site));
    // Just the two 4.00 routes are checked against the schemas. The document already has its
    // number if this fails, so the workbench is refreshed before leaving.
    if ((route.subject == "GENERATE_NFE_400" || route.subject == "GENERATE_NFE_400_RT") &&
        !xml_accepted(pkey)) {
      refresh_workbench(site);
      return;
    }
  } else {
    Marn_Generic::BeginWork("Gerando documento, aguarde...");
    number_rps(pkey);
    // A series with an RPS report ends here: the document is numbered and printed, when a print
    // hook is installed, and no message is sent.
    if (!vb::Trim(text(doc, "seri_nfse_rps_rpt")).empty()) {
      if (hooks().print_rps) hooks().print_rps(pkey);
      refresh_workbench(site);
      Marn_Generic::EndWork();
      return;
    }
    route = nfse_route(text(doc, "seri_padrao_nfse"));
    // The work form opened above is closed on both ways out of this branch, here before a message
    // can appear.
    Marn_Generic::EndWork();
    if (route.subject.empty()) {
      task("Problemas na Geração",
           "O padrão de NFS-e da série (" + vb::Trim(text(doc, "seri_padrao_nfse")) +
               ") não é gerado pelo conector.",
           Voq_Proc::kTaskOk, Voq_Proc::kTaskIconError);
      return;
    }
  }

  // A refusal already there (an earlier sending) is not told again as this one's answer.
  const std::string refused_before = service ? std::string() : refusal_of(pkey);
  // Kept for comparison after the sending. A document that already had a protocol is announced
  // again only if the protocol has changed. Service documents skip both readings, as their answer
  // is not examined below.
  const std::string protocol_before = service ? std::string() : protocol_of(pkey);
  Cls_Interop interop;
  std::string id, error;
  // Gives three outcomes: sent, not sent with an error text (the module answered with a problem),
  // and not sent with no text (no answer came). The messages below rest on this difference.
  const bool sent =
      interop.Send_Message(route.target, route.subject, id, "", pkey, error, site, true);
  // The NF-e module of this installation ends only once the authority answered: its answer is
  // there already, with nothing to wait for. Another transmitter gets its minimum time.
  const bool answered = !service && interop.AnswersBeforeReturning(route.target, route.subject);
  // Gives the transmitter time before the refresh looks for an answer: a fixed 5 for a service
  // document, the configured seconds for an NF-e. When the answer is already there, the empty
  // branch below skips the wait.
  if (sent && !answered) {
    if (service)
      Marn_Generic::ShowWorkForm("NFS-e em transmissão, aguarde tempo mínimo de processamento...",
                                 false, 5, true);
    else
      Marn_Generic::ShowWorkForm(
          "NF-e em transmissão, aguarde tempo mínimo de processamento...", false,
          send_wait_seconds(Marn_Generic::GetSetting("ERP_FAT_UNINFE_SEND_TIME")), true);
  } else if (sent) {
  } else if (error.empty()) {
    task("Falha de Comunicação", "O Módulo VoqMarn 5.0 NF-e não respondeu à mensagem enviada!",
         Voq_Proc::kTaskOk, Voq_Proc::kTaskIconError);
  } else {
    task("Problemas na Geração",
         "O Módulo VoqMarn 5.0 NF-e respondeu à mensagem enviada, mas retornou o erro abaixo:\n\n" +
             error,
         Voq_Proc::kTaskOk, Voq_Proc::kTaskIconError);
  }
  // Runs after a failed sending too. It must come before the protocol and the refusal are read
  // again, because the refresh may itself run the return pass that writes them.
  refresh_workbench(site);
  // The authorisation this sending brought is told as soon as it is known.
  if (sent && !service) {
    // Having a protocol is not enough, it must differ from the one read before the sending.
    // Otherwise, sending an authorised document again would announce the old authorisation as new.
    if (const std::string protocol = protocol_of(pkey);
        !protocol.empty() && protocol != protocol_before) {
      task("NF-e Autorizada",
           "A Nota Fiscal Eletrônica foi autorizada pela SEFAZ (protocolo " + protocol + ").",
           Voq_Proc::kTaskOk, Voq_Proc::kTaskIconInformation);
      return;
    }
  }
  // The authority's reason is told at once, not only in the workbench's status of the row.
  if (const std::string refused = sent && !service ? refusal_of(pkey) : std::string();
      !refused.empty() && refused != refused_before)
    task("NF-e Não Autorizada",
         "A SEFAZ não autorizou a NF-e:\n\n" + refused +
             "\n\nCorrija o que ela aponta e gere a NF-e novamente.",
         Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
}

}  // namespace fiscal::nfe
