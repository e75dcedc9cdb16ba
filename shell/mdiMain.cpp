#include "shell/mdiMain.h"

#include <algorithm>
#include <vector>

#include "core/Cls_Trevandolio.h"
#include "core/app_title.h"
#include "core/frmEnd.h"
#include "core/frmProgress_Menu_2.h"
#include "core/marn_generic_error.h"
#include "core/marn_generic_work.h"
#include "core/mod_shared_start.h"
#include "core/session_context.h"
#include "core/user_settings.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/host.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"
#include "security/frmBloqueio.h"
#include "security/frmDatabase_Change.h"
#include "security/frmSecurity_Autorizacao.h"
#include "security/frmUsuarios_e_Grupos.h"
#include "security/frm_ChangePass.h"
#include "shell/command_catalog.h"
#include "shell/command_providers.h"
#include "shell/frmControl_Panel.h"
#include "shell/menu_builder.h"
#include "shell/menu_layout.h"
#include "shell/menu_tables.h"
#include "shell/transfer/transfer_commands.h"

namespace {

using ui::cell;

// Widths of the company, user and server panels, in twips.
constexpr int kPanelWidths[] = {3600, 1800, 3600};
// Designed widths of the progress bar and the lock button, in twips.
constexpr int kProgressWidth = 1500;
constexpr int kLockWidth = 1200;
constexpr int kStripMargin = 270;

constexpr long kNoSuchCommand = 438;
constexpr int kCommandBarsTheme = 6;

constexpr const char* kNoCommandText =
    "A função disparada não foi encontrada no sistema. Contacte e informe o suporte técnico.";
constexpr const char* kFailedCommandText =
    "A função disparada está mapeada corretamente mas falhou ao executar: ";

// The progress notice of the menu build, gone however the build ends.
class MenuProgress {
 public:
  MenuProgress() {
    notice_.Show();
    ui::DoEvents();
  }
  ~MenuProgress() {
    try {
      notice_.Unload();
    } catch (...) {
    }
  }

 private:
  frmProgress_Menu_2 notice_;
};

// One line of the error log for each menu or toolbar row left out of the build. Never while a
// transaction is open: the handler would undo the caller's work.
void log_skipped_rows(const std::vector<shell::SkippedRow>& rows) {
  if (rows.empty() || !Session().has_connection() || Session().Connection().transaction_depth() > 0)
    return;
  for (const shell::SkippedRow& row : rows) {
    try {
      throw vb::RuntimeError(kNoSuchCommand, "O item de menu \"" + row.key +
                                                 "\" chama a função \"" + row.command +
                                                 "\", que não existe no sistema.");
    } catch (const vb::RuntimeError&) {
      Marn_Generic::HandleError(false, false, "mdiMain.Make_Menu()");
    }
  }
}

}  // namespace

mdiMain::mdiMain() : ui::Form("mdiMain") {
  set_mdi_form(true);
  picStatus.set_layout(cell(0, 0));
  pgbProgress.SetContainer(&picStatus);
  stbStatusBar.SetContainer(&picStatus);
  cmdBloquear_Sessao.SetContainer(&picStatus);
  pgbProgress.set_layout(cell(0, 0));
  stbStatusBar.set_layout(cell(0, 1));
  cmdBloquear_Sessao.set_layout(cell(0, 2));
  ui::StatusPanel& text = stbStatusBar.AddPanel();
  text.SetAutoSize(ui::sbrSpring);
  for (int width : kPanelWidths) stbStatusBar.AddPanel().SetWidth(width);
  picLogo_Watermark_.SetVisible(false);
  pic_1024_768_.SetVisible(false);
  cmdBloquear_Sessao.Click = [this] { cmdBloquear_Sessao_Click(); };
  stbStatusBar.PanelDblClick = [this](ui::StatusPanel&) { stbStatusBar_PanelDblClick(); };
  tmrCRM.Tick = [this] { tmrCRM_Timer(); };
  tmrResize.Tick = [this] { tmrResize_Timer(); };
  CommandBars.Execute = [this](ui::CommandBarControl& c) { CommandBars_Execute(c); };
  register_commands();
}

mdiMain::~mdiMain() {
  if (core::main_window() == this) core::register_main_window(nullptr);
}

std::string mdiMain::menu_layout_section(const std::string& user_key) {
  return shell::layout_section(user_key);
}

// The commands' messages come with the arrow: no hourglass over a question to the user.
void mdiMain::register_commands() {
  for (const shell::CatalogCommand& c : shell::command_catalog()) {
    if (c.kind == shell::CommandKind::Retired) {
      commands_.add(c.name, [text = c.retired_text, icon = c.icon] {
        ui::Screen::SetMousePointer(ui::vbDefault);
        ui::MsgBox(text, ui::vbOKOnly + icon, core::kAppTitle);
      });
    } else {
      commands_.add(c.name, [text = shell::not_available_text(c.title)] {
        ui::Screen::SetMousePointer(ui::vbDefault);
        ui::MsgBox(text, ui::vbInformation, core::kAppTitle);
      });
    }
  }
  commands_.add("CALL_Sair", [this] { CALL_Sair(); });
  commands_.add("CALL_Usuario_Alterar_Senha", [this] { CALL_Usuario_Alterar_Senha(); });
  commands_.add("CALL_Liberacao_Acesso", [this] { CALL_Liberacao_Acesso(); });
  commands_.add("CALL_Painel_Controle", [this] { CALL_Painel_Controle(); });
  commands_.add("CALL_Dravo_Lista_preco", [this] { CALL_Dravo_Lista_preco(); });
  shell::add_transfer_commands(commands_);
  shell::run_command_providers(commands_);
}

void mdiMain::Form_Load() {
  SetPicture(pic_1024_768_.Picture());
  SetCaption("VoqMarn® 5.0 - BUILD: " + Session().BuildText);
  if (!Session().Silent) Make_Menu();
  stbStatusBar.SetBackColor(ui::RGB(191, 219, 255));
}

void mdiMain::Make_Menu() {
  std::vector<shell::SkippedRow> skipped;
  {
    MenuProgress progress;
    ui::BusyPointer busy;
    const shell::MenuTables tables =
        shell::read_menu_tables(Session().Connection(), Session().UserKey);
    shell::MenuBuildOptions options;
    options.command_exists = [this](std::string_view name) { return commands_.contains(name); };
    options.icons_16 = &imgImageMenu_16;
    options.icons_32 = &imgImageMenu_32;
    skipped = shell::build_command_bars(CommandBars, tables, options);
    shell::apply_saved_layout(CommandBars, Session().UserKey);
  }
  log_skipped_rows(skipped);
}

void mdiMain::CommandBars_Execute(ui::CommandBarControl& control) {
  if (vb::Trim(control.Parameter()).empty()) {
    ui::MsgBox(kNoCommandText, ui::vbCritical, core::kAppTitle);
    return;
  }
  try {
    run_command(control);
  } catch (const ui::EndProgram&) {
    throw;
  } catch (const std::exception& e) {
    ui::Screen::SetMousePointer(ui::vbDefault);
    ui::MsgBox(kFailedCommandText + control.DescriptionText() + "\n\n" + e.what(), ui::vbCritical,
               core::kAppTitle);
  }
}

void mdiMain::run_command(const ui::CommandBarControl& control) {
  const shell::ControlCommand command = shell::command_of(control);
  // The rights are read again: they may have changed since the menu was built.
  if (command.key.empty() ||
      !shell::user_holds_item(Session().Connection(), Session().UserKey, command.key)) {
    ui::MsgBox(
        "Você não tem permissão para acessar a função \"" +
            (control.DescriptionText().empty() ? control.Caption() : control.DescriptionText()) +
            "\".",
        ui::vbExclamation, core::kAppTitle);
    return;
  }
  const shell::CommandRegistry::Handler* handler = commands_.find(command.command);
  if (handler == nullptr) {
    throw vb::RuntimeError(kNoSuchCommand,
                           "A função \"" + command.command + "\" não existe no sistema.");
  }
  ui::BusyPointer busy;
  ui::DoEvents();
  (*handler)();
}

void mdiMain::Form_Activate() {
  if (tmrCRM.Tag().empty()) {
    tmrCRM.SetTag("#");
    tmrCRM.SetEnabled(true);
    CommandBars.SetVisualTheme(kCommandBarsTheme);
  }
}

void mdiMain::tmrCRM_Timer() {
  const std::string tag = tmrCRM.Tag();
  if (tag == "1") {
    tmrCRM.SetTag("2");
  } else if (tag == "2") {
    tmrCRM.SetTag("0");
    if (Cls_Trevandolio* session = session_object()) session->Atualizar_Sessao();
  } else if (tag == "0" || tag == "#" || tag.empty()) {
    tmrCRM.SetTag("1");
  }
}

void mdiMain::Form_Resize() {
  layout_status_strip();
  tmrResize.SetEnabled(true);
}

void mdiMain::tmrResize_Timer() {
  layout_status_strip();
  tmrResize.SetEnabled(false);
}

// The text panel takes the width the fixed panels, the progress bar and the lock button leave;
// a window too narrow for them keeps the widths it had.
void mdiMain::layout_status_strip() {
  int fixed = 0;
  for (int i = 2; i <= stbStatusBar.PanelCount(); ++i) fixed += stbStatusBar.Panel(i).Width();
  const int room = Width() - (kLockWidth + kProgressWidth + fixed + kStripMargin);
  if (room <= 0) return;
  stbStatusBar.Panel(1).SetWidth(room);
}

void mdiMain::show() {
  Show();
  SetWindowState(ui::vbMaximized);
}

void mdiMain::set_status_text(int panel, const std::string& text) {
  if (panel < 1 || panel > stbStatusBar.PanelCount()) return;
  stbStatusBar.Panel(panel).SetText(text);
}

void mdiMain::CALL_Sair() {
  ui::Screen::SetMousePointer(ui::vbDefault);
  Unload();
}

void mdiMain::CALL_Usuario_Alterar_Senha() {
  // A fresh dialog each time, so no typed password outlives it.
  ui::Screen::SetMousePointer(ui::vbDefault);
  security::ShowChangePassword(Session().UserKey);
}

void mdiMain::CALL_Liberacao_Acesso() { Forms().get<frmSecurity_Autorizacao>().Show(); }

void mdiMain::CALL_Painel_Controle() { Forms().get<frmControl_Panel>().Show(); }

void mdiMain::CALL_Dravo_Lista_preco() { Marn_Generic::EndWork(); }

void mdiMain::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
  if (Session().Silent) return;
  if (bIsLogin_) {
    bIsLogin_ = false;
    return;
  }
  SetWindowState(ui::vbMaximized);
  if (!confirm_exit()) {
    Cancel = 1;
    return;
  }
  end_session_and_program();
}

bool mdiMain::confirm_exit() {
  auto dialog = std::make_unique<frmEnd>();
  dialog->ShowModal();
  const bool yes = dialog->Success();
  dialog->Unload();
  return yes;
}

void mdiMain::end_session_and_program() {
  // The program ends whatever fails from here on: the session row is the server's record of
  // the log-on and may stay open, the connection may already be gone.
  try {
    if (Cls_Trevandolio* session = session_object()) session->Encerrar_Sessao();
  } catch (const std::exception&) {
  }
  mod_Shared::release_session_objects();
  try {
    core::SaveUserSetting(core::kUserSettingsApp, menu_layout_section(Session().UserKey),
                          "WindowState", std::to_string(WindowState()));
    shell::save_layout(CommandBars, Session().UserKey);
  } catch (const std::exception&) {
  }
  if (ui::current_host()) {
    const std::vector<ui::Form*> forms = ui::host().forms();
    for (ui::Form* f : forms) {
      const auto& now = ui::host().forms();
      if (f == this || std::find(now.begin(), now.end(), f) == now.end()) continue;
      if (f->Name() != Name()) f->Unload();
    }
  }
  Session().set_connection(nullptr);
  ui::End();
}

// The control panel and the users and groups panel are windows of their own, which the lock's
// closing of the child windows does not reach: they close first, so whoever unlocks next does
// not find them open.
void mdiMain::cmdBloquear_Sessao_Click() {
  Forms().unload<frmUsuarios_e_Grupos>();
  Forms().unload<frmControl_Panel>();
  security::LockSession();
}

void mdiMain::stbStatusBar_PanelDblClick() {
  if (!database_change_ || !database_change_->loaded())
    database_change_ = std::make_unique<frmDatabase_Change>();
  database_change_->Show();
}
