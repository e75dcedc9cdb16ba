// ListViewBinding: the list view as a flat QTreeView (a header per column in report view) over
// a table model that reads the list's rows when they are drawn, so that a long list costs only
// what shows; or, in the large-icon view, as a QListWidget of icons with their texts below.
// Rebuilt from the model's columns and items on the next turn of the event loop after they
// change (and at once before user input on it). Clicks on an item, its check box or a column
// header go to the model.
#pragma once

#include "platform/ui_qt/column_widths.h"
#include "platform/ui_qt/item_list_binding.h"
#include "platform/ui_qt/watermark.h"

class QListWidget;
class QStackedWidget;
class QTreeView;

namespace ui_qt {

class ListRowsModel;

class ListViewBinding : public ItemListBinding {
 public:
  using ItemListBinding::ItemListBinding;
  QWidget* focus_widget() const override;

 protected:
  void create() override;
  void on_detach() override;
  bool on_press(QWidget* target, QMouseEvent* event) override;
  bool on_release(QWidget* target, QMouseEvent* event) override;
  bool on_double_click(QWidget* target, QMouseEvent* event) override;

 private:
  void fill() override;
  void fill_icons();
  void show_selection() override;
  bool icon_view() const;
  void show_page(QWidget* page);
  // The 1-based item under `pos` of `target` (a viewport), 0 when none.
  int item_at(QWidget* target, const QPoint& pos);

  QStackedWidget* stack_ = nullptr;
  QListWidget* icons_ = nullptr;
  QTreeView* list_ = nullptr;
  ListRowsModel* rows_ = nullptr;
  ColumnFit fit_;
  // Behind the rows of the report view and behind the icons; owned by their viewports.
  Watermark* list_watermark_ = nullptr;
  Watermark* icons_watermark_ = nullptr;
};

}  // namespace ui_qt
