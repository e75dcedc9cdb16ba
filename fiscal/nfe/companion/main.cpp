// voqmarn-nfe: the NF-e module of VoqMarn. The program starts it for each NF-e request, as it
// starts every companion program:
//
//   voqmarn-nfe /server:<server> /db:<database> /user:<login> /voquser:<user key>
//               /sessa_id:<session id> /msgid:<message id>
//
// with the database password in the environment variable VOQ_DB_PASSWORD. It reads the
// REQUEST row of the message from `VOQ_Interop_Messages`, does the work of its subject (build,
// validate, sign and send the document; query the batch, the situation or the service; send a
// cancellation or a correction letter; name the branch's certificate; mail an authorised
// document or the settings window's test message through the branch's mail server), leaves the
// authority's answers in the branch's transmitter folder for the return pass, writes one
// RESPONSE row and ends.
// A subject it does not serve is answered "ERRO" naming it. Exit codes: 0 answered, 2 bad command
// line, 3 database error.
#include <cstdlib>
#include <exception>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <string_view>

#include "core/interop/Cls_Interop.h"
#include "core/interop/companion_arguments.h"
#include "core/session/session_context.h"
#include "fiscal/nfe_transmission/nfe_mail.h"
#include "fiscal/nfe_transmission/nfe_sender.h"
#include "platform/db/connection.h"

namespace {

namespace tx = fiscal::nfe_transmission;

core::ConnectorAnswer reply(const tx::SenderAnswer& a) { return {a.success, a.name, a.value}; }

// The subjects this module answers, each through the sender on the session's connection.
void register_subjects() {
  using Work = std::function<tx::SenderAnswer(db::Connection&, const core::ConnectorRequest&)>;
  const auto on_document = [](auto fn) {
    return Work([fn](db::Connection& c, const core::ConnectorRequest& r) {
      return fn(c, r.sended_value, r.site);
    });
  };
  const auto on_site = [](auto fn) {
    return Work([fn](db::Connection& c, const core::ConnectorRequest& r) { return fn(c, r.site); });
  };
  const std::pair<const char*, Work> subjects[] = {
      {"GENERATE_NFE_400", on_document(tx::authorise_document)},
      {"GENERATE_NFE_400_RT", on_document(tx::authorise_document)},
      {"CONSULTAR_SITUACAO_NFE", on_document(tx::query_situation)},
      {"RECUPERA_XML_PROC", on_document(tx::query_situation)},
      {"CONSULTAR_SITUACAO_LOTE", on_document(tx::query_receipt)},
      {"CONSULTAR_STATUS_SERVICO", on_site(tx::service_status)},
      {"GET_CERTIFICATE_NAME", on_site(tx::certificate_name)},
      {"CANCELAR_NFE_EVENTO",
       [](db::Connection& c, const core::ConnectorRequest& r) {
         return tx::send_event(c, r.sended_value);
       }},
      {"GERA_XML_CCE",
       [](db::Connection& c, const core::ConnectorRequest& r) {
         return tx::send_event(c, r.sended_value);
       }},
      {"SENDMAIL_NFE",
       [](db::Connection& c, const core::ConnectorRequest& r) {
         return tx::mail_document(c, r.sended_value, r.site, false);
       }},
      {"SENDMAIL_NFSE",
       [](db::Connection& c, const core::ConnectorRequest& r) {
         return tx::mail_document(c, r.sended_value, r.site, true);
       }},
      {"SENDMAIL_TEST", on_site(tx::mail_test)},
  };
  for (const auto& [subject, work] : subjects)
    core::register_connector_handler(subject, [work](const core::ConnectorRequest& r) {
      return reply(work(Session().Connection(), r));
    });
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> args = core::companion_arguments(argc, argv);
  const std::string msg_id = args["msgid"];
  if (msg_id.empty() || args["db"].empty()) {
    std::cerr << "voqmarn-nfe: /db: e /msgid: são obrigatórios\n";
    return 2;
  }
  try {
    const char* password = std::getenv("VOQ_DB_PASSWORD");
    Session().set_connection(std::make_unique<db::Connection>(
        db::ConnectionParams{args["server"], args["db"], args["user"], password ? password : ""}));
    Session().Silent = true;
    Session().UserKey = args["voquser"];
    Session().SessionId = args["sessa_id"];
    tx::install_mail_secret();
    register_subjects();
    core::answer_connector_message(msg_id);
  } catch (const std::exception& e) {
    std::cerr << "voqmarn-nfe: " << e.what() << "\n";
    return 3;
  }
  return 0;
}
