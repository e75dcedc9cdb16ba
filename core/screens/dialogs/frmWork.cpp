/*
 * Shows a waiting notice that can count down and close itself. Changes to the message or the
 * seconds left are drawn through show_text. can_close_ rules the button and the close box, while
 * the countdown unloads the form regardless of it.
 */
#include "core/screens/dialogs/frmWork.h"

#include <utility>

#include "platform/ui/constants.h"
#include "platform/ui/placement.h"

frmWork::frmWork() : ui::Form("frmWork") {
  SetCaption("Aguarde...");
  lblMensagem.SetAlignment(ui::vbCenter);
  ui::Placement(*this).wide(lblMensagem).wide(pgbStatus).buttons({cmdFechar});
  pgbStatus.SetVisible(false);
  cmdFechar.SetEnabled(false);
  cmdFechar.SetCancel(true);
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  tmrContagem.Tick = [this] { tmrContagem_Timer(); };
}

void frmWork::set_message(std::string message) {
  message_ = std::move(message);
  show_text();
}

void frmWork::set_can_close(bool can_close) {
  can_close_ = can_close;
  cmdFechar.SetEnabled(can_close);
}

void frmWork::start_countdown(int seconds) {
  // Zero or a negative number leaves the timer off, so the form then stays until something else
  // closes it.
  seconds_left_ = seconds > 0 ? seconds : 0;
  tmrContagem.SetEnabled(seconds_left_ > 0);
  show_text();
}

void frmWork::AjustarParaProgresso() { pgbStatus.SetVisible(true); }

void frmWork::cmdFechar_Click() {
  if (!can_close_) return;
  // The timer is stopped before unloading so that no further tick reaches the form.
  tmrContagem.SetEnabled(false);
  Unload();
}

// The close box obeys the same rule as the button (a minimum wait cannot be cut short); code
// and the end of the program always close it.
void frmWork::Form_QueryUnload(int& Cancel, int UnloadMode) {
  if (UnloadMode == ui::vbFormControlMenu && !can_close_) Cancel = 1;
}

void frmWork::tmrContagem_Timer() {
  // From 3 seconds, the ticks show 2, then 1; the third shows the message without a count and
  // unloads the form.
  if (seconds_left_ > 0) --seconds_left_;
  show_text();
  if (seconds_left_ == 0) {
    tmrContagem.SetEnabled(false);
    Unload();
  }
}

void frmWork::show_text() {
  if (seconds_left_ > 0) {
    lblMensagem.SetCaption(message_ + " (" + std::to_string(seconds_left_) + " segundos)");
  } else {
    lblMensagem.SetCaption(message_);
  }
}
