/*
 * Shows message boxes, task dialogs and an input box with Portuguese captions, and returns the
 * answer as a code or a text. For the first two, a list of captions paired with answer codes is
 * built from the request, and run_box shows it and maps the clicked button back to its code. The
 * button list, the escape answer and the default index are worked out separately from the same
 * request, so they have to agree on the set of buttons.
 */
#include "platform/ui_qt/dialogs.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <map>

#include "platform/ui/constants.h"
#include "platform/ui_qt/qt_convert.h"

namespace ui_qt {
namespace {

const QString kSim = QStringLiteral("Sim");
const QString kNao = QStringLiteral("Não");
const QString kOk = QStringLiteral("OK");
const QString kCancelar = QStringLiteral("Cancelar");
const QString kRepetir = QStringLiteral("Repetir");
const QString kIgnorar = QStringLiteral("Ignorar");
const QString kAnular = QStringLiteral("Anular");
const QString kFechar = QStringLiteral("Fechar");

// A message box that the user may leave with Esc or the close box only when allowed.
class AnswerBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;
  // Set by run_box before the box is shown; it stays false when no button stands for leaving.
  bool can_escape = false;

 protected:
  void closeEvent(QCloseEvent* event) override {
    // Needed because Qt takes a lone button as the way out by itself, even when none was named.
    if (!can_escape) {
      event->ignore();
      return;
    }
    QMessageBox::closeEvent(event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape && !can_escape) {
      event->accept();
      return;
    }
    QMessageBox::keyPressEvent(event);
  }
};

// An empty title falls back to the application's display name, then to a fixed one.
QString title_or_default(const std::string& title) {
  if (!title.empty()) return to_q(title);
  const QString app = QGuiApplication::applicationDisplayName();
  return app.isEmpty() ? QStringLiteral("VoqMarn") : app;
}

QMessageBox::Icon message_icon(int buttons) {
  // The mask keeps only the icon part of the combined value: 36 is 32 + 4, and 36 & 0x70 leaves
  // 32, vbQuestion.
  switch (buttons & 0x70) {
    case ui::vbCritical:
      return QMessageBox::Critical;
    case ui::vbQuestion:
      return QMessageBox::Question;
    case ui::vbExclamation:
      return QMessageBox::Warning;
    case ui::vbInformation:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

QMessageBox::Icon task_icon(int icon) {
  switch (icon) {
    case ui::tdiWarning:
    // Qt's message box has no shield icon, so it shows as a warning.
    case ui::tdiShield:
      return QMessageBox::Warning;
    case ui::tdiError:
      return QMessageBox::Critical;
    case ui::tdiInformation:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

// Runs the box with the buttons given, in their order; returns the answer of the one chosen.
int run_box(AnswerBox& box, const std::vector<AnswerButton>& buttons, int default_index,
            int escape_answer) {
  std::map<QAbstractButton*, int> answers;
  QAbstractButton* escape = nullptr;
  for (size_t i = 0; i < buttons.size(); ++i) {
    // ActionRole keeps the set's own order, whatever the desktop's button order.
    QPushButton* b = box.addButton(buttons[i].caption, QMessageBox::ActionRole);
    answers[b] = buttons[i].answer;
    if (static_cast<int>(i) == default_index) box.setDefaultButton(b);
    // An escape answer of 0 means that there is none, so it never matches a button.
    if (escape_answer != 0 && buttons[i].answer == escape_answer) escape = b;
  }
  // Esc and the close box work only if the escape answer belongs to a button really in the box.
  box.can_escape = escape != nullptr;
  box.setEscapeButton(escape);
  box.exec();
  // Leaving with Esc counts as a click on the escape button, so it is normally found here too.
  auto it = answers.find(box.clickedButton());
  if (it != answers.end()) return it->second;
  // Reached only when no listed button was clicked. front() needs a non-empty list, which both
  // list builders provide.
  return escape_answer != 0 ? escape_answer : buttons.front().answer;
}

}  // namespace

// The low three bits choose the set; a value not listed gives a single OK.
std::vector<AnswerButton> message_box_buttons(int buttons) {
  switch (buttons & 0x7) {
    case ui::vbOKCancel:
      return {{kOk, ui::vbOK}, {kCancelar, ui::vbCancel}};
    case ui::vbAbortRetryIgnore:
      return {{kAnular, ui::vbAbort}, {kRepetir, ui::vbRetry}, {kIgnorar, ui::vbIgnore}};
    case ui::vbYesNoCancel:
      return {{kSim, ui::vbYes}, {kNao, ui::vbNo}, {kCancelar, ui::vbCancel}};
    case ui::vbYesNo:
      return {{kSim, ui::vbYes}, {kNao, ui::vbNo}};
    case ui::vbRetryCancel:
      return {{kRepetir, ui::vbRetry}, {kCancelar, ui::vbCancel}};
    default:
      return {{kOk, ui::vbOK}};
  }
}

// Must name a button of the set message_box_buttons gives for the same value. 0 makes the user
// choose, as with Yes/No; in a box with only OK, leaving counts as OK.
int message_box_escape(int buttons) {
  switch (buttons & 0x7) {
    case ui::vbOKCancel:
    case ui::vbYesNoCancel:
    case ui::vbRetryCancel:
      return ui::vbCancel;
    case ui::vbAbortRetryIgnore:
    case ui::vbYesNo:
      return 0;
    default:
      return ui::vbOK;
  }
}

int message_box_default(int buttons) {
  const int count = static_cast<int>(message_box_buttons(buttons).size());
  // Bits 8 and 9 hold the default button's position. 260 (256 + 4) gives 1, the "Não" of Yes/No;
  // 516 (512 + 4) gives 2, past the end of that set, so the first button is used.
  const int index = (buttons >> 8) & 0x3;
  return index < count ? index : 0;
}

// The request's own buttons come first, then the common ones in the table's order, whatever the
// order of their flags.
std::vector<AnswerButton> task_dialog_buttons(const ui::TaskDialogRequest& request) {
  std::vector<AnswerButton> out;
  for (const ui::TaskDialogButton& b : request.buttons) {
    // A command link's caption may carry a note after its first line.
    const QString caption = to_q(b.caption).section(QLatin1Char('\n'), 0, 0);
    out.push_back({caption, b.id});
  }
  const struct {
    int flag;
    // References are enough here, as the captions live at namespace scope and outlast the table.
    const QString& caption;
    int answer;
  } common[] = {{ui::tdbOK, kOk, ui::vbOK},
                {ui::tdbYes, kSim, ui::vbYes},
                {ui::tdbNo, kNao, ui::vbNo},
                {ui::tdbCancel, kCancelar, ui::vbCancel},
                {ui::tdbRetry, kRepetir, ui::vbRetry},
                {ui::tdbClose, kFechar, ui::vbClose}};
  for (const auto& c : common) {
    if (request.common_buttons & c.flag) out.push_back({c.caption, c.answer});
  }
  // A request without buttons still gets OK, so the user can answer and run_box has a first entry.
  if (out.empty()) out.push_back({kOk, ui::vbOK});
  return out;
}

int show_message_box(QWidget* parent, const ui::MessageBoxRequest& request) {
  AnswerBox box(parent);
  box.setWindowTitle(title_or_default(request.title));
  // Plain text keeps a "<" in the prompt from being read as markup.
  box.setTextFormat(Qt::PlainText);
  box.setText(to_q_lines(request.prompt));
  box.setIcon(message_icon(request.buttons));
  return run_box(box, message_box_buttons(request.buttons), message_box_default(request.buttons),
                 message_box_escape(request.buttons));
}

std::optional<std::string> show_input_box(QWidget* parent, const ui::InputBoxRequest& request) {
  QInputDialog dialog(parent);
  dialog.setWindowTitle(title_or_default(request.title));
  dialog.setLabelText(to_q_lines(request.prompt));
  dialog.setTextValue(to_q(request.default_text));
  dialog.setOkButtonText(kOk);
  dialog.setCancelButtonText(kCancelar);
  // Done after setLabelText, so that the label is there to be found.
  if (auto* label = dialog.findChild<QLabel*>()) label->setTextFormat(Qt::PlainText);
  // Cancelling gives nullopt, which callers can tell from an empty text accepted with OK.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return from_q(dialog.textValue());
}

int show_task_dialog(QWidget* parent, const ui::TaskDialogRequest& request) {
  AnswerBox box(parent);
  box.setWindowTitle(title_or_default(request.window_title));
  box.setTextFormat(Qt::PlainText);
  // Without a main instruction the content moves up to the main text, and is then not repeated
  // below it.
  box.setText(
      to_q_lines(request.main_instruction.empty() ? request.content : request.main_instruction));
  QString informative;
  if (!request.main_instruction.empty()) informative = to_q_lines(request.content);
  if (!request.footer.empty()) {
    // The blank line is added only when there is content above the footer.
    if (!informative.isEmpty()) informative += QStringLiteral("\n\n");
    informative += to_q_lines(request.footer);
  }
  box.setInformativeText(informative);
  if (!request.expanded_information.empty()) {
    box.setDetailedText(to_q_lines(request.expanded_information));
  }
  box.setIcon(task_icon(request.main_icon));
  const std::vector<AnswerButton> buttons = task_dialog_buttons(request);
  // The first button is the default unless default_button matches an answer in the list.
  int default_index = 0;
  bool has_cancel = false;
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (buttons[i].answer == request.default_button) default_index = static_cast<int>(i);
    if (buttons[i].answer == ui::vbCancel) has_cancel = true;
  }
  // Only a Cancel button lets the user leave with Esc or the close box; otherwise one of the
  // buttons must be pressed.
  return run_box(box, buttons, default_index, has_cancel ? ui::vbCancel : 0);
}

}  // namespace ui_qt
