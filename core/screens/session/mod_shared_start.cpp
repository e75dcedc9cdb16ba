/*
 * Reads the command line and runs the program in one of three ways: the interactive start, a batch
 * job, or the answer to one connector message. The interactive path goes from the splash through
 * the regional and single-instance checks to the login, and only then opens the session and the
 * main window. The two other modes open a connection of their own from the connection list, work
 * through the shared Session() and report by exit code and error output. The splash lives in the
 * application's state and the audit object in the session's, so both outlast the function that
 * made them.
 */
#include "core/screens/session/mod_shared_start.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <exception>

#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "core/interop/Cls_Interop.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/reports/marn_generic_forms_reports.h"
#include "core/screens/session/frmSplash.h"
#include "core/services/application_services.h"
#include "core/session/Cls_Trevandolio.h"
#include "core/session/Cls_Voq_Evento.h"
#include "core/session/clsDatabase.h"
#include "core/session/quenda_batch_jobs.h"
#include "core/session/session_context.h"
#include "core/session/single_instance.h"
#include "core/session/startup_housekeeping.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/host.h"
#include "platform/vb/application_context.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/error.h"
#include "platform/vb/regional.h"
#include "platform/vb/strings.h"

namespace mod_Shared {
namespace {

constexpr const char* kDataCurtaInvalida =
    "O formato de data abreviada das configurações regionais deste computador não começa pelo "
    "dia (dd/MM/aaaa). Ajuste as configurações regionais e inicie o programa novamente.";

constexpr const char* kInicioFalhou = "Não foi possível iniciar o programa.";

// The splash window of the start, in the application context: it is the desktop's.
struct Splash {
  std::unique_ptr<frmSplash> form;
};

// Null until ShowSplash makes the window and again after close_splash. It returns a reference, so
// callers assign and reset the stored pointer itself.
std::unique_ptr<frmSplash>& splash() { return Application().State<Splash>().form; }

// The session's audit object, made on first use.
struct StartAudit {
  std::unique_ptr<Cls_Voq_Evento> object;
};

std::unique_ptr<Cls_Voq_Evento>& audit() { return Session().State<StartAudit>().object; }

// Changes only the letters a to z and keeps the byte count, so a position found in the upper-cased
// text is also valid in the original line. ParseCommandLine depends on that to cut values out with
// their own case.
std::string ascii_upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// Does nothing when there is no splash, so each way out of the start can call it without checking
// first.
void close_splash() {
  if (splash() && splash()->loaded()) splash()->Unload();
  splash().reset();
}

// Ends the program with nothing of the start left on the screen.
[[noreturn]] void end_start() {
  close_splash();
  ui::End();
}

// Every window goes, the main window too, with nothing asked: the program is ending.
void unload_every_window(core::MainWindowServices* main) {
  if (main) main->set_bIsLogin(true);
  if (!ui::current_host()) return;
  // A copy, because unloading changes the host's own list while this loop runs. The copy is walked
  // from its end, and each pointer is looked up in the current list before it is used, since it
  // may point to a form already gone.
  const std::vector<ui::Form*> forms = ui::host().forms();
  for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
    // A window may have gone with one unloaded before it.
    const auto& now = ui::host().forms();
    if (std::find(now.begin(), now.end(), *it) != now.end()) (*it)->Unload();
  }
  // The splash may have been among the forms just unloaded; its owner lets go of it here.
  splash().reset();
}

// In modes other than the normal one the window shows but its status panels 2 to 4 are left as
// they were.
void show_main_window(core::MainWindowServices* main, int start_mode) {
  if (!main) return;
  main->show();
  if (start_mode != kModoNormal) return;
  const SessionContext& s = Session();
  const db::Value desc =
      Marn_Generic::LookupValue("ente_desc", "enterprise", "ente_pkey", db::Value(s.CompanyCode));
  main->set_status_text(2, vb::Trim(desc.text_or_empty()));
  // Without the security services the panel falls back to the login name held by the session.
  main->set_status_text(3, core::security() ? core::security()->UserAlia() : s.UserLogin);
  main->set_status_text(4, s.Server + " [" + s.Database + "]");
}

// After the login: periods, audit, session row, housekeeping, then the main window.
void open_session(core::MainWindowServices* main, int start_mode) {
  // Runs on the connection and user the login left behind, so it must not be called before Login
  // has succeeded. The session id is stored before the housekeeping, and the main window comes
  // last, when rights and session are in place.
  session_object()->Atualizar_Periodos();
  audit() = std::make_unique<Cls_Voq_Evento>();
  Session().SessionId = std::to_string(session_object()->Iniciar_Sessao());
  StartupHousekeeping();
  // The record forms' rights of the user now signed in (a new record from a typed code).
  Marn_Generic::LoadDetailedRights();
  show_main_window(main, start_mode);
}

}  // namespace

CommandLine ParseCommandLine(std::string_view raw) {
  std::string line;
  for (char c : raw)
    if (c != '"') line += c;
  CommandLine out;
  const std::string upper = ascii_upper(line);
  const std::string trimmed = ascii_upper(vb::LTrim(line));
  // "/QUENDA" counts only at the start of the line, leading blanks aside, and returns at once: the
  // other switches are not looked for, as the whole remainder is the job line. For example
  // "/QUENDA faturamento|srv|u1|12|77" gives five fields, with "FATURAMENTO" as the job and "SRV"
  // as field 1.
  if (trimmed.rfind("/QUENDA", 0) == 0) {
    out.mode = CommandLine::Mode::Quenda;
    const std::string job_line = vb::UCase(vb::LTrim(line).substr(7));
    out.quenda_fields = vb::Split(job_line, "|");
    if (!out.quenda_fields.empty()) out.quenda_job = vb::Trim(out.quenda_fields[0]);
    return out;
  }
  if (const auto at = upper.find("/CONECTOR"); at != std::string::npos) {
    out.mode = CommandLine::Mode::Conector;
    std::string rest = vb::Trim(line.substr(at + 9));
    // The id ends at the first blank, so "/CONECTOR 123 /PCNAME:[CAIXA]" gives "123" and the
    // second switch is still found by the search below.
    const auto blank = rest.find(' ');
    out.conector_msg_id = blank == std::string::npos ? rest : rest.substr(0, blank);
  }
  if (const auto at = upper.find("/PCNAME:["); at != std::string::npos) {
    const std::size_t from = at + 9;
    // Searched from behind the opening bracket; when no closing one follows, the name runs to the
    // end of the line.
    const auto close = line.find(']', from);
    out.pc_name =
        vb::Trim(line.substr(from, close == std::string::npos ? std::string::npos : close - from));
  }
  out.allow_multi_instance = upper.find("/ALLOW_MULTI_INSTANCE") != std::string::npos;
  return out;
}

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  std::string line;
  // Starts at 1 because argv[0] is the program itself.
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  return ParseCommandLine(line);
}

namespace {

constexpr const char* kQuendaDatabase = "QUENDA_TAVREL";

// A whole number of at most nine digits, as the job line's numeric fields must be.
bool whole_number(const std::string& text) {
  // Nine digits at most keep the value at 999999999 or below, within a 32-bit int. Signs, blanks
  // and decimal marks are refused too.
  if (text.empty() || text.size() > 9) return false;
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A field the line does not have reads as empty, so callers test a missing and a blank field in
// the same way.
std::string field_of(const CommandLine& command, std::size_t index) {
  return index < command.quenda_fields.size() ? vb::Trim(command.quenda_fields[index]) : "";
}

int job_failed(const std::string& job, const std::string& why) {
  std::fprintf(stderr, "voqmarn: /QUENDA %s: %s\n", job.c_str(), why.c_str());
  return 1;
}

int report_job(const std::string& job, const core::QuendaJobResult& result) {
  std::fprintf(result.success ? stdout : stderr, "voqmarn: /QUENDA %s: %s\n", job.c_str(),
               result.report.c_str());
  std::fflush(stdout);
  return result.success ? 0 : 1;
}

}  // namespace

// Exit codes: 2 for a missing or unknown job name, 3 for a known job with nothing installed for
// it, 1 for a job that could not run or failed, 0 for success.
int RunQuendaJob(const CommandLine& command) {
  if (command.quenda_job.empty()) {
    std::fprintf(stderr, "voqmarn: nenhum trabalho informado após /QUENDA.\n");
    return 2;
  }
  if (command.quenda_job != "FATURAMENTO" && command.quenda_job != "RENTABILIDADE") {
    std::fprintf(stderr, "voqmarn: trabalho desconhecido no modo /QUENDA: \"%s\".\n",
                 command.quenda_job.c_str());
    return 2;
  }
  const core::QuendaBatchJobs& jobs = core::quenda_batch_jobs();
  if ((command.quenda_job == "FATURAMENTO" && !jobs.invoicing) ||
      (command.quenda_job == "RENTABILIDADE" && !jobs.profitability)) {
    std::fprintf(stderr,
                 "voqmarn: o trabalho \"%s\" do modo /QUENDA ainda não faz parte desta versão.\n",
                 command.quenda_job.c_str());
    return 3;
  }
  // The firm's database as the connection list gives it, with its login: the job line names
  // only the server, so no password ever passes on a command line.
  Cls_Trevandolio list;
  const clsDatabase* chosen = nullptr;
  // The collection counts from 1. The chosen pointer refers to an item of the list, so the list
  // has to stay alive until params() has been copied out.
  for (int i = 1; i <= list.Databases().Count(); ++i) {
    const clsDatabase& d = list.Databases().Item(i);
    if (vb::UCase(vb::Trim(d.BancoDados)) == kQuendaDatabase) {
      chosen = &d;
      break;
    }
  }
  if (chosen == nullptr) {
    return job_failed(
        command.quenda_job,
        fmt::format("o banco de dados {} não está configurado em SETUP.VOQ.", kQuendaDatabase));
  }
  db::ConnectionParams params = chosen->params();
  // Only the server is replaced, and only when the job line gives one; otherwise the entry's own
  // server stays.
  if (const std::string server = field_of(command, 1); !server.empty()) params.server = server;
  SessionContext& s = Session();
  try {
    s.set_connection(std::make_unique<db::Connection>(params));
  } catch (const std::exception& e) {
    return job_failed(command.quenda_job,
                      fmt::format("não foi possível conectar ao banco de dados: {}", e.what()));
  }
  Marn_Generic::ResetTransactionState();
  // Standard exceptions are turned into an exit code inside this call, so the connection is also
  // closed after a job that failed that way.
  const int code = RunQuendaJobOnSession(command);
  s.set_connection(nullptr);
  return code;
}

// Field 0 is the job and field 1 the server, already used by RunQuendaJob. FATURAMENTO takes the
// user, schedule and message from fields 2 to 4; any other job name is handled as RENTABILIDADE,
// with the days in field 2, so the name must be checked beforehand.
int RunQuendaJobOnSession(const CommandLine& command) {
  const core::QuendaBatchJobs& jobs = core::quenda_batch_jobs();
  const std::string& job = command.quenda_job;
  SessionContext& s = Session();
  try {
    if (job == "FATURAMENTO") {
      const std::string user = field_of(command, 2);
      const std::string schedule = field_of(command, 3);
      const std::string msg_id = field_of(command, 4);
      if (user.empty() || schedule.empty() || msg_id.empty())
        return job_failed(job,
                          "informe o usuário, a agenda e a mensagem (FATURAMENTO|servidor|"
                          "usuário|agenda|mensagem).");
      if (!whole_number(schedule))
        return job_failed(job, fmt::format("a agenda \"{}\" não é um número inteiro.", schedule));
      const db::Value alia =
          Marn_Generic::LookupValue("cuse_alia", "VOQ_User", "cuse_pkey", db::Value(user));
      if (alia.is_empty() || alia.is_null())
        return job_failed(job, fmt::format("o usuário \"{}\" não existe.", user));
      // The identity is set only after the user was found, and before the job runs.
      s.UserKey = user;
      s.UserLogin = vb::Trim(alia.text_or_empty());
      s.UserName = s.UserLogin;
      return report_job(job, jobs.invoicing(schedule, msg_id));
    }
    const std::string days = field_of(command, 2);
    if (!whole_number(days))
      return job_failed(job, fmt::format("o número de dias \"{}\" não é um número inteiro.", days));
    // This job line names no user, so the session is given a fixed one.
    s.UserKey = "7264918353";
    s.UserLogin = "VOQ";
    s.UserName = s.UserLogin;
    const auto rate = [](const char* key) {
      return vb::Val(Marn_Generic::SqlNumber(db::Value(Marn_Generic::GetSetting(key)), 2));
    };
    core::QuendaProfitabilityRun run;
    run.interest_rate = rate("QUENDA_RENTAB_JUROS");
    run.order_charges = rate("QUENDA_RENTAB_ENCARGOS");
    run.ready_delivery_charges = rate("QUENDA_RENTAB_ENCARGOS_SHOW_ROOM");
    run.last_day = vb::Date();
    // The period ends today and starts the given number of days earlier: 30 days on 31/03 start it
    // on 01/03, and 0 makes both ends the same day. whole_number has already accepted the text, so
    // stod cannot fail on it.
    run.first_day = vb::DateAdd("d", -std::stod(days), run.last_day);
    return report_job(job, jobs.profitability(run));
  } catch (const vb::RuntimeError& e) {
    return job_failed(job, e.description());
  } catch (const std::exception& e) {
    return job_failed(job, e.what());
  }
}

// Returns 2 when the id or a database is missing and 1 when the answer is not a success. Unlike
// RunQuendaJob, it lets exceptions, a failed connection included, go on to the caller.
int RunConectorMode(const CommandLine& command) {
  if (command.conector_msg_id.empty()) {
    std::fprintf(stderr, "voqmarn: informe o identificador da mensagem após /CONECTOR.\n");
    return 2;
  }
  Cls_Trevandolio list;
  const std::string skipped =
      skipped_connection_lines_message(Session().State<SkippedConnectionLines>().numbers);
  if (!skipped.empty()) std::fprintf(stderr, "voqmarn: %s\n", skipped.c_str());
  if (list.Databases().Count() == 0) {
    std::fprintf(stderr, "voqmarn: nenhum banco de dados configurado em SETUP.VOQ.\n");
    return 2;
  }
  const clsDatabase& first = list.Databases().Item(1);
  SessionContext& s = Session();
  s.set_connection(std::make_unique<db::Connection>(first.params()));
  s.Server = first.Servidor;
  s.Database = first.BancoDados;
  if (vb::Trim(s.Computer).empty()) s.Computer = ComputerName();
  Marn_Generic::ResetTransactionState();
  core::ConnectorAnswer answer;
  try {
    answer = core::answer_connector_message(command.conector_msg_id);
  } catch (...) {
    // Closes the connection before passing the exception on, as the normal path does before
    // returning.
    s.set_connection(nullptr);
    throw;
  }
  s.set_connection(nullptr);
  return answer.success ? 0 : 1;
}

std::string ReleaseAgeWarning(vb::DateTime build_date, vb::DateTime today) {
  const std::int64_t days = today.day_number() - build_date.day_number();
  // Exactly 90 days still gives no text; the 91st day gives the first warning. A build date after
  // today makes the difference negative and gives none either.
  if (days <= kDiasAvisoAtualizacao) return {};
  return fmt::format(
      "Esta versão do VoqMarn foi liberada em {:02}/{:02}/{:04}, há {} dias.\n"
      "Procure o suporte para obter a versão mais recente.",
      build_date.day(), build_date.month(), build_date.year(), days);
}

std::string ComputerName() {
  // gethostname need not end a cut-off name with a zero; the zeroed buffer and the size one short
  // of it make sure the last byte stays zero.
  char name[HOST_NAME_MAX + 1] = {};
  if (::gethostname(name, sizeof name - 1) != 0 || !*name) return "LOCALHOST";
  return name;
}

bool StartApplication(core::MainWindowServices* main_window, int start_mode,
                      const std::string& login, const std::string& password,
                      const std::string& database, bool allow_multi_instance) {
  core::MainWindowServices* main = main_window ? main_window : core::main_window();
  ShowSplash("Inicializando...");
  // The workstation's own date order, as the desktop reports it: the program's conventions
  // are set Brazilian at the entry, so they cannot tell.
  if (const ui::Host* host = ui::current_host(); host != nullptr && !host->locale_day_first()) {
    ui::MsgBox(kDataCurtaInvalida, ui::vbCritical, kMessageTitle);
    end_start();
  }
  // When several copies are allowed, the lock is not even tried.
  if (!allow_multi_instance && !core::acquire_single_instance()) {
    ui::MsgBox(kJaExecutando, ui::vbExclamation, kMessageTitle);
    end_start();
  }
  try {
    // On a database switch the session still holds the earlier connection; it is dropped and the
    // transaction state reset before the new login.
    if (Session().has_connection()) Session().set_connection(nullptr);
    Marn_Generic::ResetTransactionState();
    if (vb::Trim(Session().Computer).empty()) Session().Computer = ComputerName();
    set_session_object(std::make_unique<Cls_Trevandolio>());
    const std::string skipped =
        skipped_connection_lines_message(Session().State<SkippedConnectionLines>().numbers);
    if (!skipped.empty()) ui::MsgBox(skipped, ui::vbExclamation, kMessageTitle);
    core::SecurityServices* security = core::security();
    // Without the security services the message is shown and the condition below ends the program,
    // just as a refused login does.
    if (!security) {
      ui::MsgBox("O módulo de segurança não está disponível: não é possível entrar no sistema.",
                 ui::vbCritical, kMessageTitle);
    }
    // The splash gives way to the login.
    close_splash();
    if (!security || !security->Login(start_mode == kModoCaixa, login, password, database)) {
      unload_every_window(main);
      ui::End();
    }
    open_session(main, start_mode);
    return true;
  } catch (const ui::EndProgram&) {
    // Ending the program travels as an exception; it is passed on here so that the handler below
    // does not report it as a failed start.
    throw;
  } catch (const std::exception& e) {
    close_splash();
    ui::MsgBox(std::string(kInicioFalhou) + "\n\n" + e.what(), ui::vbCritical, kMessageTitle);
    unload_every_window(main);
    ui::End();
  }
}

void ShowSplash(const std::string& message) {
  if (!ui::current_host()) return;
  if (!splash()) splash() = std::make_unique<frmSplash>();
  splash()->Mensagem(message);
  if (!splash()->Visible()) splash()->Show();
  // Lets the window paint now, since the start goes on working on this thread.
  ui::DoEvents();
}

void CloseSplash() { close_splash(); }

// Only standard exceptions become false; anything else thrown by the step passes through.
bool RunStartStep(const std::function<void()>& step) {
  try {
    step();
    return true;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "voqmarn: %s\n", e.what());
    if (ui::current_host()) {
      close_splash();
      ui::MsgBox(std::string(kInicioFalhou) + "\n\n" + e.what(), ui::vbCritical, kMessageTitle);
    }
    return false;
  }
}

bool SplashShown() { return splash() && splash()->loaded() && splash()->Visible(); }

Cls_Voq_Evento* audit_object() { return audit().get(); }

void release_session_objects() {
  // Pointers taken earlier from audit_object() are no longer valid after this.
  audit().reset();
  set_session_object(nullptr);
}

}  // namespace mod_Shared
