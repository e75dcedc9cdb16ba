// companion_sim: a stand-in for the suite's companion programs (the connector "VOQCONECTOR.EXE"
// and the NF-e module) in tests and the demo. It is started exactly as the program starts them:
//
//   companion_sim /server:<server> /db:<database> /user:<login> /voquser:<user key>
//                 /sessa_id:<session id> /msgid:<message id>
//
// with the database password in the environment variable VOQ_DB_PASSWORD (empty when unset).
// It reads the REQUEST row of the message id from `VOQ_Interop_Messages`, runs the handler of
// its subject (one file per family of subjects, see sim.h; a subject without handler is done:
// "OK"), writes one RESPONSE row with the answer and ends. The NF-e subjects also write the
// transmitter's return files (subjects_nfe.cpp, transmitter_files.h).
//
// The environment variable COMPANION_SIM_MODE changes what it does, so tests can reach every
// way an exchange can go:
//   answer   (default) answers as above
//   fail     answers `itms_sucess` 0 with "Falha simulada no módulo." as the returned value
//   silent   ends (exit code 0) without answering
//   die      kills itself with SIGKILL before answering
//   exit:N   ends with exit code N without answering
//   sleep:MS waits MS milliseconds, then answers
//   echo     answers success with its own command line and whether a password came
// Exit codes: 0 answered (or silent), 2 bad command line, 3 database error.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <thread>

#include "platform/db/connection.h"
#include "tools/companion_sim/sim.h"

namespace {

using companion::Answer;
using companion::Request;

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

Answer answer_for(const Request& r, db::Connection& conn) {
  const companion::HandlerTable table = companion::subject_table();
  const auto it = table.find(r.subject);
  if (it == table.end()) return {};  // generators, releases, printing, mail and slips: done
  try {
    return it->second(r, conn);
  } catch (const std::exception& e) {
    return Answer::error(std::string("Falha no módulo: ") + e.what());
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> args = parse(argc, argv);
  const std::string msg_id = args["msgid"];
  if (msg_id.empty() || args["db"].empty()) {
    std::cerr << "companion_sim: /db: e /msgid: são obrigatórios\n";
    return 2;
  }
  const std::string mode = companion::env("COMPANION_SIM_MODE");
  if (mode == "silent") return 0;
  if (mode == "die") ::kill(::getpid(), SIGKILL);
  if (mode.rfind("exit:", 0) == 0) return std::atoi(mode.c_str() + 5);
  if (mode.rfind("sleep:", 0) == 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atol(mode.c_str() + 6)));

  try {
    db::Connection conn(
        {args["server"], args["db"], args["user"], companion::env("VOQ_DB_PASSWORD")});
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
      if (mode == "fail") {
        answer = Answer::error("Falha simulada no módulo.");
      } else if (mode == "echo") {
        std::string line;
        for (int i = 0; i < argc; ++i) line += (i ? " " : "") + std::string(argv[i]);
        answer = {true, "ECHO",
                  line + "|senha:" + (std::getenv("VOQ_DB_PASSWORD") ? "sim" : "nao")};
      } else {
        answer = answer_for(request, conn);
      }
    }
    conn.execute(
        "INSERT INTO VOQ_Interop_Messages (itms_pkey, itms_msg_id, itms_datetime, itms_subject,"
        " itms_sended_name, itms_sended_value, itms_returned_name, itms_returned_value,"
        " itms_type, itms_sucess, itms_module_name, itms_cuse_fkey, itms_site)"
        " VALUES (NEWID(), $1, GETDATE(), $2, $3, $4, $5, $6, 'RESPONSE', $7, $8, $9, $10)",
        {db::Value(msg_id), db::Value(request.subject), db::Value(request.sended_name),
         db::Value(request.sended_value), db::Value(answer.name), db::Value(answer.value),
         db::Value(answer.success ? 1 : 0), db::Value(std::string(argv[0])),
         db::Value(args["voquser"]), db::Value(request.site)});
  } catch (const std::exception& e) {
    std::cerr << "companion_sim: " << e.what() << "\n";
    return 3;
  }
  return 0;
}
