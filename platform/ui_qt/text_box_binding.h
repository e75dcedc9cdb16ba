// TextBoxBinding: the text box as a QLineEdit (a QPlainTextEdit when multi-line). The model
// holds the text, caret and selection: typed keys go to the form and the edit comes back. The
// widget keeps only what the mouse does (caret placement and selection, sent to SelStart and
// SelLength) and the clipboard keys, which edit through SelText.
#pragma once

#include "platform/ui_qt/control_binding.h"

class QLineEdit;
class QPlainTextEdit;

namespace ui_qt {

class TextBoxBinding : public ControlBinding {
 public:
  using ControlBinding::ControlBinding;
  QWidget* focus_widget() const override;

 protected:
  void create() override;
  void refresh(ui::Prop what) override;
  void refresh_all() override;
  bool on_key(QKeyEvent* event) override;
  bool on_double_click(QWidget* target, QMouseEvent* event) override;

 private:
  void make_widget(bool multi_line);
  void show_text();
  void show_selection();
  void show_style();
  // The mouse moved the caret or the selection: the model takes it over.
  void selection_from_widget();
  bool clipboard_key(const QKeyEvent& event);

  QLineEdit* line_ = nullptr;
  QPlainTextEdit* lines_ = nullptr;
  bool pushing_selection_ = false;
};

}  // namespace ui_qt
