// voqmarn-nfe: the NF-e module of VoqMarn. The program starts it for each NF-e request, as it
// starts every companion program:
//
//   voqmarn-nfe /server:<server> /db:<database> /user:<login> /voquser:<user key>
//               /sessa_id:<session id> /msgid:<message id>
//
// with the database password in the environment variable VOQ_DB_PASSWORD. It reads the
// REQUEST row of the message from `VOQ_Interop_Messages`, does the work of its subject (build,
// validate, sign and send the document; query the batch, the situation or the service; send a
// cancellation or a correction letter; name the branch's certificate), leaves the authority's
// answers in the branch's transmitter folder for the return pass, writes one RESPONSE row and ends.
// A subject it does not serve is answered "ERRO" naming it. Exit codes: 0 answered, 2 bad command
// line, 3 database error.
#include <exception>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <string_view>

#include "core/session_context.h"
#include "fiscal/nfe_transmission/nfe_sender.h"
#include "platform/db/connection.h"

namespace {

using fiscal::nfe_transmission::SenderAnswer;
namespace tx = fiscal::nfe_transmission;

std::map<std::string, std::string> parse(int argc, char** argv) {
  std::map<std::string, std::string> out;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    if (a.size() < 2 || a.front() != '/') continue;
    const auto colon = a.find(':');
    if (colon == std::string_view::npos) continue;
    out[std::string(a.substr(1, colon - 1))] = std::string(a.substr(colon + 1));
  }
  return out;
}

struct Request {
  std::string subject, name, value, site;
};

SenderAnswer answer(db::Connection& conn, const Request& r) {
  using Handler = std::function<SenderAnswer(db::Connection&, const Request&)>;
  const auto document = [](auto fn) {
    return Handler([fn](db::Connection& c, const Request& r) { return fn(c, r.value, r.site); });
  };
  const std::map<std::string, Handler> handlers = {
      {"GENERATE_NFE_400", document(tx::authorise_document)},
      {"GENERATE_NFE_400_RT", document(tx::authorise_document)},
      {"CONSULTAR_SITUACAO_NFE", document(tx::query_situation)},
      {"RECUPERA_XML_PROC", document(tx::query_situation)},
      {"CONSULTAR_SITUACAO_LOTE", document(tx::query_receipt)},
      {"CONSULTAR_STATUS_SERVICO",
       [](db::Connection& c, const Request& r) { return tx::service_status(c, r.site); }},
      {"GET_CERTIFICATE_NAME",
       [](db::Connection& c, const Request& r) { return tx::certificate_name(c, r.site); }},
      {"CANCELAR_NFE_EVENTO",
       [](db::Connection& c, const Request& r) { return tx::send_event(c, r.value); }},
      {"GERA_XML_CCE",
       [](db::Connection& c, const Request& r) { return tx::send_event(c, r.value); }},
  };
  const auto it = handlers.find(r.subject);
  if (it == handlers.end())
    return {false, "ERRO", "O módulo NF-e não atende ao pedido \"" + r.subject + "\"."};
  return it->second(conn, r);
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> args = parse(argc, argv);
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
    db::Connection& conn = Session().Connection();
    db::Recordset rs = conn.open(
        "SELECT itms_subject, itms_sended_name, itms_sended_value, itms_site"
        " FROM VOQ_Interop_Messages WHERE itms_msg_id = $1 AND itms_type = 'REQUEST'"
        " ORDER BY itms_datetime, itms_pkey LIMIT 1",
        {db::Value(msg_id)});
    Request request;
    SenderAnswer reply;
    if (rs.EOF_()) {
      reply = {false, "ERRO", "Mensagem não encontrada: " + msg_id};
    } else {
      request = {rs.Fields(0).Value().text_or_empty(), rs.Fields(1).Value().text_or_empty(),
                 rs.Fields(2).Value().text_or_empty(), rs.Fields(3).Value().text_or_empty()};
      reply = answer(conn, request);
    }
    conn.execute(
        "INSERT INTO VOQ_Interop_Messages (itms_pkey, itms_msg_id, itms_datetime, itms_subject,"
        " itms_sended_name, itms_sended_value, itms_returned_name, itms_returned_value,"
        " itms_type, itms_sucess, itms_module_name, itms_cuse_fkey, itms_site)"
        " VALUES (NEWID(), $1, GETDATE(), $2, $3, $4, $5, $6, 'RESPONSE', $7, 'voqmarn-nfe', $8,"
        " $9)",
        {db::Value(msg_id), db::Value(request.subject), db::Value(request.name),
         db::Value(request.value), db::Value(reply.name), db::Value(reply.value),
         db::Value(reply.success ? 1 : 0), db::Value(args["voquser"]), db::Value(request.site)});
  } catch (const std::exception& e) {
    std::cerr << "voqmarn-nfe: " << e.what() << "\n";
    return 3;
  }
  return 0;
}
