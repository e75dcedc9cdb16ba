/*
 * Changes to a report row's state, each stored on the row and then announced to the owning control
 * so that it can update. Selection is held twice, as a flag on the row and as a pointer in the
 * control's list of selected rows, and the two must change together: selecting goes through Add,
 * deselecting clears both sides here. The selected list does not own its rows.
 */
#include "platform/ui/report_row.h"

#include <algorithm>

#include "platform/ui/report_control.h"
#include "platform/vb/error.h"

namespace ui {
namespace {
[[noreturn]] void out_of_range() {
  throw vb::RuntimeError(vb::kSubscriptOutOfRange, "Subscript out of range");
}
}  // namespace

ReportRow& ReportRows::Row(int index) const {
  if (index < 0 || index >= Count()) out_of_range();
  return *rows_[index];
}

ReportRow::ReportRow(ReportControl* control, ReportRecord* record, ReportRow* parent)
    : control_(control), record_(record), parent_(parent) {
  if (record != nullptr) record->has_row_ = true;
}

void ReportRow::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  control_->changed(Prop::Cells);
}

void ReportRow::SetExpanded(bool expanded) {
  if (expanded == expanded_) return;
  expanded_ = expanded;
  // Group rows have no record, so their state lives on the row alone.
  if (record_ != nullptr) record_->expanded_ = expanded;
  control_->rows_changed();
}

void ReportRow::SetSelected(bool selected) {
  if (selected == selected_) return;
  if (selected) {
    // Clearing must come before Add; the other way round would drop the new row too.
    if (!control_->MultipleSelection()) control_->SelectedRows().DeleteAll();
    control_->SelectedRows().Add(*this);
  } else {
    selected_ = false;
    std::erase(control_->selected_.rows_, this);
    control_->changed(Prop::Selection);
  }
}

int ReportRow::Index() const {
  const auto& shown = control_->Rows().rows();
  auto it = std::find(shown.begin(), shown.end(), this);
  return it == shown.end() ? -1 : static_cast<int>(it - shown.begin());
}

void ReportRow::EnsureVisible() {
  // Opens the rows above it, as bringing a row into view does.
  for (ReportRow* p = parent_; p != nullptr; p = p->parent_) p->SetExpanded(true);
  control_->changed(Prop::Layout);
}

ReportRow& ReportSelectedRows::Row(int index) const {
  if (index < 0 || index >= Count()) out_of_range();
  return *rows_[index];
}

void ReportSelectedRows::Add(ReportRow& row) {
  if (Contains(row)) return;
  row.selected_ = true;
  rows_.push_back(&row);
  control_->changed(Prop::Selection);
}

void ReportSelectedRows::DeleteAll() {
  // The flags go first, while the list still tells which rows carry them.
  for (ReportRow* row : rows_) row->selected_ = false;
  rows_.clear();
  control_->changed(Prop::Selection);
}

bool ReportSelectedRows::Contains(const ReportRow& row) const {
  return std::find(rows_.begin(), rows_.end(), &row) != rows_.end();
}

}  // namespace ui
