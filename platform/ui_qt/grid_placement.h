// Where the controls of one container go on its grid, from their layout hints and tab order; no
// pixel positions. Each column of the hints is two grid columns: a narrow one for a caption and
// a wide one for the field, so that captions and fields line up from row to row. Controls with
// a row go where their hint says (the hint's caption in the narrow column); the others follow
// below in tab order, one a row, a label control sharing its row with the field after it.
#pragma once

#include <optional>
#include <vector>

#include "platform/ui/control.h"

namespace ui_qt {

struct GridCell {
  int row = 0;
  int column = 0;
  int row_span = 1;
  int column_span = 1;
  bool operator==(const GridCell&) const = default;
};

struct GridItem {
  ui::LayoutHint hint;
  bool is_label = false;  // a label control, which may caption the field after it
  bool pairable = true;   // a field a preceding label may caption (not containers)
  bool button = false;    // a button, which sits beside the field before it on a row of pairs
};

struct GridPlacement {
  GridCell control;
  std::optional<GridCell> caption;  // where the hint's caption goes
};

// One placement per item, in the items' order (which is the tab order).
std::vector<GridPlacement> place_on_grid(const std::vector<GridItem>& items);

// A surface laid out by placement rows (ui::Placement). Each caption and field pair is two grid
// columns (caption, field); one spare column after the pairs takes the width to spare, so that
// fields keep their own width. The last field of a row, wide rows and button rows run on to the
// right edge. A button without a caption right after a field of a row of pairs sits beside that
// field, in its cell, and the pairs after it move up one. Items of the surface without a
// placement row follow below, one a row.
struct RowPlacement {
  GridCell control;
  std::optional<GridCell> caption;  // where the hint's caption goes
  bool button_row = false;          // one of the right-aligned buttons of row control.row
  int beside = -1;                  // the item whose cell this button shares, drawn after it
};
struct RowsLayout {
  std::vector<RowPlacement> items;  // in the items' order
  int columns = 1;                  // grid columns in all, the spare one included
};
RowsLayout place_rows(const std::vector<GridItem>& items);
// The characters a field shows at its natural width: from its length or mask; 0 where the
// widget's own size is right (buttons, check boxes, dates, combos, areas that fill their cells).
int field_chars(const ui::Control& control);
// Whether any item comes from placement rows.
bool uses_rows(const std::vector<GridItem>& items);

}  // namespace ui_qt
