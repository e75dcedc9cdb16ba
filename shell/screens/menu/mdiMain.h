// mdiMain: the program's main window, the one MDI frame the other windows open in. It carries
// the menu bar and toolbars, built from the menu tables for the user's rights, and runs the
// command an item or button names. It also carries the status strip (lock button, progress bar,
// the four status panels), the shared task dialog and pictures, and the close sequence that ends
// the session and the program: the exit confirmation, the end of the session row, the user's
// menu layout saved, every other window unloaded, the connection closed. The database switch
// sets bIsLogin first, so that its own closing of every window goes through with nothing asked
// and nothing ended.
#pragma once

#include <memory>
#include <string>

#include "core/screens/forms/main_window_services.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/image_list.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/timer.h"
#include "shell/commands/command_registry.h"

class frmDatabase_Change;

class mdiMain : public ui::Form, public core::MainWindowServices {
 public:
  mdiMain();
  ~mdiMain() override;

  ui::CommandBars CommandBars{this, "CommandBars"};
  ui::ImageList imgImageMenu_16{this, "imgImageMenu_16"};
  ui::ImageList imgImageMenu_32{this, "imgImageMenu_32"};

  ui::PictureBox picStatus{this, "picStatus"};
  ui::CommandButton cmdBloquear_Sessao{this, "cmdBloquear_Sessao", "Bloquear"};
  ui::ProgressBar pgbProgress{this, "pgbProgress"};
  ui::StatusBar stbStatusBar{this, "stbStatusBar"};
  ui::TaskDialog tskDialog_{this, "tskDialog"};
  // The logo the program ships among its pictures.
  static constexpr const char* kLogoPicture = "logo_watermark.png";
  ui::PictureBox picLogo_Watermark_{this, "picLogo_Watermark"};
  ui::PictureBox pic_1024_768_{this, "pic_1024_768"};
  // The reminder timer, from the first activation on; its Tag counts the ticks.
  ui::Timer tmrCRM{this, "tmrCRM", 60000, false};
  // The deferred layout of the status strip after a resize; stops after one tick.
  ui::Timer tmrResize{this, "tmrResize", 200, true};

  // A menu item or toolbar button was chosen: runs the command it names, by name, when the
  // user holds the right on it; a failure is told and the window goes on.
  void CommandBars_Execute(ui::CommandBarControl& control);
  // The highlighted menu item or toolbar button's description in the first status panel;
  // emptied when none is highlighted.
  void CommandBars_ControlSelected(ui::CommandBarControl* control);
  // The commands by name; every command the menu tables may name is there.
  const shell::CommandRegistry& commands() const { return commands_; }

  // The exit command: the same close sequence as the window's close box.
  void CALL_Sair();
  // The password change of the session user.
  void CALL_Usuario_Alterar_Senha();
  // The release of pending security events, as a child window.
  void CALL_Liberacao_Acesso();
  // The administration: the control panel, a window of its own.
  void CALL_Painel_Controle();
  // Ends the busy state and runs the menu's price-list command: the import form, or the message
  // that it is not available.
  void CALL_Dravo_Lista_preco();
  // The user's start panel, when its area is built; otherwise says it is not available.
  void CALL_Bom_Dia();
  // The CRM events centre, when its area is built; false when it could not be shown or is
  // not available.
  bool CALL_Crm_Central();
  // The session lock: closes every child window and the windows of their own, then shows the
  // lock screen until an unlock. A window that refuses to close stays open under it.
  void cmdBloquear_Sessao_Click();
  // A double click on any status panel opens the database switch.
  void stbStatusBar_PanelDblClick();
  // Every third tick shows the due CRM reminders (unless "CRM_ALERT_DISABLE" is "1") and
  // stamps the session row's last activity, whatever became of the reminders.
  void tmrCRM_Timer();
  // A click on an item of the reminder pop-up, by the item's id.
  enum : int { kPopupClose = 10000, kPopupReminders = 10010, kPopupEventsCentre = 10020 };
  void ppcPopup_ItemClick(int id);
  void tmrResize_Timer();

  // core::MainWindowServices
  ui::Form* form() override { return this; }
  // The menu bar and toolbars again for the session user's rights, with his saved arrangement.
  void Make_Menu() override;
  void set_status_text(int panel, const std::string& text) override;
  ui::ProgressBar* progress_bar() override { return &pgbProgress; }
  void set_taskbar_progress(bool on) override { taskbar_progress_ = on; }
  void set_lock_enabled(bool enabled) override { cmdBloquear_Sessao.SetEnabled(enabled); }
  ui::TaskDialog* tskDialog() override { return &tskDialog_; }
  ui::PictureBox* picLogo_Watermark() override { return &picLogo_Watermark_; }
  ui::PictureBox* pic_1024_768() override { return &pic_1024_768_; }
  bool bIsLogin() const override { return bIsLogin_; }
  void set_bIsLogin(bool value) override { bIsLogin_ = value; }
  void show() override;

  bool taskbar_progress() const { return taskbar_progress_; }

  // The per-user setting section of the user's menu layout.
  static std::string menu_layout_section(const std::string& user_key);

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Resize() override;

 private:
  void register_commands();
  void run_command(const ui::CommandBarControl& control);
  void layout_status_strip();
  // The first activation's panels: the start panel for a user who asked for it, then the
  // message board when a wall alert is due or a group of the user has a wall message.
  void show_start_panels();
  bool message_board_has_news();
  void close_other_windows();

  bool confirm_exit();
  void end_session_and_program();

  shell::CommandRegistry commands_;
  bool bIsLogin_ = false;
  bool taskbar_progress_ = false;
  std::unique_ptr<frmDatabase_Change> database_change_;
};
