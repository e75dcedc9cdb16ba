// What the core and the areas' screens ask of the shell's main window (`mdiMain`). The shell
// registers its main window at start-up (the program's entry wires it); a test registers a fake.
// Until one is registered the calls do what a program with no main window would: nothing.
#pragma once

#include <string>

namespace ui {
class Form;
class PictureBox;
class ProgressBar;
class ListView;
class ReportControl;
class TaskDialog;
}  // namespace ui

namespace core {

// What the rest of the system asks of the main window (`mdiMain`).
class MainWindowServices {
 public:
  virtual ~MainWindowServices() = default;

  // The MDI main window itself, parent of the child windows; null until it is created.
  virtual ui::Form* form() = 0;
  // `mdiMain.Make_Menu`: the menus and toolbars again, for the session user's rights.
  virtual void Make_Menu() = 0;
  // The text of one panel of the status bar (1 = the first).
  virtual void set_status_text(int panel, const std::string& text) = 0;
  // The main window's progress bar (`pgbProgress`) and the taskbar progress; null when none.
  virtual ui::ProgressBar* progress_bar() = 0;
  virtual void set_taskbar_progress(bool on) = 0;
  // The lock-session button, disabled while the program is busy.
  virtual void set_lock_enabled(bool enabled) = 0;
  // `mdiMain.tskDialog`, `picLogo_Watermark` and `pic_1024_768`; null when none.
  virtual ui::TaskDialog* tskDialog() = 0;
  virtual ui::PictureBox* picLogo_Watermark() = 0;
  virtual ui::PictureBox* pic_1024_768() = 0;
  // `mdiMain.bIsLogin`: the next closing of the main window unloads it with nothing asked.
  virtual bool bIsLogin() const = 0;
  virtual void set_bIsLogin(bool value) = 0;
  // Shows the main window (after the login), with the caption and status texts of the session.
  virtual void show() = 0;
};

// The registered main window; null when none is registered. The shell keeps ownership and
// clears its registration before it goes.
MainWindowServices* main_window();
// Gives `grid` the main window's watermark picture, faint, as the program's lists show it, at
// the watermark alignment code given; nothing without a main window.
void set_main_watermark(ui::ReportControl& grid, int alignment = 0);
void set_main_watermark(ui::ListView& list, int alignment = 0);
void register_main_window(MainWindowServices* services);

}  // namespace core
