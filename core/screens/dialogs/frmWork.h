// frmWork: the shared wait window. It shows a message, may show a progress bar, and may
// offer a close button; with a countdown it closes itself once the seconds have run out.
// Marn_Generic::ShowWorkForm shows it and Marn_Generic::EndWork unloads it.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/timer.h"

class frmWork : public ui::Form {
 public:
  frmWork();

  // The message, and whether the user may close the window.
  void set_message(std::string message);
  const std::string& message() const { return message_; }
  void set_can_close(bool can_close);
  bool can_close() const { return can_close_; }
  // Counts down from `seconds`, once a second, showing message + " (" + n + " segundos)";
  // the window unloads itself at 0. Zero or less stops any countdown.
  void start_countdown(int seconds);
  int seconds_left() const { return seconds_left_; }

  // Switches to the progress layout: the progress bar shows.
  void AjustarParaProgresso();

  ui::Label lblMensagem{this, "lblMensagem"};
  ui::ProgressBar pgbStatus{this, "pgbStatus"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};
  ui::Timer tmrContagem{this, "tmrContagem", 1000, false};

  void cmdFechar_Click();

 protected:
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

 private:
  void tmrContagem_Timer();
  void show_text();

  std::string message_;
  bool can_close_ = false;
  int seconds_left_ = 0;
};
