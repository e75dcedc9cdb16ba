#include "shell/mdiMain.h"

#include <algorithm>
#include <vector>

#include "core/Cls_Trevandolio.h"
#include "core/frmEnd.h"
#include "core/marn_generic_work.h"
#include "core/mod_shared_start.h"
#include "core/session_context.h"
#include "core/user_settings.h"
#include "platform/ui/desktop.h"
#include "platform/ui/host.h"
#include "security/frmBloqueio.h"
#include "security/frmDatabase_Change.h"

namespace {

using ui::cell;

// Widths of the company, user and server panels, in twips.
constexpr int kPanelWidths[] = {3600, 1800, 3600};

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
}

mdiMain::~mdiMain() {
  if (core::main_window() == this) core::register_main_window(nullptr);
}

std::string mdiMain::menu_layout_section(const std::string& user_key) {
  return core::kMenuPositionPrefix + user_key;
}

void mdiMain::Form_Load() {
  SetPicture(pic_1024_768_.Picture());
  SetCaption("VoqMarn® 5.0 - BUILD: " + Session().BuildText);
  if (!Session().Silent) Make_Menu();
}

void mdiMain::Form_Activate() {
  if (tmrCRM.Tag().empty()) {
    tmrCRM.SetTag("#");
    tmrCRM.SetEnabled(true);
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

void mdiMain::show() {
  Show();
  SetWindowState(ui::vbMaximized);
}

void mdiMain::set_status_text(int panel, const std::string& text) {
  if (panel < 1 || panel > stbStatusBar.PanelCount()) return;
  stbStatusBar.Panel(panel).SetText(text);
}

void mdiMain::CALL_Sair() { Unload(); }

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

void mdiMain::cmdBloquear_Sessao_Click() { security::LockSession(); }

void mdiMain::stbStatusBar_PanelDblClick() {
  if (!database_change_ || !database_change_->loaded())
    database_change_ = std::make_unique<frmDatabase_Change>();
  database_change_->Show();
}
