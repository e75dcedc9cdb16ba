/*
 * Lists the hidden columns of the bound report grid and lets the user move columns in and out of
 * that list. No list is stored: available reads the columns' state at each call. The two user
 * methods change that state inside run_event, then populate the grid again and mark the chooser's
 * items as changed.
 */
#include "platform/ui/field_chooser.h"

#include "platform/ui/dispatch.h"
#include "platform/ui/report_control.h"

namespace ui {

FieldChooser::FieldChooser(Form* form, std::string name)
    : Control(form, std::move(name), ControlKind::FieldChooser) {}

FieldChooser::~FieldChooser() {
  if (report_ != nullptr) report_->SetFieldChooser(nullptr);
}

std::vector<ReportColumn*> FieldChooser::available() const {
  std::vector<ReportColumn*> out;
  if (report_ == nullptr) return out;
  for (int i = 0; i < report_->Columns().Count(); ++i) {
    ReportColumn& c = report_->Columns().Column(i);
    if (!c.Visible() && c.ShowInFieldChooser()) out.push_back(&c);
  }
  return out;
}

void FieldChooser::user_show_column(ReportColumn& column, int position) {
  require_usable("show a column from");
  // Looking the index up and comparing addresses refuses a column of another grid that has the
  // same index. The test stands outside run_event, so the error reaches the caller.
  if (report_ == nullptr || report_->Columns().Find(column.ItemIndex()) != &column) {
    throw UserActionError(Name() + ": the column is not of the bound grid");
  }
  run_event([&] {
    column.SetVisible(true);
    if (position >= 0) column.MoveTo(position);
    // Populated once, after both visibility and position are set. A negative position skips the
    // move.
    report_->Populate();
    changed(Prop::Items);
  });
}

void FieldChooser::user_hide_column(ReportColumn& column) {
  require_usable("hide a column into");
  if (report_ == nullptr || report_->Columns().Find(column.ItemIndex()) != &column) {
    throw UserActionError(Name() + ": the column is not of the bound grid");
  }
  run_event([&] {
    column.SetVisible(false);
    report_->Populate();
    changed(Prop::Items);
  });
}

}  // namespace ui
