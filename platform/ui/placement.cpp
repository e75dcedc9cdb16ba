/*
 * Numbers the rows of one surface and gives each placed control a LayoutHint with its kind, row
 * and column. Both constructors start at the first free row, and next_row() then hands out one
 * number per row. The field() methods of Placement open a row of one pair through PlacementRow,
 * and everything ends in place(), which moves the control to the surface before storing its hint.
 */
#include "platform/ui/placement.h"

#include <algorithm>
#include <utility>

#include "platform/ui/form.h"

namespace ui {
namespace {

LayoutHint row_hint(RowKind kind, int row, int column) {
  LayoutHint hint;
  hint.kind = kind;
  hint.row = row;
  hint.column = column;
  return hint;
}

// The first free row of a surface, so that a second Placement over it goes on below.
int first_free_row(const Form& form, const Control* container, int page) {
  int row = 0;
  for (const Control* c : form.Controls()) {
    // Cell hints do not count as placement rows. With rows 0 and 2 taken the result is 3, since
    // gaps are not filled; an empty surface gives 0.
    if (c->Container() != container || c->layout().kind == RowKind::Cell) continue;
    if (container != nullptr && c->ContainerPage() != page) continue;
    row = std::max(row, c->layout().row + 1);
  }
  return row;
}

}  // namespace

PlacementRow& PlacementRow::field(std::string caption, Control& field) {
  LayoutHint hint = row_hint(RowKind::Fields, row_, column_++);
  hint.label = std::move(caption);
  placement_.place(field, std::move(hint));
  return *this;
}

PlacementRow& PlacementRow::field(Control& caption, Control& field) {
  LayoutHint hint = row_hint(RowKind::Fields, row_, column_++);
  // Caption and field share one row and column, which makes them a pair; the caption flag alone
  // tells them apart.
  LayoutHint caption_hint = hint;
  caption_hint.caption = true;
  placement_.place(caption, std::move(caption_hint));
  placement_.place(field, std::move(hint));
  return *this;
}

PlacementRow& PlacementRow::field(Control& field) {
  placement_.place(field, row_hint(RowKind::Fields, row_, column_++));
  return *this;
}

PlacementRow PlacementRow::row() { return placement_.row(); }

Placement::Placement(Form& form) : form_(form) { next_row_ = first_free_row(form_, nullptr, -1); }

Placement::Placement(Control& container, int page)
    : form_(container.form()), container_(&container), page_(page) {
  next_row_ = first_free_row(form_, container_, page_);
}

Placement& Placement::field(std::string caption, Control& field) {
  row().field(std::move(caption), field);
  return *this;
}

Placement& Placement::field(Control& caption, Control& field) {
  row().field(caption, field);
  return *this;
}

Placement& Placement::field(Control& field) {
  row().field(field);
  return *this;
}

PlacementRow Placement::row() { return PlacementRow(*this, next_row()); }

Placement& Placement::wide(Control& control) {
  place(control, row_hint(RowKind::Wide, next_row(), 0));
  return *this;
}

Placement& Placement::buttons(std::initializer_list<std::reference_wrapper<Control>> buttons) {
  const int row = next_row();
  int column = 0;
  for (Control& button : buttons) place(button, row_hint(RowKind::Buttons, row, column++));
  return *this;
}

void Placement::place(Control& control, LayoutHint hint) {
  // The page is compared only inside a container; on the form itself a null container is enough to
  // match.
  if (control.Container() != container_ ||
      (container_ != nullptr && control.ContainerPage() != page_)) {
    control.SetContainer(container_, page_);
  }
  control.set_layout(std::move(hint));
}

}  // namespace ui
