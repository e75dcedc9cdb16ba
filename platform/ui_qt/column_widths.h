// The widths the columns of a list, report or grid are shown at: what the form asks for, but
// never so narrow that the header's text or the content (up to a limit) is cut off. A column
// the form gives no width (0) holds a key the user is not meant to see and stays hidden. The
// user may still drag the columns wider or narrower.
#pragma once

#include <QHeaderView>
#include <QObject>
#include <QScrollBar>
#include <QStringList>
#include <QTableView>
#include <algorithm>
#include <functional>
#include <type_traits>
#include <vector>

class QAbstractItemView;

namespace ui_qt {

// The width one column needs for its header's text.
int header_text_width(const QHeaderView& header, int column);

// Sets every column of `header`: asked(column) is the width in pixels the form asks for (0:
// hidden, negative: none asked). With `asked_are_shares` the asked widths are only shares of
// the width (ColumnShares) and each column starts at what its header and content need.
struct FitOptions {
  bool asked_are_shares = false;
};
void fit_columns(QAbstractItemView& view, QHeaderView& header, const std::function<int(int)>& asked,
                 FitOptions options = {});

// A list or grid that asks for the width of its columns (up to a limit) instead of the toolkit's
// fixed size, so that its window opens wide enough to show them.
template <class View>
class ColumnsWideView : public View {
 public:
  using View::View;
  QSize sizeHint() const override {
    QSize hint = View::sizeHint();
    const QHeaderView* header = columns_header();
    // A grid that draws its header as fixed rows (flex grids) hides the view's header; its
    // columns still have their widths.
    if (header == nullptr || (header->isHidden() && !std::is_base_of_v<QTableView, View>))
      return hint;
    int width = 2 * this->frameWidth() + this->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < header->count(); ++c) {
      if (!header->isSectionHidden(c)) width += header->sectionSize(c);
    }
    if constexpr (std::is_base_of_v<QTableView, View>) {
      if (!this->verticalHeader()->isHidden()) width += this->verticalHeader()->sizeHint().width();
    }
    hint.setWidth(std::clamp(width, hint.width(), kWidestView));
    return hint;
  }

 private:
  static constexpr int kWidestView = 900;
  const QHeaderView* columns_header() const {
    if constexpr (std::is_base_of_v<QTableView, View>) {
      return this->horizontalHeader();
    } else {
      return this->header();
    }
  }
};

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

// The report grid's columns share the grid's width in proportion to the widths the form asked
// for (75 and 25: three quarters and a quarter), each never narrower than fit_columns made it.
// Once the user drags a column edge, the widths are the user's.
class ColumnShares : public QObject {
 public:
  explicit ColumnShares(QHeaderView& header);
  // After fit_columns: asked(section) as given to it; the sections' sizes now are the least.
  void share(const std::function<int(int)>& asked);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void apply();

  QHeaderView& header_;
  std::vector<int> asked_;
  std::vector<int> least_;
  bool applying_ = false;
  bool dragged_ = false;
};

}  // namespace ui_qt
