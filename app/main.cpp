// The program proper, voqmarn-desktop, which the voqmarn launcher runs: reads the command line,
// shows the splash, prepares the embedded database when none is configured (with its first
// administrator), and runs the start sequence on the Qt desktop up to the main loop; "/QUENDA"
// and "/CONECTOR" run their one job and end.
#include <fmt/format.h>
#include <unistd.h>

#include <QApplication>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/first_start.h"
#include "app/program_files.h"
#include "app/program_services.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "core/screens/session/mod_shared_start.h"
#include "core/services/application_services.h"
#include "core/session/session_context.h"
#include "platform/db/embedded_database.h"
#include "platform/db/embedded_start.h"
#include "platform/db/start_ahead.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/unattended_host.h"
#include "platform/ui_qt/fonts_ahead.h"
#include "platform/ui_qt/page_renderer.h"
#include "platform/ui_qt/qt_host.h"
#include "platform/vb/dates.h"
#include "platform/vb/regional.h"
#include "security/login/first_administrator.h"
#include "shell/screens/menu/mdiMain.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kFirstAdministrator = "ADMIN";

// When this program was built, from the compiler's own date and time.
vb::DateTime build_date() {
  static const char* months = "JanFebMarAprMayJunJulAugSepOctNovDec";
  const std::string date = __DATE__;  // "Mmm dd yyyy"
  const std::string time = __TIME__;  // "hh:mm:ss"
  const int month = static_cast<int>(std::string(months).find(date.substr(0, 3)) / 3) + 1;
  return vb::DateTime::from_parts(std::stoi(date.substr(7, 4)), month, std::stoi(date.substr(4, 2)),
                                  std::stoi(time.substr(0, 2)), std::stoi(time.substr(3, 2)),
                                  std::stoi(time.substr(6, 2)));
}

std::string build_text(vb::DateTime built) {
  return fmt::format("{} ({:02}/{:02}/{:04} {:02}:{:02})", PROJECT_VERSION_TEXT, built.day(),
                     built.month(), built.year(), built.hour(), built.minute());
}

void print(const std::string& text) {
  std::printf("%s\n", text.c_str());
  std::fflush(stdout);
}

// The first administrator of a database that has no user yet; the generated password, once.
std::optional<std::string> first_administrator(db::Connection& conn) {
  auto admin = app::prepare_new_database(conn, kFirstAdministrator);
  if (!admin || admin->generated_password.empty()) return std::nullopt;
  return fmt::format(
      "Primeiro administrador criado.\n\nUsuário: {}\nSenha: {}\n\nAnote a senha agora: ela "
      "não será mostrada novamente. Troque-a no primeiro acesso.\n\nAntes da primeira nota "
      "fiscal, informe o CNPJ e os dados da empresa em Sistema › Painel de Controle › Meus "
      "Dados.",
      admin->login, admin->generated_password);
}

}  // namespace

int main(int argc, char** argv) {
  // The server the launcher started ahead, whose start lock this program now holds; let go
  // below unless the desktop's embedded database takes it up.
  db::HandedStart started_ahead =
      db::take_handed_start(db::LocalCluster(db::embedded_cluster_root()).start_lock_file());
  std::setlocale(LC_ALL, "C.UTF-8");
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::printf(
          "uso: voqmarn [/PCNAME:[nome]] [/ALLOW_MULTI_INSTANCE] [/CONECTOR id] [/QUENDA "
          "trabalho|...]\n  Sem banco configurado em SETUP.VOQ, cria e usa o banco local em "
          "%s.\n",
          db::user_data_folder().string().c_str());
      return 0;
    }
  }
  const mod_Shared::CommandLine command = mod_Shared::ParseCommandLine(argc, argv);
  if (command.mode == mod_Shared::CommandLine::Mode::Quenda) {
    started_ahead = {};
    // The job runs with nobody at the screen: nothing is shown, a message goes to the error
    // output and a question takes the answer that goes no further.
    vb::Regional brazil;
    vb::set_regional(brazil);
    Session().Silent = true;
    app::install_program_services();
    // The job's prints (the invoice's DANFE) are drawn as on the desktop, without a screen.
    ui_qt::register_page_output();
    ui::UnattendedHost unattended;
    int result = 1;
    try {
      result = mod_Shared::RunQuendaJob(command);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "voqmarn: %s\n", e.what());
    }
    Session().set_connection(nullptr);
    return result;
  }
  // Everything the program shows is Brazilian, whatever the workstation's locale says.
  vb::Regional brazil;
  vb::set_regional(brazil);
  const vb::DateTime built = build_date();
  Session().BuildText = build_text(built);
  if (!command.pc_name.empty()) Session().Computer = command.pc_name;

  // The desktop first, so that the splash shows before anything else and a failure of the
  // steps before the login reaches the user in a message box, not only the error output.
  const bool conector = command.mode == mod_Shared::CommandLine::Mode::Conector;
  const bool desktop = !conector && app::has_display();
  // On the desktop the embedded server starts on a worker while Qt comes up and the splash
  // shows; a failure here leaves the step below to meet it again and tell the user.
  std::unique_ptr<db::EmbeddedDatabase> embedded;
  std::optional<std::string> admin_notice;
  const auto prepare = [&](db::Connection& ready) { admin_notice = first_administrator(ready); };
  std::unique_ptr<db::EmbeddedStart> early_start;
  if (desktop) {
    try {
      const fs::path setup = app::setup_file();
      embedded = std::make_unique<db::EmbeddedDatabase>();
      if (embedded->wanted_by(setup)) {
        if (started_ahead) embedded->hand_start(std::move(started_ahead));
        early_start = std::make_unique<db::EmbeddedStart>(*embedded, setup, prepare);
      } else {
        embedded.reset();
      }
    } catch (const std::exception&) {
      early_start.reset();
      embedded.reset();
    }
  }
  started_ahead = {};
  std::optional<ui_qt::FontsReadAhead> fonts;
  if (desktop) fonts.emplace();
  std::unique_ptr<QApplication> app;
  std::unique_ptr<ui_qt::QtHost> host;
  if (desktop) {
    // The toolkit's name for the program (its windows' class) is the one users start, not the
    // name of this executable behind the launcher.
    QCoreApplication::setApplicationName(QStringLiteral("voqmarn"));
    app = std::make_unique<QApplication>(argc, argv);
    host = std::make_unique<ui_qt::QtHost>();
    mod_Shared::ShowSplash("Inicializando...");
  }
  // On the desktop the program's services and its main window are made while the embedded
  // server starts: neither needs the database.
  std::optional<mdiMain> main_window;
  if (desktop) {
    app::install_program_services();
    // Report pages are drawn by the Qt renderer, and a print asks the system's printer dialog.
    ui_qt::register_page_output();
    Cls_Crystal::set_printer_setup([](const reports::RenderedReport& pages,
                                      const std::shared_ptr<reports::Printer>& current,
                                      reports::PrinterChoice choice) {
      return reports::page_output()->choose_printer(pages, current, choice);
    });
    main_window.emplace();
    core::register_main_window(&*main_window);
    // The login window is built while the embedded server starts, and shown when it is ready.
    if (core::SecurityServices* security = core::security()) security->PrepareLogin();
  }
  const auto progress = [](const std::string& text) {
    print(text);
    mod_Shared::ShowSplash(text);
  };

  const bool prepared = mod_Shared::RunStartStep([&] {
    const fs::path setup = app::setup_file();
    if (!early_start) embedded = std::make_unique<db::EmbeddedDatabase>();
    if (early_start || embedded->wanted_by(setup)) {
      const db::ConnectionParams params =
          early_start ? early_start->wait(progress, [] { QCoreApplication::processEvents(); })
                      : embedded->ensure(setup, progress, prepare);
      print(fmt::format("Banco de dados local pronto: {} (em {}), registrado em {}.",
                        params.database, params.server, setup.string()));
      if (admin_notice) print(*admin_notice);
    } else {
      embedded.reset();
    }
  });
  if (!prepared) return 1;
  if (conector) {
    int result = 1;
    return mod_Shared::RunStartStep([&] { result = mod_Shared::RunConectorMode(command); }) ? result
                                                                                            : 1;
  }

  if (!desktop) {
    print(
        "Não há tela gráfica (DISPLAY e WAYLAND_DISPLAY não definidos). A janela do programa "
        "precisa de uma sessão gráfica: execute-o nela, ou com um servidor X virtual: xvfb-run "
        "scripts/run");
    return 0;
  }

  int code = 0;
  try {
    const std::string warning = mod_Shared::ReleaseAgeWarning(built, vb::Now());
    if (!warning.empty()) {
      ui::MsgBox(warning, ui::vbInformation, mod_Shared::kAvisoAtualizacaoTitle);
    }
    if (admin_notice) ui::MsgBox(*admin_notice, ui::vbInformation, mod_Shared::kMessageTitle);
    if (mod_Shared::StartApplication(&*main_window, mod_Shared::kModoNormal, "", "", "",
                                     command.allow_multi_instance)) {
      code = host->exec();
    }
  } catch (const ui::EndProgram&) {
    // The start ended the program (login cancelled, second copy, failure shown to the user).
  } catch (const std::exception& e) {
    std::fprintf(stderr, "voqmarn: %s\n", e.what());
    code = 1;
  }
  frmPreview_Crystal::close_all();  // no preview may outlive the desktop it was shown on
  core::register_main_window(nullptr);
  if (core::SecurityServices* security = core::security()) security->ReleasePreparedLogin();
  core::register_security(nullptr);
  mod_Shared::release_session_objects();
  Session().set_connection(nullptr);
  return code;
}
