// voqmarn-conector: the connector program of the suite, started by the program for one message
// of `VOQ_Interop_Messages` exactly as every companion program is started:
//
//   VOQCONECTOR.EXE /server:<server> /db:<database> /user:<login> /voquser:<user key>
//                   /sessa_id:<session id> /msgid:<message id>
//
// with the database password in the environment variable VOQ_DB_PASSWORD. It reads the REQUEST
// row of the message id, does the work of its subject (connector.h lists the families), writes
// one RESPONSE row with the answer and ends. A subject whose work it does not do is answered as
// a failure that names it, never with a made-up value.
// Exit codes: 0 answered, 2 bad command line, 3 database error.
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "connector/connector.h"
#include "core/interop/companion_arguments.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/ui_qt/qt_host.h"
#include "platform/vb/regional.h"

namespace {

using connector::Answer;
using connector::Request;

Answer answer_for(const Request& r, db::Connection& conn) {
  const connector::HandlerTable table = connector::subject_table();
  const auto it = table.find(r.subject);
  if (it == table.end()) return connector::not_available(r.subject);
  try {
    return it->second(r, conn);
  } catch (const std::exception& e) {
    return Answer::error(std::string("Falha no conector: ") + e.what());
  }
}

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> args = core::companion_arguments(argc, argv);
  const std::string msg_id = args["msgid"];
  if (msg_id.empty() || args["db"].empty()) {
    std::cerr << "voqmarn-conector: /db: e /msgid: são obrigatórios\n";
    return 2;
  }
  try {
    // The connection is the session's, so that the program's own routines the connector runs
    // (the product search) work on it.
    Session().set_connection(std::make_unique<db::Connection>(
        db::ConnectionParams{args["server"], args["db"], args["user"], env("VOQ_DB_PASSWORD")}));
    Session().UserKey = args["voquser"];
    db::Connection& conn = Session().Connection();
    db::Recordset rs = conn.open(
        "SELECT itms_subject, itms_sended_name, itms_sended_value, itms_site"
        " FROM VOQ_Interop_Messages WHERE itms_msg_id = $1 AND itms_type = 'REQUEST'"
        " ORDER BY itms_datetime, itms_pkey LIMIT 1",
        {db::Value(msg_id)});
    Answer answer;
    Request request;
    if (rs.EOF_()) {
      answer = Answer::error("Mensagem não encontrada: " + msg_id);
    } else {
      request = {msg_id,
                 rs.Fields(0).Value().text_or_empty(),
                 rs.Fields(1).Value().text_or_empty(),
                 rs.Fields(2).Value().text_or_empty(),
                 rs.Fields(3).Value().text_or_empty(),
                 args["voquser"]};
      // The product search is a window of the program's own, shown on the workstation's
      // screen; the camera works inside a Qt application with its picture types; the other
      // subjects need only the event loop of a plain one (no display).
      std::unique_ptr<QCoreApplication> app;
      std::unique_ptr<ui_qt::QtHost> host;
      vb::Regional brazil;
      vb::set_regional(brazil);
      if (request.subject == "QUENDA_F6" &&
          !(env("DISPLAY").empty() && env("WAYLAND_DISPLAY").empty())) {
        app = std::make_unique<QApplication>(argc, argv);
        host = std::make_unique<ui_qt::QtHost>();
      } else if (request.subject == "CAPTURAR_WEBCAM") {
        if (env("DISPLAY").empty() && env("WAYLAND_DISPLAY").empty())
          ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        app = std::make_unique<QGuiApplication>(argc, argv);
      } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
      }
      answer = answer_for(request, conn);
    }
    conn.execute(
        "INSERT INTO VOQ_Interop_Messages (itms_pkey, itms_msg_id, itms_datetime, itms_subject,"
        " itms_sended_name, itms_sended_value, itms_returned_name, itms_returned_value,"
        " itms_type, itms_sucess, itms_module_name, itms_cuse_fkey, itms_site)"
        " VALUES (NEWID(), $1, GETDATE(), $2, $3, $4, $5, $6, 'RESPONSE', $7, $8, $9, $10)",
        {db::Value(msg_id), db::Value(request.subject), db::Value(request.sended_name),
         db::Value(request.sended_value), db::Value(answer.name), db::Value(answer.value),
         db::Value(answer.success ? 1 : 0), db::Value(std::string("VOQCONECTOR.EXE")),
         db::Value(args["voquser"]), db::Value(request.site)});
  } catch (const std::exception& e) {
    std::cerr << "voqmarn-conector: " << e.what() << "\n";
    Session().set_connection(nullptr);
    return 3;
  }
  Session().set_connection(nullptr);
  return 0;
}
