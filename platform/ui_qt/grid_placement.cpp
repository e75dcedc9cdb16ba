#include "platform/ui_qt/grid_placement.h"

#include <algorithm>
#include <map>

#include "platform/ui/masked_edit.h"
#include "platform/ui/text_box.h"
#include "platform/ui/utf8.h"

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

int field_chars(const ui::Control& control) {
  constexpr int kShortest = 4;
  constexpr int kLongest = 60;
  constexpr int kUnlimited = 30;  // a text with no maximum length
  switch (control.kind()) {
    case ui::ControlKind::TextBox: {
      const auto& box = static_cast<const ui::TextBox&>(control);
      if (box.MultiLine()) return 0;
      if (box.MaxLength() <= 0) return kUnlimited;
      return std::clamp(box.MaxLength() + 1, kShortest, kLongest);
    }
    case ui::ControlKind::MaskedEdit: {
      const auto& edit = static_cast<const ui::MaskedEdit&>(control);
      if (edit.Mask().empty()) {
        if (edit.MaxLength() <= 0) return kUnlimited;
        return std::clamp(edit.MaxLength() + 1, kShortest, kLongest);
      }
      return std::clamp(ui::utf8::length(edit.Mask()) + 1, kShortest, kLongest);
    }
    case ui::ControlKind::NumericEdit:
      return 15;
    default:
      return 0;
  }
}

bool uses_rows(const std::vector<GridItem>& items) {
  return std::any_of(items.begin(), items.end(), [](const GridItem& item) {
    return item.hint.kind != ui::RowKind::Cell && item.hint.row >= 0;
  });
}

namespace {

// For each item of a row of pairs, the item whose cell it shares (a button without a caption
// right after a field), or -1; and the pair column each item takes once those buttons left
// theirs.
struct RowColumns {
  std::vector<int> beside;
  std::vector<int> column;
};

RowColumns row_columns(const std::vector<GridItem>& items) {
  RowColumns out{std::vector<int>(items.size(), -1), std::vector<int>(items.size(), 0)};
  // The fields of each row by their pair column (a caption label shares its field's column).
  std::map<int, std::map<int, std::size_t>> fields;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const ui::LayoutHint& h = items[i].hint;
    out.column[i] = std::max(0, h.column);
    if (h.kind != ui::RowKind::Fields || h.row < 0 || h.caption) continue;
    fields[h.row][std::max(0, h.column)] = i;
  }
  for (auto& [row, by_column] : fields) {
    int owner = -1;
    int moved = 0;
    std::map<int, int> shift;  // pair column -> columns freed before it
    for (auto& [column, index] : by_column) {
      const GridItem& item = items[index];
      if (item.button && item.hint.label.empty() && owner >= 0) {
        out.beside[index] = owner;
        ++moved;
        continue;
      }
      owner = static_cast<int>(index);
      shift[column] = moved;
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
      const ui::LayoutHint& h = items[i].hint;
      if (h.kind != ui::RowKind::Fields || h.row != row) continue;
      auto it = shift.find(std::max(0, h.column));
      if (it != shift.end()) out.column[i] -= it->second;
    }
  }
  return out;
}

}  // namespace

RowsLayout place_rows(const std::vector<GridItem>& items) {
  auto placed = [](const GridItem& item) {
    return item.hint.kind != ui::RowKind::Cell && item.hint.row >= 0;
  };
  const RowColumns columns = row_columns(items);
  // The pairs of the widest row, and the last column each row uses.
  std::map<int, int> last_column;
  int pairs = 1;
  int next_row = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const GridItem& item = items[i];
    if (!placed(item)) continue;
    next_row = std::max(next_row, item.hint.row + 1);
    if (item.hint.kind != ui::RowKind::Fields || columns.beside[i] >= 0) continue;
    const int column = columns.column[i];
    pairs = std::max(pairs, column + 1);
    int& last = last_column[item.hint.row];
    last = std::max(last, column);
  }
  RowsLayout out;
  out.columns = 2 * pairs + 1;
  out.items.resize(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    const GridItem& item = items[i];
    if (!placed(item)) continue;
    const ui::LayoutHint& h = item.hint;
    RowPlacement& p = out.items[i];
    if (columns.beside[i] >= 0) {
      p.beside = columns.beside[i];
      continue;
    }
    switch (h.kind) {
      case ui::RowKind::Fields: {
        const int column = columns.column[i];
        if (h.caption) {
          p.control = GridCell{h.row, 2 * column, 1, 1};
          break;
        }
        const int first = 2 * column + 1;
        const bool last = column == last_column[h.row];
        p.control = GridCell{h.row, first, 1, last ? out.columns - first : 1};
        if (!h.label.empty()) p.caption = GridCell{h.row, 2 * column, 1, 1};
        break;
      }
      case ui::RowKind::Buttons:
        p.button_row = true;
        p.control = GridCell{h.row, 0, 1, out.columns};
        break;
      default:
        p.control = GridCell{h.row, 0, 1, out.columns};
        break;
    }
  }
  // A button beside a field shares the field's cell.
  for (RowPlacement& p : out.items) {
    if (p.beside >= 0) p.control = out.items[static_cast<std::size_t>(p.beside)].control;
  }
  // The rest below, a label control captioning the field after it.
  for (size_t i = 0; i < items.size(); ++i) {
    const GridItem& item = items[i];
    if (placed(item)) continue;
    RowPlacement& p = out.items[i];
    if (!item.hint.label.empty()) {
      p.caption = GridCell{next_row, 0, 1, 1};
      p.control = GridCell{next_row, 1, 1, out.columns - 1};
    } else if (item.is_label && i + 1 < items.size() && !placed(items[i + 1]) &&
               !items[i + 1].is_label && items[i + 1].pairable && items[i + 1].hint.label.empty()) {
      p.control = GridCell{next_row, 0, 1, 1};
      out.items[i + 1].control = GridCell{next_row, 1, 1, out.columns - 1};
      ++i;
    } else {
      p.control = GridCell{next_row, 0, 1, out.columns};
    }
    ++next_row;
  }
  return out;
}

}  // namespace ui_qt
