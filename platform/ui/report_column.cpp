/*
 * Keeps a grid's columns and the two orders that group and sort by them. ReportColumns owns the
 * columns on the heap, so pointers to them survive moves and later additions; ReportColumnOrder
 * holds just such pointers and must drop them before a column is destroyed. Most setters pass the
 * change to the grid as Prop::Columns, and changing an order also marks the rows stale for the
 * next Populate.
 */
#include "platform/ui/report_column.h"

#include <algorithm>

#include "platform/ui/report_control.h"
#include "platform/vb/error.h"

namespace ui {
namespace {
[[noreturn]] void out_of_range() {
  throw vb::RuntimeError(vb::kSubscriptOutOfRange, "Subscript out of range");
}
}  // namespace

void ReportColumn::changed() { list_->control_->changed(Prop::Columns); }

int ReportColumn::Index() const {
  const auto& all = list_->columns_;
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

// The position is the one held after the move: with A, B, C, D, moving A to 2 erases it first and
// gives B, C, A, D. Positions beyond either end are held at that end.
void ReportColumn::MoveTo(int position) {
  auto& all = list_->columns_;
  const int from = Index();
  position = std::clamp(position, 0, static_cast<int>(all.size()) - 1);
  if (from == position) return;
  std::unique_ptr<ReportColumn> me = std::move(all[from]);
  all.erase(all.begin() + from);
  all.insert(all.begin() + position, std::move(me));
  changed();
}

void ReportColumn::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  changed();
}

void ReportColumn::SetWidth(int width) {
  width_ = width;
  changed();
}

void ReportColumn::SetResizable(bool resizable) {
  resizable_ = resizable;
  changed();
}

void ReportColumn::SetVisible(bool visible) {
  visible_ = visible;
  changed();
}

void ReportColumn::SetAlignment(int alignment) {
  alignment_ = alignment;
  changed();
}

void ReportColumn::SetHeaderAlignment(int alignment) {
  header_alignment_ = alignment;
  changed();
}

void ReportColumn::SetHeaderIcon(int icon) {
  header_icon_ = icon;
  changed();
}

void ReportColumn::SetEditable(bool editable) {
  editable_ = editable;
  changed();
}

// Not signalled to the grid: user_click_column reads the flag when the header is clicked.
void ReportColumn::SetSortable(bool sortable) { sortable_ = sortable; }

void ReportColumn::SetGroupable(bool groupable) { groupable_ = groupable; }

// Needs no stale mark: rebuild_rows compares each key's direction with that of the last sort.
void ReportColumn::SetSortAscending(bool ascending) {
  sort_ascending_ = ascending;
  changed();
}

void ReportColumn::SetTreeColumn(bool tree) {
  tree_ = tree;
  changed();
}

void ReportColumn::AddConstraint(vb::Variant value, std::string caption) {
  constraints_.push_back({std::move(value), std::move(caption)});
}

void ReportColumn::ClearConstraints() { constraints_.clear(); }

void ReportColumn::SetConstraintEdit(bool only_constraints) { constraint_edit_ = only_constraints; }

void ReportColumn::SetComboButton(bool shown) {
  combo_button_ = shown;
  changed();
}

ReportColumns::~ReportColumns() = default;

ReportColumn& ReportColumns::Add(int item_index, std::string caption, int width, bool resizable) {
  columns_.push_back(std::unique_ptr<ReportColumn>(
      new ReportColumn(this, item_index, std::move(caption), width, resizable)));
  control_->changed(Prop::Columns);
  return *columns_.back();
}

ReportColumn& ReportColumns::Column(int position) const {
  if (position < 0 || position >= Count()) out_of_range();
  return *columns_[position];
}

// When two columns show the same item, the first in list order is returned.
ReportColumn* ReportColumns::Find(int item_index) const {
  for (const auto& c : columns_) {
    if (c->ItemIndex() == item_index) return c.get();
  }
  return nullptr;
}

void ReportColumns::DeleteAll() {
  // The orders go first, since clearing columns_ would leave their pointers dangling.
  control_->GroupsOrder().DeleteAll();
  control_->SortOrder().DeleteAll();
  columns_.clear();
  control_->changed(Prop::Columns);
}

void ReportColumnOrder::Add(ReportColumn& column) {
  // A repeated column keeps its place in the precedence and leaves the rows as they are.
  if (IndexOf(column) >= 0) return;
  columns_.push_back(&column);
  control_->rows_stale();
  control_->changed(Prop::Columns);
}

ReportColumn& ReportColumnOrder::Column(int index) const {
  if (index < 0 || index >= Count()) out_of_range();
  return *columns_[index];
}

int ReportColumnOrder::IndexOf(const ReportColumn& column) const {
  for (size_t i = 0; i < columns_.size(); ++i) {
    if (columns_[i] == &column) return static_cast<int>(i);
  }
  return -1;
}

void ReportColumnOrder::Remove(const ReportColumn& column) {
  std::erase(columns_, &column);
  control_->rows_stale();
  control_->changed(Prop::Columns);
}

void ReportColumnOrder::DeleteAll() {
  columns_.clear();
  control_->rows_stale();
  control_->changed(Prop::Columns);
}

}  // namespace ui
