// The program's entry and start sequence: the command-line switches, the release-age warning,
// and StartApplication, which runs from the regional check to the main window (and again for
// the database switch, with the login's three texts filled in).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/screens/forms/main_window_services.h"
#include "core/session/app_title.h"
#include "platform/vb/datetime.h"

class Cls_Voq_Evento;

namespace core {
class MainWindowServices;
}

namespace mod_Shared {

// Start modes.
inline constexpr int kModoCaixa = 1;   // the cash desk
inline constexpr int kModoNormal = 4;  // the normal start

inline constexpr const char* kMessageTitle = core::kAppTitle;
inline constexpr const char* kJaExecutando =
    "Esse Programa já está sendo Executado! Esta operação não pode ser concluída... ";
inline constexpr const char* kAvisoAtualizacaoTitle = "Aviso de Atualização";
inline constexpr int kDiasAvisoAtualizacao = 90;

// What the command line asks for. The line is the program's arguments joined by blanks, with
// every double quote removed.
struct CommandLine {
  enum class Mode { Normal, Quenda, Conector };
  Mode mode = Mode::Normal;
  // "/QUENDA": the job line after the switch, upper-cased, split at "|"; the first field
  // (trimmed) names the job.
  std::vector<std::string> quenda_fields;
  std::string quenda_job;
  // "/CONECTOR": the message id that follows it.
  std::string conector_msg_id;
  // "/PCNAME:[" name "]": the workstation name; empty when not given.
  std::string pc_name;
  bool allow_multi_instance = false;  // "/ALLOW_MULTI_INSTANCE"
};
CommandLine ParseCommandLine(std::string_view line);
CommandLine ParseCommandLine(int argc, const char* const* argv);

// The batch jobs of "/QUENDA"; the exit code of the program. A job the program does not have
// (or not yet) is told on the error output, with a non-zero code.
// FATURAMENTO and RENTABILIDADE open the firm's database ("QUENDA_TAVREL" of the connection
// list, on the server the job line names), run the job the start installed and close it; what
// the job did is one line of the output, a failure one line of the error output with code 1.
int RunQuendaJob(const CommandLine& command);
// The same on the session's open connection: the job line's fields checked, the session's user
// set, the job run.
int RunQuendaJobOnSession(const CommandLine& command);

// "/CONECTOR": answers the one message on the first database of the connection list, then
// closes the connection. 0 when the answer is a success; a missing message id or database is
// told on the error output.
int RunConectorMode(const CommandLine& command);

// The text of the release-age warning when the build is more than 90 days old on `today`;
// empty otherwise.
std::string ReleaseAgeWarning(vb::DateTime build_date, vb::DateTime today);

// The start sequence. `main_window` is the main window to show (the registered one when null);
// `login`, `password` and `database` are empty for the normal start (the login dialog asks)
// and filled for the database switch. Ends the program (ui::End) when the regional date order
// is not day first, when another running copy is found and a second one is not allowed, when
// the login fails, and after a message when the start fails; true when the main window shows.
// The splash shows first and closes when the login shows; lines of the connection list that
// had to be skipped are named in one message before the login; the user's detailed rights are
// loaded after it.
bool StartApplication(core::MainWindowServices* main_window, int start_mode,
                      const std::string& login, const std::string& password,
                      const std::string& database, bool allow_multi_instance);

// The splash with `message` on its status line, shown now when it is not; nothing without a
// desktop. The start shows it before anything else and closes it when the login shows.
void ShowSplash(const std::string& message);
void CloseSplash();
bool SplashShown();

// Runs a step of the start that comes before the login (the local database); true when it
// succeeds. A failure is written to the error output and, with a desktop, shown in a message
// box ("Não foi possível iniciar o programa." and the reason), the splash closed first.
bool RunStartStep(const std::function<void()>& step);

// The workstation's computer name.
std::string ComputerName();

// The audit object of the session, created by StartApplication after the login; null before.
Cls_Voq_Evento* audit_object();
// Releases the session and audit objects (the main window's closing).
void release_session_objects();

}  // namespace mod_Shared
