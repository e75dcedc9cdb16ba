#include "core/interop/Cls_Interop.h"

#include <fmt/format.h>
#include <unistd.h>

#include <exception>
#include <optional>
#include <vector>

#include "core/data/marn_generic_work.h"
#include "core/interop/mod_api.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/db/connection.h"
#include "platform/vb/clock.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

constexpr const char* kTitle = "Falha na Comunicação!";
constexpr milliseconds kPollInterval{50};
// A polled wait ends with a pause, so that an answer the program wrote as it ended is in the
// table when it is read.
constexpr milliseconds kPauseAfterPolling{3000};

// The main window's reminder timer stays off while a companion program runs: its pop-ups
// would otherwise come up behind or over the program's own window.
class ReminderPause {
 public:
  ReminderPause() {
    if (Marn_Generic::WorkWindow* window = Marn_Generic::work_window())
      was_enabled_ = window->pause_reminders();
  }
  ~ReminderPause() {
    if (Marn_Generic::WorkWindow* window = Marn_Generic::work_window())
      window->resume_reminders(was_enabled_);
  }
  ReminderPause(const ReminderPause&) = delete;
  ReminderPause& operator=(const ReminderPause&) = delete;

 private:
  bool was_enabled_ = true;
};

// The connection that writes message rows. The program on the other side reads them on its
// own connection, so they must be committed at once: inside an open transaction of the
// session they are written on a short connection of their own.
class MessageWriter {
 public:
  explicit MessageWriter(db::Connection& session) : conn_(&session) {
    if (session.transaction_depth() > 0) {
      own_ = std::make_unique<db::Connection>(session.params());
      conn_ = own_.get();
    }
  }
  db::Connection& conn() { return *conn_; }

 private:
  std::unique_ptr<db::Connection> own_;
  db::Connection* conn_;
};

struct Response {
  bool success = false;
  std::string value;
};

// The RESPONSE row of a message; the first written when a program answered more than once.
std::optional<Response> read_response(db::Connection& conn, std::string_view msg_id) {
  db::Recordset rs = conn.open(
      "SELECT itms_sucess, itms_returned_value FROM VOQ_Interop_Messages"
      " WHERE itms_msg_id = $1 AND itms_type = 'RESPONSE'"
      " ORDER BY itms_datetime, itms_pkey LIMIT 1",
      {db::Value(msg_id)});
  if (rs.EOF_()) return std::nullopt;
  const db::Value sucess = rs.Fields(0).Value();
  return Response{!sucess.is_null() && sucess.to_bool(),
                  vb::Trim(rs.Fields(1).Value().text_or_empty())};
}

void show_missing(int module, const fs::path& path) {
  const std::string prompt =
      module == Cls_Interop::kModuloNFe
          ? std::string("O Módulo VoqMarn 5.0 - NF-e não foi encontrado no caminho especificado!")
          : "O Módulo [Voq Zuzadevu - VoqConector] não foi encontrado no caminho abaixo:\n\n" +
                path.string();
  vb::MsgBox(prompt, vb::vbCritical, kTitle);
}

std::vector<std::string> command_line(const fs::path& program, const db::ConnectionParams& db,
                                      const std::string& msg_id) {
  const SessionContext& s = Session();
  return {program.string(),   "/server:" + db.server,  "/db:" + db.database,
          "/user:" + db.user, "/voquser:" + s.UserKey, "/sessa_id:" + s.SessionId,
          "/msgid:" + msg_id};
}

// Why a program that ended gave no answer, for the caller and the request row.
std::string no_answer_reason(const fs::path& program, std::string_view subject,
                             const mod_API::ProcessEnd& end) {
  std::string detail;
  if (end.signal != 0)
    detail = fmt::format(" (encerrado pelo sinal {})", end.signal);
  else if (end.exit_code > 0)
    detail = fmt::format(" (código de saída {})", end.exit_code);
  return fmt::format("O módulo \"{}\" terminou sem responder ao pedido \"{}\"{}.", program.string(),
                     subject, detail);
}

void mark_unanswered(MessageWriter& writer, std::string_view msg_id, std::string_view reason) {
  writer.conn().execute(
      "UPDATE VOQ_Interop_Messages SET itms_sucess = 0, itms_returned_name = 'SEM_RESPOSTA',"
      " itms_returned_value = $2 WHERE itms_msg_id = $1 AND itms_type = 'REQUEST'",
      {db::Value(msg_id), db::Value(reason)});
}

// The NF-e module is named by a setting that anyone with access to the settings can change:
// only an absolute path to an executable file is started, never a name looked up elsewhere.
bool startable(int module, const fs::path& program) {
  std::error_code ec;
  if (program.empty() || !fs::is_regular_file(program, ec)) return false;
  if (module != Cls_Interop::kModuloNFe) return true;
  return program.is_absolute() && ::access(program.c_str(), X_OK) == 0;
}

}  // namespace

namespace {
fs::path& default_program_folder() {
  static fs::path folder;
  return folder;
}
}  // namespace

void Cls_Interop::set_default_program_folder(fs::path folder) {
  default_program_folder() = std::move(folder);
}

fs::path Cls_Interop::program_folder() const {
  if (!program_folder_.empty()) return program_folder_;
  return default_program_folder().empty() ? mod_API::program_folder() : default_program_folder();
}

fs::path Cls_Interop::ModulePath(int eModule) const {
  if (eModule == kModuloNFe) return fs::path(Marn_Generic::GetSetting("NFE_MODULE"));
  if (eModule != kModuloConector) return {};
  const fs::path folder = program_folder();
  const fs::path beside = folder / "VOQCONECTOR.EXE";
  fs::path above = folder;
  if (!above.has_filename()) above = above.parent_path();  // a folder given with its "/"
  above = above.parent_path() / "ZIROK" / "VOQCONECTOR.EXE";
  std::error_code ec;
  return fs::is_regular_file(above, ec) ? above : beside;
}

fs::path Cls_Interop::installed_nfe_module() const {
  const fs::path installed = program_folder() / "voqmarn-nfe";
  std::error_code ec;
  if (fs::is_regular_file(installed, ec) && ::access(installed.c_str(), X_OK) == 0)
    return installed;
  return {};
}

bool Cls_Interop::NfeModuleIsOurs() const {
  const fs::path installed = installed_nfe_module();
  if (installed.empty()) return false;
  // The settings window names the module it found (ours, beside the program) when it saves.
  const fs::path named(vb::Trim(Marn_Generic::GetSetting("NFE_MODULE")));
  std::error_code ec;
  return named.empty() || fs::equivalent(named, installed, ec);
}

fs::path Cls_Interop::ProgramFor(int eModule, std::string_view subject) const {
  static constexpr std::string_view kNfeSubjects[] = {
      "GENERATE_NFE_400",        "GENERATE_NFE_400_RT", "CONSULTAR_SITUACAO_NFE",
      "CONSULTAR_SITUACAO_LOTE", "RECUPERA_XML_PROC",   "CONSULTAR_STATUS_SERVICO",
      "CANCELAR_NFE_EVENTO",     "GERA_XML_CCE",        "GET_CERTIFICATE_NAME"};
  const fs::path installed = installed_nfe_module();
  if (eModule == kModuloNFe && NfeModuleIsOurs()) return installed;
  // A module the office named in the settings, and that runs here, is the one it chose; a
  // name of another machine's (a Windows path) gives way to ours for the NF-e subjects.
  if (eModule == kModuloNFe) {
    const fs::path named = ModulePath(kModuloNFe);
    if (startable(kModuloNFe, named)) return named;
  }
  if (!installed.empty() && (eModule == kModuloNFe || eModule == kModuloConector))
    for (std::string_view s : kNfeSubjects)
      if (s == subject) return installed;
  return ModulePath(eModule);
}

bool Cls_Interop::AnswersBeforeReturning(int eModule, std::string_view subject) const {
  const fs::path installed = installed_nfe_module();
  return !installed.empty() && ProgramFor(eModule, subject) == installed;
}

bool Cls_Interop::Send_Message(int eModule, std::string_view sMessage, std::string& sRet_MsgID,
                               std::string_view sParameter_Name, std::string_view sParameter_Value,
                               std::string& sRet_MsgError, std::string_view sFilial, bool bWait) {
  ReminderPause pause;
  if (eModule != kModuloNFe && eModule != kModuloConector) return false;

  const fs::path program = ProgramFor(eModule, sMessage);
  if (!startable(eModule, program)) {
    show_missing(eModule, program);
    return false;
  }

  db::Connection& conn = Session().Connection();
  sRet_MsgID = conn.open("SELECT NewID() AS ID").Fields(0).Value().to_text();
  MessageWriter writer(conn);
  writer.conn().execute(
      "INSERT INTO VOQ_Interop_Messages (itms_pkey, itms_msg_id, itms_datetime, itms_subject,"
      " itms_sended_name, itms_sended_value, itms_returned_name, itms_returned_value,"
      " itms_type, itms_module_name, itms_cuse_fkey, itms_site)"
      " VALUES (NEWID(), $1, GETDATE(), $2, $3, $4, NULL, NULL, 'REQUEST', $5, $6, $7)",
      {db::Value(sRet_MsgID), db::Value(sMessage), db::Value(sParameter_Name),
       db::Value(sParameter_Value), db::Value(program.string()), db::Value(Session().UserKey),
       db::Value(sFilial)});

  const db::ConnectionParams& params = conn.params();
  std::optional<mod_API::ProcessEnd> end;
  std::string reason;
  try {
    mod_API::ChildProcess process(
        command_line(program, params, sRet_MsgID),
        {.environment = {"VOQ_DB_PASSWORD=" + params.password}, .search_path = false});
    if (bWait) {
      process.wait_blocking({});
    } else {
      process.wait_polling({}, kPollInterval);
      vb::clock().sleep_for(kPauseAfterPolling);
    }
    end = process.end();
  } catch (const vb::RuntimeError& e) {
    reason = e.description();
  } catch (...) {
    // The wait was cut short (the program is ending) and the module was stopped with it: the
    // request still gets its mark, unless the module answered in time.
    try {
      if (!read_response(conn, sRet_MsgID)) {
        mark_unanswered(writer, sRet_MsgID,
                        fmt::format("O pedido \"{}\" foi interrompido antes da resposta do "
                                    "módulo \"{}\".",
                                    sMessage, program.string()));
      }
    } catch (...) {
    }
    throw;
  }

  if (std::optional<Response> response = read_response(conn, sRet_MsgID)) {
    if (response->success) return true;
    sRet_MsgError = response->value;
    return false;
  }
  if (end) reason = no_answer_reason(program, sMessage, *end);
  mark_unanswered(writer, sRet_MsgID, reason);
  sRet_MsgError = reason;
  return false;
}

std::string Cls_Interop::Get_Simple_Response(std::string_view sMsgID) const {
  std::optional<Response> response = read_response(Session().Connection(), sMsgID);
  return response ? response->value : std::string();
}
