// UnattendedHost: the desktop of a run with nobody at the screen (the command-line batch jobs).
// Nothing is shown and nothing waits: a message is written to the error output and kept, a
// question takes the answer that goes no further (No, Cancel, Abort), an input or file dialog
// is cancelled, a modal form is hidden as soon as it is shown.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/host.h"

namespace ui {

class UnattendedHost : public Host {
 public:
  // Becomes the current Host until destroyed (the previous one is restored then).
  UnattendedHost();
  ~UnattendedHost() override;

  // The texts of the messages and questions shown, in order.
  const std::vector<std::string>& messages() const { return messages_; }
  // The current Host when it is an unattended one; null otherwise.
  static UnattendedHost* current();

  int message_box(const MessageBoxRequest& request) override;
  std::optional<std::string> input_box(const InputBoxRequest& request) override;
  int task_dialog(const TaskDialogRequest& request) override;
  std::optional<std::string> file_dialog(const FileDialogRequest& request) override;
  std::optional<Color> color_dialog(Color current) override;
  Menu* popup_menu(Form& form, Menu& menu) override;
  void run_modal(Form& form) override;
  std::string clipboard_text() override { return clipboard_; }
  void set_clipboard_text(const std::string& text) override { clipboard_ = text; }
  void clear_clipboard() override { clipboard_.clear(); }
  ScreenMetrics screen() const override;

 private:
  void note(const std::string& text);

  Host* previous_;
  std::vector<std::string> messages_;
  std::string clipboard_;
};

}  // namespace ui
