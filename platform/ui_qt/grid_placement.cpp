#include "platform/ui_qt/grid_placement.h"

#include <algorithm>

namespace ui_qt {
namespace {

// The hint columns used by the items placed by hint (at least the caption and field pair).
int hint_columns(const std::vector<GridItem>& items) {
  int columns = 1;
  for (const GridItem& item : items) {
    if (item.hint.row < 0) continue;
    columns = std::max(columns, std::max(0, item.hint.column) + std::max(1, item.hint.column_span));
  }
  return columns;
}

GridPlacement place_hinted(const GridItem& item) {
  const ui::LayoutHint& h = item.hint;
  const int column = std::max(0, h.column);
  const int row_span = std::max(1, h.row_span);
  const int span = std::max(1, h.column_span);
  GridPlacement p;
  if (!h.label.empty()) {
    p.caption = GridCell{h.row, 2 * column, row_span, 1};
    p.control = GridCell{h.row, 2 * column + 1, row_span, 2 * span - 1};
  } else {
    p.control = GridCell{h.row, 2 * column, row_span, 2 * span};
  }
  return p;
}

}  // namespace

std::vector<GridPlacement> place_on_grid(const std::vector<GridItem>& items) {
  std::vector<GridPlacement> out(items.size());
  const int width = 2 * hint_columns(items);
  int next_row = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    const ui::LayoutHint& h = items[i].hint;
    if (h.row < 0) continue;
    out[i] = place_hinted(items[i]);
    next_row = std::max(next_row, h.row + std::max(1, h.row_span));
  }
  for (size_t i = 0; i < items.size(); ++i) {
    const GridItem& item = items[i];
    if (item.hint.row >= 0) continue;
    if (!item.hint.label.empty()) {
      out[i].caption = GridCell{next_row, 0, 1, 1};
      out[i].control = GridCell{next_row, 1, 1, width - 1};
    } else if (item.is_label && i + 1 < items.size() && items[i + 1].hint.row < 0 &&
               !items[i + 1].is_label && items[i + 1].pairable && items[i + 1].hint.label.empty()) {
      out[i].control = GridCell{next_row, 0, 1, 1};
      out[i + 1].control = GridCell{next_row, 1, 1, width - 1};
      ++i;
    } else {
      out[i].control = GridCell{next_row, 0, 1, width};
    }
    ++next_row;
  }
  return out;
}

}  // namespace ui_qt
