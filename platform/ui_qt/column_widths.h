// The widths the columns of a list, report or grid are shown at: what the form asks for, but
// never so narrow that the header's text or the content (up to a limit) is cut off. A column
// the form gives no width (0) holds a key the user is not meant to see and stays hidden. The
// user may still drag the columns wider or narrower.
#pragma once

#include <QStringList>
#include <functional>

class QAbstractItemView;
class QHeaderView;

namespace ui_qt {

// The width one column needs for its header's text.
int header_text_width(const QHeaderView& header, int column);

// Sets every column of `header`: asked(column) is the width in pixels the form asks for (0:
// hidden, negative: none asked).
void fit_columns(QAbstractItemView& view, QHeaderView& header,
                 const std::function<int(int)>& asked);

// Whether the columns are to be fitted again: when their headers or asked widths changed, or the
// first rows came in. Between those the widths the user dragged the columns to stay.
class ColumnFit {
 public:
  bool needed(const QStringList& columns, bool has_rows);

 private:
  QStringList columns_;
  bool had_rows_ = false;
  bool done_ = false;
};

}  // namespace ui_qt
