#include "platform/ui_qt/column_widths.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QHeaderView>
#include <QStyle>
#include <algorithm>

namespace ui_qt {
namespace {

constexpr int kDefaultWidth = 90;
// Content wider than this scrolls or is cut rather than making the window wider.
constexpr int kWidestContent = 320;

}  // namespace

int header_text_width(const QHeaderView& header, int column) {
  const QAbstractItemModel* model = header.model();
  if (model == nullptr) return 0;
  const QString text = model->headerData(column, header.orientation(), Qt::DisplayRole).toString();
  if (text.isEmpty()) return 0;
  const QStyle* style = header.style();
  const int margin = style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
  int width = header.fontMetrics().horizontalAdvance(text) + 4 * margin + 4;
  if (header.isSortIndicatorShown()) {
    width += style->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, &header) + margin;
  }
  return width;
}

void fit_columns(QAbstractItemView& view, QHeaderView& header,
                 const std::function<int(int)>& asked) {
  for (int c = 0; c < header.count(); ++c) {
    const int wanted = asked(c);
    if (wanted == 0) {
      header.setSectionHidden(c, true);
      continue;
    }
    header.setSectionHidden(c, false);
    const int content = std::min(kWidestContent, view.sizeHintForColumn(c));
    const int width =
        std::max({wanted > 0 ? wanted : kDefaultWidth, header_text_width(header, c), content});
    header.resizeSection(c, width);
  }
}

bool ColumnFit::needed(const QStringList& columns, bool has_rows) {
  const bool again = !done_ || columns != columns_ || (has_rows && !had_rows_);
  done_ = true;
  columns_ = columns;
  had_rows_ = has_rows;
  return again;
}

}  // namespace ui_qt
