// The Host's own dialogs: the message box (the vbOKOnly... button sets with Portuguese captions
// and its answer values; Esc and the close box only where the set has a way out), the input box
// and the task dialog. Texts are shown as plain text, never as markup.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/host.h"

class QWidget;

namespace ui_qt {

struct AnswerButton {
  QString caption;
  int answer = 0;
};

// The buttons of a MsgBox `buttons` argument, left to right.
std::vector<AnswerButton> message_box_buttons(int buttons);
// The answer Esc or the close box gives, 0 when the set has none (Sim/Não, Anular/Repetir/
// Ignorar must be answered with a button).
int message_box_escape(int buttons);
// The position of the default button (vbDefaultButton1..4), within the set.
int message_box_default(int buttons);

// The buttons of a task dialog: its own buttons first, then the common ones.
std::vector<AnswerButton> task_dialog_buttons(const ui::TaskDialogRequest& request);

int show_message_box(QWidget* parent, const ui::MessageBoxRequest& request);
std::optional<std::string> show_input_box(QWidget* parent, const ui::InputBoxRequest& request);
int show_task_dialog(QWidget* parent, const ui::TaskDialogRequest& request);

}  // namespace ui_qt
