/*
 * Hands the collected request to the host and returns the host's answer.
 */
#include "platform/ui/task_dialog.h"

namespace ui {

TaskDialog::TaskDialog(Form* form, std::string name)
    : Control(form, std::move(name), ControlKind::TaskDialog) {}

int TaskDialog::ShowDialog() { return host().task_dialog(request_); }

}  // namespace ui
