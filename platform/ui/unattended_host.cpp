#include "platform/ui/unattended_host.h"

#include <cstdio>

#include "platform/ui/constants.h"
#include "platform/ui/form.h"

namespace ui {

UnattendedHost::UnattendedHost() : previous_(current_host()) { set_host(this); }

UnattendedHost::~UnattendedHost() {
  if (current_host() == this) set_host(previous_);
}

UnattendedHost* UnattendedHost::current() { return dynamic_cast<UnattendedHost*>(current_host()); }

void UnattendedHost::note(const std::string& text) {
  messages_.push_back(text);
  std::fprintf(stderr, "voqmarn: %s\n", text.c_str());
}

int UnattendedHost::message_box(const MessageBoxRequest& request) {
  note(request.prompt);
  switch (request.buttons & 7) {
    case vbOKCancel:
    case vbYesNoCancel:
    case vbRetryCancel:
      return vbCancel;
    case vbAbortRetryIgnore:
      return vbAbort;
    case vbYesNo:
      return vbNo;
    default:
      return vbOK;
  }
}

std::optional<std::string> UnattendedHost::input_box(const InputBoxRequest& request) {
  note(request.prompt);
  return std::nullopt;
}

int UnattendedHost::task_dialog(const TaskDialogRequest& request) {
  note(request.main_instruction.empty() ? request.content
                                        : request.main_instruction + " " + request.content);
  if (request.common_buttons & tdbCancel) return vbCancel;
  if (request.common_buttons & tdbNo) return vbNo;
  if (request.common_buttons & tdbClose) return vbClose;
  return vbOK;
}

std::optional<std::string> UnattendedHost::file_dialog(const FileDialogRequest&) {
  return std::nullopt;
}

std::optional<Color> UnattendedHost::color_dialog(Color) { return std::nullopt; }

Menu* UnattendedHost::popup_menu(Form&, Menu&) { return nullptr; }

void UnattendedHost::run_modal(Form& form) { form.Hide(); }

ScreenMetrics UnattendedHost::screen() const { return ScreenMetrics{1366 * 15, 768 * 15, 15, 15}; }

}  // namespace ui
