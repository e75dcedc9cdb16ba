// frmDatabase_Change: moves the running session to another database of the configured list.
// It does not reconnect in place: every window is closed and the start sequence runs again
// with the chosen database and the session user's login name and password, so the login
// confirms itself there and the main window is built anew. Past the confirmation there is no
// way back: whatever fails then ends the program.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/image_list.h"
#include "platform/ui/list_view.h"

namespace security {

inline constexpr const char* kSwitchNoSelectionText =
    "Selecione o banco de dados para efetuar LogOn primeiro.";
inline constexpr const char* kSwitchConfirmText =
    "Confirma alternância entre banco de dados? Os dados não salvos nesta sessão serão perdidos.";

}  // namespace security

class frmDatabase_Change : public ui::Form {
 public:
  frmDatabase_Change();

  ui::ImageList imgList{this, "imgList"};
  ui::ListView lvwDatabases{this, "lvwDatabases"};
  ui::CommandButton cmdAlternar{this, "cmdAlternar", "&Alternar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "Fechar"};

  void cmdAlternar_Click();
  void cmdFechar_Click();
  void lvwDatabases_DblClick();

 protected:
  void Form_Load() override;

 private:
  // Closes every other window, the main window last; false, with the main window still
  // there, when one of them refused to close.
  bool close_other_windows();
};
