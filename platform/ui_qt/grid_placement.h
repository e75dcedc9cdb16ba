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
};

struct GridPlacement {
  GridCell control;
  std::optional<GridCell> caption;  // where the hint's caption goes
};

// One placement per item, in the items' order (which is the tab order).
std::vector<GridPlacement> place_on_grid(const std::vector<GridItem>& items);

}  // namespace ui_qt
