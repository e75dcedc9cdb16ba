// The transfer console's controls as the display of a run: its progress bar and its status
// list, each line dated by the server's clock.
#pragma once

#include <string>

#include "shell/transfer/transfer_display.h"

namespace ui {
class ListBox;
class ProgressBar;
}  // namespace ui

namespace shell::transfer {

// Appends the server's date and time (the workstation's clock without a connection) in the
// general date format followed by `text` as the list's last line, selects it and lets the
// window repaint.
void Adicionar_Status(ui::ListBox& list, const std::string& text);
// Appends `text` as it stands (the lines of a remote listing, blank lines).
void add_plain_status(ui::ListBox& list, const std::string& text);

class BarProgress : public RunProgress {
 public:
  explicit BarProgress(ui::ProgressBar& bar) : bar_(bar) {}
  void set_max(double max) override;
  void set_value(double value) override;

 private:
  ui::ProgressBar& bar_;
};

class ListStatus : public RunStatus {
 public:
  explicit ListStatus(ui::ListBox& list) : list_(list) {}
  void dated(const std::string& text) override { Adicionar_Status(list_, text); }
  void plain(const std::string& text) override { add_plain_status(list_, text); }

 private:
  ui::ListBox& list_;
};

}  // namespace shell::transfer
