/*
 * Keeps a text box model and its Qt editor in step in both directions. Model changes arrive
 * through refresh, which rewrites the text, selection or style of the widget; caret and selection
 * changes made in the widget return through selection_from_widget. After create, exactly one of
 * line_ and lines_ is set, and the other methods branch on which one it is. Clipboard keys are
 * handled here against the model, while other keys go on to ControlBinding.
 */
#include "platform/ui_qt/text_box_binding.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>

#include "platform/ui/text_box.h"
#include "platform/ui/utf8.h"
#include "platform/ui_qt/form_view.h"
#include "platform/ui_qt/qt_convert.h"

namespace ui_qt {
namespace {

ui::TextBox& box_of(ui::Control& c) { return static_cast<ui::TextBox&>(c); }

}  // namespace

void TextBoxBinding::create() { make_widget(box_of(control()).MultiLine()); }

// Builds the editor for the requested mode and replaces any earlier one. Both pointers are cleared
// first so that only the new kind is set. The new widget starts without the model's content, so a
// caller that swaps must show it again, as show_style does.
void TextBoxBinding::make_widget(bool multi_line) {
  QWidget* old = widget();
  line_ = nullptr;
  lines_ = nullptr;
  if (multi_line) {
    lines_ = new QPlainTextEdit;
    // The model owns the text, so an undo or a drop performed by the widget would alter the
    // display without the model knowing.
    lines_->setUndoRedoEnabled(false);
    lines_->setAcceptDrops(false);
    set_widget(lines_);
    watch(lines_);
    watch(lines_->viewport());
    connect(lines_, &QPlainTextEdit::cursorPositionChanged, this,
            [this] { selection_from_widget(); });
    connect(lines_, &QPlainTextEdit::selectionChanged, this, [this] { selection_from_widget(); });
  } else {
    line_ = new QLineEdit;
    line_->setDragEnabled(false);
    line_->setAcceptDrops(false);
    set_widget(line_);
    watch(line_);
    connect(line_, &QLineEdit::cursorPositionChanged, this, [this] { selection_from_widget(); });
    connect(line_, &QLineEdit::selectionChanged, this, [this] { selection_from_widget(); });
  }
  if (old != nullptr) {
    old->hide();
    old->deleteLater();
    view().relayout_later();
  }
}

QWidget* TextBoxBinding::focus_widget() const { return widget(); }

void TextBoxBinding::refresh(ui::Prop what) {
  switch (what) {
    case ui::Prop::Text:
      show_text();
      break;
    case ui::Prop::Selection:
      if (!pushing_selection_) show_selection();
      break;
    case ui::Prop::Style:
    case ui::Prop::Locked:
      show_style();
      break;
    default:
      ControlBinding::refresh(what);
  }
}

void TextBoxBinding::refresh_all() {
  // Style comes first because it may replace the widget that the text and selection are then
  // written to.
  show_style();
  show_text();
  show_selection();
}

void TextBoxBinding::show_text() {
  const std::string& text = box_of(control()).Text();
  if (line_ != nullptr) {
    line_->setText(to_q(text));
  } else {
    lines_->setPlainText(to_q_lines(text));
  }
}

void TextBoxBinding::show_selection() {
  ui::TextBox& box = box_of(control());
  const std::string& text = box.Text();
  const bool multi = lines_ != nullptr;
  const int start = q_position(text, box.SelStart(), multi);
  const int end = q_position(text, box.SelStart() + box.SelLength(), multi);
  if (line_ != nullptr) {
    if (end > start) {
      line_->setSelection(start, end - start);
    } else {
      line_->setCursorPosition(start);
    }
    return;
  }
  QTextCursor cursor = lines_->textCursor();
  cursor.setPosition(start);
  cursor.setPosition(end, QTextCursor::KeepAnchor);
  lines_->setTextCursor(cursor);
}

void TextBoxBinding::show_style() {
  ui::TextBox& box = box_of(control());
  // lines_ tells which kind of editor exists now, so a changed MultiLine is noticed here and the
  // editor is rebuilt before its properties are set.
  if (box.MultiLine() != (lines_ != nullptr)) {
    make_widget(box.MultiLine());
    show_text();
    show_selection();
    sync();
  }
  if (line_ != nullptr) {
    line_->setEchoMode(box.PasswordChar().empty() ? QLineEdit::Normal : QLineEdit::Password);
    line_->setAlignment(to_q_alignment(box.Alignment()));
    line_->setReadOnly(box.Locked());
  } else {
    lines_->setReadOnly(box.Locked());
  }
}

void TextBoxBinding::selection_from_widget() {
  if (syncing() || !attached()) return;
  ui::TextBox& box = box_of(control());
  const std::string& text = box.Text();
  int q_start = 0;
  int q_end = 0;
  if (line_ != nullptr) {
    if (line_->hasSelectedText()) {
      q_start = line_->selectionStart();
      q_end = q_start + static_cast<int>(line_->selectedText().size());
    } else {
      q_start = q_end = line_->cursorPosition();
    }
  } else {
    const QTextCursor cursor = lines_->textCursor();
    q_start = cursor.selectionStart();
    q_end = cursor.selectionEnd();
  }
  const bool multi = lines_ != nullptr;
  const int start = model_position(text, q_start, multi);
  const int end = model_position(text, q_end, multi);
  // Selecting can raise both connected signals for one change; an unchanged range stops here.
  if (start == box.SelStart() && end - start == box.SelLength()) return;
  // The widget already shows this selection; echoing it back would break a drag in progress.
  pushing_selection_ = true;
  box.SetSelStart(start);
  box.SetSelLength(end - start);
  pushing_selection_ = false;
}

bool TextBoxBinding::on_key(QKeyEvent* event) {
  if (clipboard_key(*event)) return true;
  return ControlBinding::on_key(event);
}

bool TextBoxBinding::clipboard_key(const QKeyEvent& event) {
  ui::TextBox& box = box_of(control());
  const bool copy = event.matches(QKeySequence::Copy);
  const bool cut = event.matches(QKeySequence::Cut);
  const bool paste = event.matches(QKeySequence::Paste);
  if (!copy && !cut && !paste) return false;
  // A password never leaves its box.
  if ((copy || cut) && !box.PasswordChar().empty()) return true;
  if (copy || cut) {
    if (box.SelLength() > 0) QApplication::clipboard()->setText(to_q_lines(box.SelText()));
    // Cutting from a locked box still copies but leaves the text in place.
    if (cut && !box.Locked() && box.SelLength() > 0) {
      (void)act([&] { box.SetSelText(""); });
    }
    return true;
  }
  if (box.Locked()) return true;
  std::string text = from_q(QApplication::clipboard()->text());
  if (!box.MultiLine()) {
    // A single line takes the first line of what was copied.
    const size_t end = text.find_first_of("\r\n");
    if (end != std::string::npos) text.resize(end);
  } else {
    QString q = to_q(text);
    // Collapsing pairs first keeps an existing \r\n from turning into \r\r\n: "a\r\nb\nc" becomes
    // "a\nb\nc", then "a\r\nb\r\nc".
    q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    q.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    text = from_q(q);
  }
  if (box.MaxLength() > 0) {
    // The selected text will be replaced, so its length counts as free: with MaxLength 10, 8
    // characters and 3 selected, room is 10 - (8 - 3) = 5. Text already over the limit gives a
    // negative room, which is raised to 0.
    const int room = box.MaxLength() - (ui::utf8::length(box.Text()) - box.SelLength());
    text = ui::utf8::substr(text, 0, std::max(0, room));
  }
  // With nothing to insert, the key is consumed and the selection stays; setting an empty SelText
  // would delete it.
  if (text.empty()) return true;
  (void)act([&] { box.SetSelText(text); });
  return true;
}

bool TextBoxBinding::on_double_click(QWidget* target, QMouseEvent* event) {
  if (!ControlBinding::on_double_click(target, event)) return false;
  // The widget selects the word under the pointer; the model takes the selection from it.
  return false;
}

}  // namespace ui_qt
