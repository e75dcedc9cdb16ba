/*
 * Passes the stored settings to the host's file and colour dialogs and keeps the user's choice. A
 * cancelled dialog returns false or raises an error, as cancel_error_ decides, and leaves the
 * previous file name or colour in place.
 */
#include "platform/ui/common_dialog.h"

#include "platform/ui/host.h"
#include "platform/vb/error.h"

namespace ui {

CommonDialog::CommonDialog(Form* form, std::string name)
    : Control(form, std::move(name), ControlKind::CommonDialog) {}

std::string CommonDialog::FileTitle() const {
  // Either separator counts, so "C:\data/a.txt" gives "a.txt"; a path ending in a separator gives
  // an empty title.
  const size_t slash = file_name_.find_last_of("/\\");
  return slash == std::string::npos ? file_name_ : file_name_.substr(slash + 1);
}

bool CommonDialog::ShowOpen() { return show(false); }
bool CommonDialog::ShowSave() { return show(true); }

bool CommonDialog::ShowColor() {
  auto chosen = host().color_dialog(color_);
  if (!chosen) {
    if (cancel_error_) throw vb::RuntimeError(kCancelSelected, "Cancel was selected.");
    return false;
  }
  color_ = *chosen;
  return true;
}

bool CommonDialog::show(bool save) {
  FileDialogRequest request;
  request.save = save;
  request.title = title_;
  request.filter = filter_;
  request.filter_index = filter_index_;
  request.file_name = file_name_;
  request.initial_dir = init_dir_;
  request.default_ext = default_ext_;
  request.flags = flags_;
  auto chosen = host().file_dialog(request);
  if (!chosen) {
    if (cancel_error_) throw vb::RuntimeError(kCancelSelected, "Cancel was selected.");
    return false;
  }
  file_name_ = std::move(*chosen);
  return true;
}

}  // namespace ui
