// cadastros_sim: a stand-in for the suite's other program, which keeps the registers this
// program's menu sends there ("Esta função está obsoleta no VoqMarn 5.0..."): job positions,
// departments, product families 1 to 3, manufacturers, units of measure, product types,
// regions and lines of business. On the program's database (the embedded one, or the first of
// SETUP.VOQ), after the user's login and password (or as the user of the session that started
// it, by the session pass it handed over):
//
//   cadastros_sim                      lists the registers
//   cadastros_sim TABELA               opens the register's record form (list by F3 / Localizar)
//   cadastros_sim TABELA ARQUIVO.csv   imports "código;descrição[;código do nível acima]"
//
// The record form's toolbar follows the user's rights on the menu item of the register.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/event_errors.h"
#include "core/screens/forms/work_window.h"
#include "core/session/Cls_Trevandolio.h"
#include "core/session/session_context.h"
#include "core/session/session_pass.h"
#include "platform/db/connection.h"
#include "platform/db/embedded_database.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dispatch.h"
#include "platform/ui_qt/qt_host.h"
#include "platform/vb/strings.h"
#include "security/screens/login/frmValidateUser.h"
#include "tools/cadastros_sim/frmAuxiliar.h"
#include "tools/cadastros_sim/reference_rows.h"

namespace fs = std::filesystem;

namespace {

int usage(int code) {
  std::fprintf(code == 0 ? stdout : stderr,
               "uso: cadastros_sim [TABELA [ARQUIVO.csv]]\nTabelas:\n");
  for (const cadastros_sim::ReferenceTable& t : cadastros_sim::reference_tables())
    std::fprintf(code == 0 ? stdout : stderr, "  %-15s %s\n", t.name, t.caption);
  return code;
}

// What the program that started this one handed over in the environment (then cleared, so
// that nothing this program starts sees it): its session pass and its database's name.
struct Handover {
  std::string pass;
  std::string database;
};

Handover take_handover() {
  Handover h;
  for (auto [name, value] : {std::pair{core::kSessionPassVariable, &h.pass},
                             std::pair{core::kSessionDatabaseVariable, &h.database}}) {
    if (const char* v = std::getenv(name)) *value = v;
    ::unsetenv(name);
  }
  return h;
}

// The program's database: the embedded one when SETUP.VOQ asks for it (started if need be),
// else the configured one of the name handed over, else the first configured.
bool connect(std::unique_ptr<db::EmbeddedDatabase>& embedded, const std::string& wanted) {
  const fs::path setup = db::user_setup_file();
  embedded = std::make_unique<db::EmbeddedDatabase>();
  if (embedded->wanted_by(setup)) {
    Session().set_connection(std::make_unique<db::Connection>(embedded->ensure(setup)));
    return true;
  }
  embedded.reset();
  Cls_Trevandolio list;
  if (list.Databases().Count() == 0) {
    std::fprintf(stderr, "cadastros_sim: nenhum banco de dados configurado em SETUP.VOQ.\n");
    return false;
  }
  int chosen = 1;
  for (int i = 1; i <= list.Databases().Count(); ++i)
    if (!wanted.empty() && vb::UCase(list.Databases().Item(i).BancoDados) == vb::UCase(wanted))
      chosen = i;
  const clsDatabase& entry = list.Databases().Item(chosen);
  Session().set_connection(std::make_unique<db::Connection>(entry.params()));
  Session().Server = entry.Servidor;
  Session().Database = entry.BancoDados;
  return true;
}

// The user who works: the one whose session pass was handed over, else any user of the
// database whose password matches.
bool login(const std::string& pass) {
  if (std::optional<std::string> user = core::redeem_session_pass(Session().Connection(), pass)) {
    Session().UserKey = *user;
    return true;
  }
  frmValidateUser dialog;
  dialog.SetCaption("Cadastros Auxiliares - Identificação");
  dialog.lblMsg.SetCaption("Entre com seu usuário e senha:");
  dialog.NotCheckSkill(true);
  dialog.ShowModal();
  if (!dialog.Sucess()) return false;
  Session().UserKey = dialog.ValidateUserPkey();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 1) return usage(0);
  const Handover handover = take_handover();
  QApplication app(argc, argv);
  ui_qt::QtHost host;
  Marn_Generic::InstallEventErrorHandler();
  Marn_Generic::InstallWorkWindow();
  const cadastros_sim::ReferenceTable* table =
      argc > 1 ? cadastros_sim::find_table(argv[1]) : nullptr;
  if (table == nullptr || argc > 3) return usage(2);
  // The embedded server runs while this program uses it.
  std::unique_ptr<db::EmbeddedDatabase> embedded;
  struct CloseConnection {  // before the server it uses stops
    ~CloseConnection() { Session().set_connection(nullptr); }
  } close_connection;
  try {
    if (!connect(embedded, handover.database) || !login(handover.pass)) return 1;
    if (argc == 3) {
      std::ifstream in(argv[2], std::ios::binary);
      if (!in) {
        ui::MsgBox(std::string("Não foi possível abrir o arquivo ") + argv[2] + ".",
                   ui::vbExclamation, table->caption);
        return 1;
      }
      std::stringstream text;
      text << in.rdbuf();
      const cadastros_sim::ImportResult result = cadastros_sim::import_csv(*table, text.str());
      std::string message;
      for (const std::string& e : result.errors) message += e + "\n";
      if (result.errors.empty())
        message = cadastros_sim::import_summary(result);
      else
        message += "\nNada foi importado.";
      ui::MsgBox(message, result.errors.empty() ? ui::vbInformation : ui::vbExclamation,
                 table->caption);
      return result.errors.empty() ? 0 : 1;
    }
    cadastros_sim::frmAuxiliar form(*table);
    form.ShowModal();
    if (form.loaded()) form.Unload();
  } catch (const ui::EndProgram&) {
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cadastros_sim: %s\n", e.what());
    return 1;
  }
  return 0;
}
