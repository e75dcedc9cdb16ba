#include "shell/screens/menu/mdiMain.h"

#include <algorithm>
#include <vector>

#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_work.h"
#include "core/data/recordset_fields.h"
#include "core/screens/dialogs/frmProgress_Menu_2.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/session/frmEnd.h"
#include "core/screens/session/mod_shared_start.h"
#include "core/services/hook_registry.h"
#include "core/session/Cls_Trevandolio.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/settings/user_settings.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/host.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"
#include "security/screens/login/frmBloqueio.h"
#include "security/screens/login/frmDatabase_Change.h"
#include "security/screens/rights/frmSecurity_Autorizacao.h"
#include "security/screens/users/frm_ChangePass.h"
#include "shell/commands/command_catalog.h"
#include "shell/commands/command_providers.h"
#include "shell/commands/registers_program.h"
#include "shell/menu/main_window_hooks.h"
#include "shell/menu/menu_tables.h"
#include "shell/screens/control_panel/frmControl_Panel.h"
#include "shell/screens/menu/menu_builder.h"
#include "shell/screens/menu/menu_layout.h"
#include "shell/screens/transfer/transfer_commands.h"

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
constexpr const char* kRemindersBlockedText =
    "Não foi possível abrir a tela que exibe os lembretes. Provavelmente uma janela superior "
    "está bloqueando a passagem. Feche esta janela primeiro.";
constexpr const char* kEventsCentreBlockedText =
    "Não foi possível abrir a Central de Eventos de CRM e Follow-Up do sistema. Provavelmente "
    "uma janela superior está bloqueando a passagem. Feche esta janela primeiro.";

// Runs one step whose failure must not stop what follows: the error goes to the error log
// with nothing shown, and the caller goes on. Ending the program still ends it.
template <class Step>
void logged_step(const char* source, Step step) {
  try {
    step();
  } catch (const ui::EndProgram&) {
    throw;
  } catch (const std::exception&) {
    Marn_Generic::HandleError(false, false, source);
  }
}

void show_not_available(const char* title) {
  ui::Screen::SetMousePointer(ui::vbDefault);
  ui::MsgBox(shell::not_available_text(title), ui::vbInformation, core::kAppTitle);
}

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
  // The program's logo, which the lists of the other windows draw faintly behind their rows.
  picLogo_Watermark_.SetPicture(kLogoPicture);
  picLogo_Watermark_.SetVisible(false);
  pic_1024_768_.SetVisible(false);
  cmdBloquear_Sessao.Click = [this] { cmdBloquear_Sessao_Click(); };
  stbStatusBar.PanelDblClick = [this](ui::StatusPanel&) { stbStatusBar_PanelDblClick(); };
  tmrCRM.Tick = [this] { tmrCRM_Timer(); };
  tmrResize.Tick = [this] { tmrResize_Timer(); };
  CommandBars.Execute = [this](ui::CommandBarControl& c) { CommandBars_Execute(c); };
  CommandBars.ControlSelected = [this](ui::CommandBarControl* c) {
    CommandBars_ControlSelected(c);
  };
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
  // A form command whose area did not register it says so rather than vanish from the menu.
  for (const shell::CatalogCommand& c : shell::command_catalog()) {
    if (c.kind != shell::CommandKind::Retired) {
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
  commands_.add("CALL_Bom_Dia", [this] { CALL_Bom_Dia(); });
  commands_.add("CALL_Crm_Central", [this] { (void)CALL_Crm_Central(); });
  shell::add_transfer_commands(commands_);
  shell::run_command_providers(commands_);
  // A retired command keeps its message, whatever an area registered under its name.
  // The registers the registers program keeps open there when it is installed.
  for (const shell::CatalogCommand& c : shell::command_catalog()) {
    if (c.kind == shell::CommandKind::Retired) {
      const char* table = shell::registers_table_of(c.name);
      commands_.add(c.name, [text = c.retired_text, icon = c.icon, table] {
        if (table != nullptr && shell::open_registers_program(table)) return;
        ui::Screen::SetMousePointer(ui::vbDefault);
        ui::MsgBox(text, ui::vbOKOnly + icon, core::kAppTitle);
      });
    }
  }
}

void mdiMain::Form_Load() {
  SetPicture(pic_1024_768_.Picture());
  SetCaption("VoqMarn® 5.0 - BUILD: " + Session().BuildText);
  CommandBars.AddIcons(&imgImageMenu_16);
  CommandBars.AddIcons(&imgImageMenu_32);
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

void mdiMain::CommandBars_ControlSelected(ui::CommandBarControl* control) {
  set_status_text(1, control != nullptr ? control->DescriptionText() : std::string());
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
  if (Tag().empty()) {
    // Marked first: a panel that activates this window again must not open the panels twice.
    SetTag("#");
    // An unattended run must never wait on a panel nobody will close.
    if (!Session().Silent) show_start_panels();
  }
}

// A failing panel or query is written to the error log and the next one still comes; the
// panels are not tried again in this session.
void mdiMain::show_start_panels() {
  const shell::MainWindowHooks& hooks = shell::main_window_hooks();
  logged_step("mdiMain.Form_Activate()", [&] {
    if (!core::services::holds_service(hooks.start_panel)) return;
    db::Recordset user = Marn_Generic::ExecuteSQL(
        "SELECT cuse_bom_dia FROM VOQ_User WHERE cuse_pkey = $1", {db::Value(Session().UserKey)});
    if (!user.EOF_() && core::flag(user, "cuse_bom_dia")) CALL_Bom_Dia();
  });
  logged_step("mdiMain.Form_Activate()", [&] {
    if (core::services::holds_service(hooks.message_board) && message_board_has_news())
      hooks.message_board();
  });
}

bool mdiMain::message_board_has_news() {
  const shell::MainWindowHooks& hooks = shell::main_window_hooks();
  if (core::services::holds_service(hooks.due_wall_alerts)) {
    db::Recordset user = Marn_Generic::ExecuteSQL(
        "SELECT cuse_empl_fkey FROM VOQ_User WHERE cuse_pkey = $1", {db::Value(Session().UserKey)});
    const std::string employee =
        user.EOF_() ? std::string() : core::trimmed(user, "cuse_empl_fkey");
    if (hooks.due_wall_alerts(employee) > 0) return true;
  }
  db::Recordset groups = Marn_Generic::ExecuteSQL(
      "SELECT COUNT(*) AS Total FROM VOQ_Users_Groups"
      " JOIN VOQ_Groups ON cgrp_pkey = cusg_cgrp_fkey"
      " WHERE cusg_cuse_fkey = $1 AND TRIM(COALESCE(cgrp_mural, '')) <> ''",
      {db::Value(Session().UserKey)});
  return groups.Fields(0).Value().to_long() > 0;
}

// The Tag counts the ticks: "#" or "0", "1", "2", and at "2" the reminders and the stamp.
void mdiMain::tmrCRM_Timer() {
  const double tick = vb::Val(Marn_Generic::SqlNumber(db::Value(tmrCRM.Tag()), 2));
  if (tick == 0) {
    tmrCRM.SetTag("1");
  } else if (tick == 1) {
    tmrCRM.SetTag("2");
  } else if (tick == 2) {
    const shell::MainWindowHooks& hooks = shell::main_window_hooks();
    if (core::services::holds_service(hooks.show_alerts) && !Session().Silent) {
      // A failure to show them must not stop the count or the stamp.
      logged_step("mdiMain.tmrCRM_Timer()", [&] {
        if (Marn_Generic::GetSetting("CRM_ALERT_DISABLE") != "1") (void)hooks.show_alerts(true);
      });
    }
    tmrCRM.SetTag("0");
    if (Cls_Trevandolio* session = session_object()) session->Atualizar_Sessao();
  }
}

// Viewing the reminders leaves the timer running: its ticks also stamp the session row, which
// must go on while the user reads them.
void mdiMain::ppcPopup_ItemClick(int id) {
  const shell::MainWindowHooks& hooks = shell::main_window_hooks();
  switch (id) {
    case kPopupClose:
      if (hooks.close_popup) hooks.close_popup();
      break;
    case kPopupReminders:
      if (hooks.close_popup) hooks.close_popup();
      if (hooks.show_alerts && !hooks.show_alerts(false))
        ui::MsgBox(kRemindersBlockedText, ui::vbExclamation, core::kAppTitle);
      break;
    case kPopupEventsCentre:
      if (hooks.close_popup) hooks.close_popup();
      if (hooks.events_centre && !CALL_Crm_Central())
        ui::MsgBox(kEventsCentreBlockedText, ui::vbExclamation, core::kAppTitle);
      break;
    default:
      break;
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

// The price lists' command as the menu runs it: the sales area's import when installed,
// otherwise the message that the function is not available.
void mdiMain::CALL_Dravo_Lista_preco() {
  Marn_Generic::EndWork();
  if (const shell::CommandRegistry::Handler* run = commands_.find("CALL_Dravo_Lista_preco"))
    (*run)();
}

void mdiMain::CALL_Bom_Dia() {
  const shell::MainWindowHooks& hooks = shell::main_window_hooks();
  if (!hooks.start_panel) return show_not_available("Painel Pessoal");
  hooks.start_panel();
}

bool mdiMain::CALL_Crm_Central() {
  const shell::MainWindowHooks& hooks = shell::main_window_hooks();
  if (!hooks.events_centre) {
    show_not_available("Central de Eventos de CRM");
    return false;
  }
  return hooks.events_centre();
}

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

// Whoever unlocks next must find no window of the previous user: every child window closes,
// however many there are, and so do the windows of their own (the control panel, the users
// and groups panel, the database switch). A window that refuses stays open; a modal one is
// left to its caller, and a hidden one (the forms' shared dialogs) is no window to close.
void mdiMain::cmdBloquear_Sessao_Click() {
  // Under the busy state, as the lock's own closing of the child windows runs.
  Marn_Generic::BeginWork(security::kLockBusyText);
  close_other_windows();
  security::LockSession();
}

void mdiMain::close_other_windows() {
  if (!ui::current_host()) return;
  auto still_open = [](ui::Form* f) {
    const auto& now = ui::host().forms();
    return std::find(now.begin(), now.end(), f) != now.end() && f->loaded();
  };
  for (bool children : {true, false}) {
    const std::vector<ui::Form*> forms = ui::host().forms();
    for (ui::Form* f : forms) {
      if (f == this || !still_open(f) || !f->Visible() || f->modal() || f->MDIChild() != children)
        continue;
      try {
        f->Unload();
      } catch (const ui::EndProgram&) {
        throw;
      } catch (const std::exception&) {
        // It stays open under the lock screen.
      }
    }
  }
}

void mdiMain::stbStatusBar_PanelDblClick() {
  if (!database_change_ || !database_change_->loaded())
    database_change_ = std::make_unique<frmDatabase_Change>();
  database_change_->Show();
}
