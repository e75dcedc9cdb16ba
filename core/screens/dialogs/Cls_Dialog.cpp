#include "core/screens/dialogs/Cls_Dialog.h"

#include "core/session/session_context.h"
#include "platform/ui/form.h"
#include "platform/ui/host.h"

bool Cls_Dialog::ShowPath() {
  ui::FileDialogRequest request;
  request.folder = true;
  request.title = "Selecione a pasta";
  request.initial_dir = path_;
  std::optional<std::string> chosen = ui::host().file_dialog(request);
  if (!chosen || chosen->empty()) {
    path_.clear();
    return false;
  }
  path_ = std::move(*chosen);
  if (path_.back() != '/') path_ += '/';
  return true;
}

namespace {

// The main window's dialog lives on a window of its own that is never shown, so that the
// forms can use it before and apart from the main window.
class SharedDialogs : public ui::Form {
 public:
  SharedDialogs() : ui::Form("mdiMain_Dialogs"), dialog(this, "cdlDialog") {}
  ui::CommonDialog dialog;
};

}  // namespace

ui::CommonDialog& cdlDialog() { return Session().State<SharedDialogs>().dialog; }
