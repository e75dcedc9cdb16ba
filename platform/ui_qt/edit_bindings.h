// Bindings of the numeric edit and the masked edit, both as a QLineEdit. The masked edit is
// typed through the model, which fills the mask and refuses what does not fit; its caret and
// selection are the model's, placed by a click or a drag on the line edit, and a paste goes to
// the model (user_paste). The numeric
// edit is edited in place, as its text need not be a number until the user is done: the number
// goes to the model (user_enter) when the user leaves the field, presses a key that is not part
// of typing a number, or acts anywhere else on the form; what the model refuses (a negative
// number, a read-only field) puts the model's value back.
#pragma once

#include <QString>
#include <optional>

#include "platform/ui_qt/control_binding.h"

class QLineEdit;

namespace ui_qt {

class NumericEditBinding : public ControlBinding {
 public:
  using ControlBinding::ControlBinding;
  void commit_pending() override;

 protected:
  void create() override;
  void refresh(ui::Prop what) override;
  void refresh_all() override;
  bool on_key(QKeyEvent* event) override;
  bool edits_locally(const QKeyEvent* event) const override;

 private:
  void show_value();

  QLineEdit* edit_ = nullptr;
  bool dirty_ = false;
};

class MaskedEditBinding : public ControlBinding {
 public:
  using ControlBinding::ControlBinding;

 protected:
  void create() override;
  void refresh(ui::Prop what) override;
  void refresh_all() override;
  bool on_press(QWidget* target, QMouseEvent* event) override;
  bool on_key(QKeyEvent* event) override;

 private:
  void show_text();
  void show_selection();
  void selection_from_widget();

  QLineEdit* edit_ = nullptr;
  bool pushing_selection_ = false;
};

// The number typed into a numeric field ("1.234,56", "-3", "" as 0), null when it is none.
std::optional<double> typed_number(const QString& text);

}  // namespace ui_qt
