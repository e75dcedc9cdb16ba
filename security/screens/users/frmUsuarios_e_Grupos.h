// frmUsuarios_e_Grupos: the users and groups panel. One list holds every user and every group,
// filtered by all, active or inactive; a task panel at the left creates users and groups,
// opens one in its form, makes it inactive or active again, deletes it (the database refuses
// while other rows still refer to it), changes the session user's own password and refreshes
// the list, and shows who is connected where. The internal user is never opened or changed.
// One shared instance, not modal; the user and group forms open modally, fresh for each
// command.
#pragma once

#include <string>

#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/image_list.h"
#include "platform/ui/option_button.h"
#include "platform/ui/report_control.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/task_panel.h"
#include "platform/ui/timer.h"

class frmUsuarios_e_Grupos : public ui::Form {
 public:
  // Task-panel groups and items.
  enum : int {
    kInfoGroup = 0,
    kCommandGroup = 10,
    kNewUser = 10,
    kNewGroup = 20,
    kUserDetails = 30,
    kGroupDetails = 40,
    kChangePassword = 50,
    kMakeInactive = 60,
    kMakeActive = 70,
    kRefresh = 80,
    kDeleteUser = 90,
    kDeleteGroup = 100,
  };
  // Columns of the list.
  enum : int { kColLogin = 0, kColNome, kColInativo, kColTipo, kColPkey };

  frmUsuarios_e_Grupos();

  ui::Frame fraFiltro{this, "fraFiltro"};
  ui::OptionButton optTodos{this, "optTodos", "Todos"};
  ui::OptionButton optAtivos{this, "optAtivos", "Ativos"};
  ui::OptionButton optInativos{this, "optInativos", "Inativos"};
  ui::TaskPanel tskPainel{this, "tskPainel"};
  ui::ReportControl rptUser_Groups{this, "rptUser_Groups"};
  ui::StatusBar stbStatus{this, "stbStatus"};
  ui::ImageList imgList_16{this, "imgList_16"};
  ui::TaskDialog tskDialog{this, "tskDialog"};
  ui::Timer tmrResize{this, "tmrResize", 100, false};

  void LoadList();
  void BuildTaskPanel();
  void UpdateCommands();
  void OpenSelected();
  void tskPainel_ItemClick(ui::TaskPanelItem& Item);
  // Position (from 1) of the image of that key, ignoring case; 0 when none.
  int ImageIndex(const std::string& key) const;
  int GroupIndex(int id);
  int CommandItemIndex(int group_index, int id);

 protected:
  void Form_Load() override;
  void Form_Resize() override;

 private:
  struct Selection {
    bool any = false;
    std::string tipo;
    std::string pkey;
    bool inactive = false;
    bool is_user() const { return tipo == "Usuário"; }
    bool is_group() const { return tipo == "Grupo"; }
  };
  Selection selected() const;
  void set_command(int id, bool enabled);
  bool refuse_internal(const Selection& s);
  // The session user's own row, or the last active administrator: shown the refusal, true.
  bool refuse_keeping_managers(const Selection& s, const char* own_text,
                               const char* last_administrator_text);
  bool confirm(const std::string& instruction, const std::string& text);
  void set_inactive(const Selection& s, bool inactive);
  void delete_row(const Selection& s);
  void open_user(const std::string& key);
  void open_group(const std::string& key);
};
