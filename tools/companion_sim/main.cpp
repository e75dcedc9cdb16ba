// companion_sim: a stand-in for the suite's companion programs (the connector "VOQCONECTOR.EXE"
// and the NF-e module) in tests and the demo. It is started exactly as the program starts them:
//
//   companion_sim /server:<server> /db:<database> /user:<login> /voquser:<user key>
//                 /sessa_id:<session id> /msgid:<message id>
//
// with the database password in the environment variable VOQ_DB_PASSWORD (empty when unset).
// It reads the REQUEST row of the message id from `VOQ_Interop_Messages`, writes one RESPONSE
// row with a plausible answer for the subject (the layouts the callers read: "OK" for the
// generators and printing, the "|"-separated postal-code fields, a certificate name, the path
// of a captured picture...) and ends.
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
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <thread>

#include "platform/db/connection.h"

namespace {

struct Request {
  std::string subject;
  std::string sended_name;
  std::string sended_value;
  std::string site;
};

struct Answer {
  bool success = true;
  std::string name = "OK";
  std::string value = "OK";
};

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// A picture of one white pixel, as a camera capture leaves a file behind.
std::string write_capture(const std::string& msg_id) {
  static const unsigned char bmp[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0,   54,  0,   0, 0,  40,
                                      0,   0,   0,  1, 0, 0, 0, 1, 0, 0,   0,   1,   0, 24, 0,
                                      0,   0,   0,  0, 4, 0, 0, 0, 0, 0,   0,   0,   0, 0,  0,
                                      0,   0,   0,  0, 0, 0, 0, 0, 0, 255, 255, 255, 0};
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("captura_" + msg_id + ".bmp");
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bmp), sizeof bmp);
  return path.string();
}

Answer answer_for(const Request& r, const std::string& msg_id) {
  const std::string& s = r.subject;
  if (s == "CEPSOAWS" || s == "CEPSOAWS_RESUMIDO")
    return {true, "CEP", r.sended_value + "|||3550308|Avenida|Paulista|São Paulo|Bela Vista|SP"};
  if (s == "RECEITAWS")
    // The registry's reply: CNPJ, situation, foundation date, name, trade name, street, number,
    // complement, city, postal code, district, state, e-mail and telephone.
    return {true, "CNPJ",
            r.sended_value +
                "|ATIVA|01/02/2010|EMPRESA SIMULADA LTDA|SIMULADA|Avenida Paulista|1000|Sala 1"
                "|São Paulo|01310-100|Bela Vista|SP|contato@simulada.com.br|(11) 3000-0000"};
  if (s == "GET_CERTIFICATE_NAME")
    return {true, "CERTIFICADO", "EMPRESA SIMULADA LTDA:00000000000191"};
  if (s == "CAPTURAR_WEBCAM") return {true, "ARQUIVO", write_capture(msg_id)};
  if (s == "RUVO_MATRIZ_SERVICOS_PV") return {true, "OK", "RECALCULAR"};
  if (s == "QUENDA_F6")
    return {true, "prod_pkey", r.sended_value.substr(0, r.sended_value.find('|'))};
  // Generators, releases, printing, mail, NF-e and slips: done.
  return {};
}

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

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> args = parse(argc, argv);
  const std::string msg_id = args["msgid"];
  if (msg_id.empty() || args["db"].empty()) {
    std::cerr << "companion_sim: /db: e /msgid: são obrigatórios\n";
    return 2;
  }
  const std::string mode = env("COMPANION_SIM_MODE");
  if (mode == "silent") return 0;
  if (mode == "die") ::kill(::getpid(), SIGKILL);
  if (mode.rfind("exit:", 0) == 0) return std::atoi(mode.c_str() + 5);
  if (mode.rfind("sleep:", 0) == 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atol(mode.c_str() + 6)));

  try {
    db::Connection conn({args["server"], args["db"], args["user"], env("VOQ_DB_PASSWORD")});
    db::Recordset rs = conn.open(
        "SELECT itms_subject, itms_sended_name, itms_sended_value, itms_site"
        " FROM VOQ_Interop_Messages WHERE itms_msg_id = $1 AND itms_type = 'REQUEST'"
        " ORDER BY itms_datetime, itms_pkey LIMIT 1",
        {db::Value(msg_id)});
    Answer answer;
    Request request;
    if (rs.EOF_()) {
      answer = {false, "ERRO", "Mensagem não encontrada: " + msg_id};
    } else {
      request = {rs.Fields(0).Value().text_or_empty(), rs.Fields(1).Value().text_or_empty(),
                 rs.Fields(2).Value().text_or_empty(), rs.Fields(3).Value().text_or_empty()};
      if (mode == "fail") {
        answer = {false, "ERRO", "Falha simulada no módulo."};
      } else if (mode == "echo") {
        std::string line;
        for (int i = 0; i < argc; ++i) line += (i ? " " : "") + std::string(argv[i]);
        answer = {true, "ECHO",
                  line + "|senha:" + (std::getenv("VOQ_DB_PASSWORD") ? "sim" : "nao")};
      } else {
        answer = answer_for(request, msg_id);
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
