// A stand-in main window for tests and benchmarks: it records what the program asks of the
// main window (menus rebuilt, status texts, the busy state, showings) and hands out the
// controls a test gives it; those it is not given are absent, as in a program still starting.
#pragma once

#include <map>
#include <stdexcept>
#include <string>

#include "core/screens/forms/main_window_services.h"

namespace voq::test {

class RecordingMainWindow : public core::MainWindowServices {
 public:
  ui::Form* form() override { return window; }
  void Make_Menu() override { ++menus; }
  void set_status_text(int panel, const std::string& text) override {
    if (fail_status) throw std::runtime_error("status bar gone");
    status[panel] = text;
  }
  ui::ProgressBar* progress_bar() override { return bar; }
  void set_taskbar_progress(bool on) override { taskbar = on; }
  void set_lock_enabled(bool enabled) override { lock_enabled = enabled; }
  ui::TaskDialog* tskDialog() override { return task_dialog; }
  ui::PictureBox* picLogo_Watermark() override { return watermark; }
  ui::PictureBox* pic_1024_768() override { return background; }
  bool bIsLogin() const override { return is_login; }
  void set_bIsLogin(bool value) override { is_login = value; }
  void show() override { ++shown; }

  // The controls handed out; null until a test gives them.
  ui::Form* window = nullptr;
  ui::ProgressBar* bar = nullptr;
  ui::TaskDialog* task_dialog = nullptr;
  ui::PictureBox* watermark = nullptr;
  ui::PictureBox* background = nullptr;

  int menus = 0;
  int shown = 0;
  std::map<int, std::string> status;
  bool taskbar = false;
  bool lock_enabled = true;
  bool is_login = false;
  bool fail_status = false;  // the status bar raises, as one that is gone
};

}  // namespace voq::test
