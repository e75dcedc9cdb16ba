// frmControl_Panel: the administrator's window onto the installation. A task panel on the left
// holds shortcuts to the user and group forms and what the session is connected to (user,
// workstation, server, database, the server process and the open transactions, read once at
// load); a list of large icons on the right holds one entry per administrative function, whose
// form a double click opens. Every function is refused to a user who no longer holds the right
// on the panel's command. The list is disabled while a function runs, so a modal form is never
// opened twice. A window of its own, not modal; one shared instance.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/form.h"
#include "platform/ui/image_list.h"
#include "platform/ui/list_view.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/task_panel.h"
#include "platform/ui/timer.h"

class frmControl_Panel : public ui::Form {
 public:
  // Task-panel groups and link items.
  enum : int { kSecurityGroup = 1, kInformationGroup = 2, kNewGroup = 30, kNewUser = 40 };

  frmControl_Panel();

  ui::TaskPanel tskPainel{this, "tskPainel"};
  ui::ListView lvwPainel{this, "lvwPainel"};
  ui::StatusBar stdBar{this, "stdBar"};
  ui::ImageList imgList_16{this, "imgList_16"};
  ui::ImageList imgList_32{this, "imgList_32"};
  ui::Timer tmrResize{this, "tmrResize", 100, false};

  // The position (from 1) of the first image whose key is `key`, ignoring case; -1 when none.
  static int GetImageIndex(const ui::ImageList& list, std::string_view key);

  void lvwPainel_DblClick();
  void tskPainel_ItemClick(ui::TaskPanelItem& Item);
  void stdBar_PanelDblClick();
  void tmrResize_Timer();

 protected:
  void Form_Load() override;
  void Form_Resize() override;

 private:
  void build_task_panel();
  void build_list();
  // Opens the entry of that item key; keys with no function do nothing.
  void open_entry(const std::string& key);
  // True when the session user may use the panel's functions now; otherwise the refusal is
  // shown, naming the function.
  bool may_open(const std::string& function);
};
