#include "security/screens/login/frmDatabase_Change.h"

#include <algorithm>
#include <vector>

#include "core/screens/forms/main_window_services.h"
#include "core/screens/session/mod_shared_start.h"
#include "core/session/Cls_Trevandolio.h"
#include "core/session/session_context.h"
#include "platform/ui/desktop.h"
#include "platform/ui/host.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"
#include "security/screens/security_services.h"

namespace {

constexpr const char* kLineImage = "banco";

bool still_loaded(ui::Form* form) {
  const std::vector<ui::Form*>& now = ui::host().forms();
  return std::find(now.begin(), now.end(), form) != now.end();
}

}  // namespace

frmDatabase_Change::frmDatabase_Change() : ui::Form("frmDatabase_Change") {
  SetCaption(" Alternar entre Bancos de Dados disponíveis");
  imgList.Add(-1, kLineImage, "database");
  lvwDatabases.SetView(ui::lvwReport);
  lvwDatabases.SetFullRowSelect(true);
  lvwDatabases.SetSmallIcons(&imgList);
  lvwDatabases.AddColumn(-1, "banco", "Banco de Dados", 2400);
  lvwDatabases.AddColumn(-1, "descricao", "Descrição", 4200);
  ui::Placement(*this).wide(lvwDatabases).buttons({cmdAlternar, cmdFechar});
  cmdAlternar.Click = [this] { cmdAlternar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  lvwDatabases.DblClick = [this] { lvwDatabases_DblClick(); };
}

void frmDatabase_Change::Form_Load() {
  // Every configured database, the one in use included, as the session read the list.
  lvwDatabases.ClearItems();
  Cls_Trevandolio* session = session_object();
  if (!session) return;
  for (const clsDatabase& entry : session->Databases()) {
    ui::ListItem& line = lvwDatabases.AddItem(-1, {}, entry.BancoDados);
    line.SetSubItems(1, entry.Nome);
    line.SetSmallIcon(kLineImage);
  }
}

void frmDatabase_Change::lvwDatabases_DblClick() { cmdAlternar_Click(); }

void frmDatabase_Change::cmdFechar_Click() { Unload(); }

bool frmDatabase_Change::close_other_windows() {
  core::MainWindowServices* main = core::main_window();
  ui::Form* main_form = main ? main->form() : nullptr;
  const std::vector<ui::Form*> forms = ui::host().forms();
  for (ui::Form* form : forms) {
    if (form == this || form == main_form || !still_loaded(form)) continue;
    // A window that keeps itself open (its unsaved data asked about and kept) stops the
    // switch while the session can still go on.
    if (!form->Unload()) return false;
  }
  if (main_form && still_loaded(main_form) && !main_form->Unload()) return false;
  return true;
}

void frmDatabase_Change::cmdAlternar_Click() {
  ui::ListItem* selected = lvwDatabases.SelectedItem();
  if (!selected) {
    ui::MsgBox(security::kSwitchNoSelectionText, ui::vbOKOnly + ui::vbExclamation,
               security::kMessageTitle);
    return;
  }
  if (ui::MsgBox(security::kSwitchConfirmText, ui::vbYesNo + ui::vbQuestion,
                 security::kMessageTitle) != ui::vbYes)
    return;
  core::MainWindowServices* main = core::main_window();
  if (main) main->set_bIsLogin(true);
  const std::string database = vb::Trim(selected->Text());
  if (!close_other_windows()) {
    if (main) main->set_bIsLogin(false);
    return;
  }
  Unload();
  mod_Shared::StartApplication(main, mod_Shared::kModoNormal, Session().UserLogin,
                               Session().UserPassword, database, false);
}
