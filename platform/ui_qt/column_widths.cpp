/*
 * Sizes header sections in two stages. fit_columns hides the columns asked at 0 and gives the
 * others a width that fits header and content; ColumnShares::share then takes those sizes as
 * minimums and spreads the header's width in proportion to the asked widths. It repeats this at
 * each header resize until the user drags an edge, and the next share call starts it again.
 */
#include "platform/ui_qt/column_widths.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QStyle>
#include <algorithm>

namespace ui_qt {
namespace {

constexpr int kDefaultWidth = 90;
constexpr int kNarrowest = 24;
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

void fit_columns(QAbstractItemView& view, QHeaderView& header, const std::function<int(int)>& asked,
                 FitOptions options) {
  for (int c = 0; c < header.count(); ++c) {
    const int wanted = asked(c);
    if (wanted == 0) {
      header.setSectionHidden(c, true);
      continue;
    }
    header.setSectionHidden(c, false);
    const int content = std::min(kWidestContent, view.sizeHintForColumn(c));
    // Asked 120 with a header of 70 and content of 400 gives 320, the content limit; a negative
    // width falls back to 90.
    const int base = options.asked_are_shares ? kNarrowest : wanted > 0 ? wanted : kDefaultWidth;
    const int width = std::max({base, header_text_width(header, c), content});
    header.resizeSection(c, width);
  }
  view.updateGeometry();  // the view's size hint follows its columns
}

bool ColumnFit::needed(const QStringList& columns, bool has_rows) {
  // had_rows_ follows the latest call, so a list that was emptied and filled again is fitted
  // again.
  const bool again = !done_ || columns != columns_ || (has_rows && !had_rows_);
  done_ = true;
  columns_ = columns;
  had_rows_ = has_rows;
  return again;
}

ColumnShares::ColumnShares(QHeaderView& header) : QObject(&header), header_(header) {
  header.setStretchLastSection(false);  // the shares fill the width
  header.installEventFilter(this);
  connect(&header, &QHeaderView::sectionResized, this, [this] {
    // applying_ keeps the resizes made by apply from counting as a drag.
    if (!applying_ && QApplication::mouseButtons() != Qt::NoButton) dragged_ = true;
  });
}

void ColumnShares::share(const std::function<int(int)>& asked) {
  asked_.assign(header_.count(), 0);
  least_.assign(header_.count(), 0);
  for (int c = 0; c < header_.count(); ++c) {
    if (header_.isSectionHidden(c)) continue;
    // At least 1, because apply reads 0 as a hidden column; a column with no asked width thus gets
    // one share.
    asked_[c] = std::max(1, asked(c));
    least_[c] = header_.sectionSize(c);
  }
  dragged_ = false;
  apply();
}

bool ColumnShares::eventFilter(QObject* watched, QEvent* event) {
  // Returning false lets the header handle the resize too.
  if (watched == &header_ && event->type() == QEvent::Resize) apply();
  return false;
}

void ColumnShares::apply() {
  // A differing count means the columns changed since share, so the stored values no longer match
  // the sections.
  if (dragged_ || asked_.empty() || static_cast<int>(asked_.size()) != header_.count()) return;
  // The header's own width: its viewport follows it only after the resize event.
  const int room = header_.width();
  // Columns whose share is below their least keep the least; the rest share what is left.
  std::vector<bool> at_least(asked_.size(), false);
  // Each pass may fix more columns, which shrinks the rest, so it repeats until none changes. Room
  // 400, shares 75 and 25, minimums 100 and 150: the second would get 100, so it keeps 150, and
  // the first gets 250.
  for (bool changed = true; changed;) {
    changed = false;
    int left = room;
    long shares = 0;
    for (size_t c = 0; c < asked_.size(); ++c) {
      if (at_least[c])
        left -= least_[c];
      else
        shares += asked_[c];
    }
    for (size_t c = 0; c < asked_.size() && shares > 0; ++c) {
      if (at_least[c] || asked_[c] == 0) continue;
      if (static_cast<long>(left) * asked_[c] / shares < least_[c]) {
        at_least[c] = true;
        changed = true;
      }
    }
  }
  int left = room;
  long shares = 0;
  // The last visible column: three equal shares of 100 become 33, 33 and 34.
  int last = -1;
  for (size_t c = 0; c < asked_.size(); ++c) {
    if (asked_[c] == 0) continue;
    if (at_least[c])
      left -= least_[c];
    else
      shares += asked_[c];
    last = static_cast<int>(c);
  }
  applying_ = true;
  int used = 0;
  for (size_t c = 0; c < asked_.size(); ++c) {
    if (asked_[c] == 0) continue;
    // When every column keeps its minimum, the total may exceed the room.
    int width = at_least[c] || shares == 0
                    ? least_[c]
                    : static_cast<int>(static_cast<long>(std::max(0, left)) * asked_[c] / shares);
    // The last column takes what rounding left over.
    if (static_cast<int>(c) == last) width = std::max(width, room - used);
    header_.resizeSection(static_cast<int>(c), width);
    used += width;
  }
  applying_ = false;
}

}  // namespace ui_qt
