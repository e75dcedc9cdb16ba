// Bindings of the date picker (a QDateTimeEdit with its calendar, and a check box when the
// picker has an empty state) and the period filter (a check box and two date fields). Dates
// are edited in place and go to the model (user_pick, user_clear) when the user picks in the
// calendar, leaves the field or acts anywhere else on the form; a date the model refuses puts
// the model's date back.
#pragma once

#include <QDateTime>
#include <optional>

#include "platform/ui_qt/control_binding.h"
#include "platform/vb/datetime.h"

class QCheckBox;
class QDateTimeEdit;

namespace ui_qt {

QDateTime to_q_date(const vb::DateTime& date);
vb::DateTime from_q_date(const QDateTime& date);

class DatePickerBinding : public ControlBinding {
 public:
  using ControlBinding::ControlBinding;
  QWidget* focus_widget() const override;
  void commit_pending() override;

 protected:
  void create() override;
  void refresh(ui::Prop what) override;
  void refresh_all() override;
  bool on_key(QKeyEvent* event) override;
  bool edits_locally(const QKeyEvent* event) const override;
  bool on_press(QWidget* target, QMouseEvent* event) override;
  bool on_release(QWidget* target, QMouseEvent* event) override;

 private:
  void show_style();
  void show_value();

  QCheckBox* check_ = nullptr;
  QDateTimeEdit* edit_ = nullptr;
  bool dirty_ = false;
};

class DateRangeBinding : public ControlBinding {
 public:
  using ControlBinding::ControlBinding;
  QWidget* focus_widget() const override;
  void commit_pending() override;

 protected:
  void create() override;
  void refresh(ui::Prop what) override;
  void refresh_all() override;
  bool on_key(QKeyEvent* event) override;
  bool edits_locally(const QKeyEvent* event) const override;
  bool on_press(QWidget* target, QMouseEvent* event) override;
  bool on_release(QWidget* target, QMouseEvent* event) override;

 private:
  void show_value();

  QCheckBox* check_ = nullptr;
  QDateTimeEdit* start_ = nullptr;
  QDateTimeEdit* end_ = nullptr;
  bool dirty_ = false;
};

}  // namespace ui_qt
