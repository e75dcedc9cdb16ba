// ReportControl: the report grid most forms use. Columns, records (with child records), header
// and footer records hold the data; Populate builds the rows shown from them: records hidden
// are left out, the rest sorted by the group order then the sort order and put under group
// rows per grouping level. Selection, in-place editing (RequestEdit, ValueChanging with cancel
// and a changeable new value, ValueChanged), check boxes, in-cell buttons, double clicks and the
// colours of a row before it is drawn (BeforeDrawRow) come through events.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/report_column.h"
#include "platform/ui/report_record.h"
#include "platform/ui/report_row.h"

namespace ui {

class FieldChooser;
class ImageList;

// What BeforeDrawRow may change for one cell of a row.
struct ReportRowMetrics {
  Color ForeColor = kDefaultColor;
  Color BackColor = kDefaultColor;
  bool FontBold = false;
  bool FontStrikeOut = false;
};

// A block of merged cells: rows row_from..row_to (positions) and columns (item indexes)
// col_from..col_to shown as one cell.
struct ReportMerge {
  int row_from;
  int row_to;
  int col_from;
  int col_to;
};

class ReportControl : public Control {
 public:
  ReportControl(Form* form, std::string name);
  ~ReportControl() override;

  ReportColumns& Columns() { return columns_; }
  ReportRecords& Records() { return records_; }
  ReportRecords& HeaderRecords() { return header_records_; }
  ReportRecords& FooterRecords() { return footer_records_; }
  ReportColumnOrder& GroupsOrder() { return groups_order_; }
  ReportColumnOrder& SortOrder() { return sort_order_; }

  // Rebuilds the rows from the records. Selected records stay selected. When the only change
  // since the last Populate is records added at the end of the top-level, header or footer
  // lists of a grid that is neither grouped nor sorted, the rows of the new records are
  // appended to the rows already built (the same rows a rebuild gives), so a grid filled row by
  // row with a Populate after each row stays linear.
  void Populate();
  const ReportRows& Rows() const;
  const ReportRows& HeaderRows() const { return header_rows_; }
  const ReportRows& FooterRows() const { return footer_rows_; }
  ReportSelectedRows& SelectedRows() { return selected_; }
  ReportRow* FocusedRow() const { return focused_; }
  void SetFocusedRow(ReportRow* row);  // selects it alone; no event, as in code
  // The row showing `record`, or null (not populated, or under a collapsed row it is still
  // found).
  ReportRow* row_of(const ReportRecord& record) const;

  bool ShowHeaderRows() const { return show_header_rows_; }
  void SetShowHeaderRows(bool show);
  bool ShowFooterRows() const { return show_footer_rows_; }
  void SetShowFooterRows(bool show);
  bool ShowGroupBox() const { return show_group_box_; }
  void SetShowGroupBox(bool show);
  // The rows the grid has room for at the least, whatever it holds (0: as many as it holds), so
  // that a window sized to its contents keeps a list of items readable.
  int MinimumRows() const { return minimum_rows_; }
  void SetMinimumRows(int rows);
  bool MultipleSelection() const { return multiple_selection_; }
  void SetMultipleSelection(bool multiple);
  bool AllowEdit() const { return allow_edit_; }
  void SetAllowEdit(bool allow);
  bool EditOnClick() const { return edit_on_click_; }
  void SetEditOnClick(bool on_click);
  bool PreviewMode() const { return preview_mode_; }
  void SetPreviewMode(bool preview);
  bool AllowColumnSort() const { return allow_column_sort_; }
  void SetAllowColumnSort(bool allow);
  // The watermark picture drawn behind the rows: its opacity (1..255, faint to solid; 0 draws
  // it solid) and where it stands (0 top left, 1 top right, 2 centred, 3 bottom left, 4 bottom
  // right).
  const std::string& Watermark() const { return watermark_; }
  void SetWatermark(std::string picture, int transparency = 0, int alignment = 0);
  int WatermarkTransparency() const { return watermark_transparency_; }
  int WatermarkAlignment() const { return watermark_alignment_; }
  int ColumnStyle() const { return column_style_; }
  void SetColumnStyle(int style);
  ui::ImageList* Icons() const { return icons_; }
  void SetIcons(ui::ImageList* icons);
  FieldChooser* field_chooser() const { return field_chooser_; }
  void SetFieldChooser(FieldChooser* chooser);
  // Merges the cells of rows row_from..row_to and item indexes col_from..col_to into one; the
  // blocks last until records of the grid are removed.
  void MergeCells(int row_from, int row_to, int col_from, int col_to);
  const std::vector<ReportMerge>& merges() const { return merges_; }
  // Repaints the rows without rebuilding them.
  void Redraw();

  // Null items and columns where the user acted on no cell.
  std::function<void()> SelectionChanged;
  std::function<void(ReportRow& NewRow, ReportColumn* NewColumn, ReportRecordItem* NewItem,
                     bool& Cancel)>
      FocusChanging;
  std::function<void(ReportRow& Row, ReportColumn& Column, ReportRecordItem& Item, bool& Cancel)>
      RequestEdit;
  std::function<void(ReportRow& Row, ReportColumn& Column, ReportRecordItem& Item,
                     vb::Variant& NewValue, bool& Cancel)>
      ValueChanging;
  std::function<void(ReportRow& Row, ReportColumn& Column, ReportRecordItem& Item)> ValueChanged;
  std::function<void(ReportRow& Row, ReportRecordItem* Item)> RowDblClick;
  std::function<void(ReportRow& Row, ReportRecordItem& Item)> ItemCheck;
  std::function<void(ReportRow& Row, ReportColumn& Column, ReportRecordItem& Item)>
      InplaceButtonDown;
  std::function<void(ReportColumn& Column)> ColumnClick;
  std::function<void(ReportRow& Row, ReportRecordItem& Item, ReportRowMetrics& Metrics)>
      BeforeDrawRow;
  std::function<void(ReportRow& Row)> RowExpanded;

  // The user clicks a row (focus, FocusChanging, selection, SelectionChanged, Click); with
  // `extend` on a multiple-selection grid the row is added to the selection. False when a
  // handler cancelled.
  bool user_select(ReportRow& row, ReportColumn* column = nullptr, bool extend = false);
  void user_double_click(ReportRow& row, ReportColumn* column = nullptr);
  // The user edits a cell in place (grid, column and item editable, else UserActionError): the
  // row is selected, RequestEdit, ValueChanging, then the value is stored (the caption follows
  // it unless ValueChanging set one) and ValueChanged. True when the value was stored.
  bool user_edit(ReportRow& row, ReportColumn& column, vb::Variant value);
  // The user ticks or unticks a cell's check box: ItemCheck.
  void user_check(ReportRow& row, ReportColumn& column, bool checked);
  void user_click_button(ReportRow& row, ReportColumn& column);
  // A click on a column header: ColumnClick, then (sortable grid and column) the rows are
  // sorted by it, the direction turning when it already was the sort column.
  void user_click_column(ReportColumn& column);
  void user_expand(ReportRow& row, bool expanded);

  // For renderers: the look of a cell as BeforeDrawRow leaves it.
  ReportRowMetrics draw_metrics(ReportRow& row, ReportRecordItem& item);

  void key_down_default(int key_code, int shift) override;  // Up and Down move the selection

 protected:
  void property_changed(Prop what) override;

 private:
  friend class ReportColumn;
  friend class ReportColumnOrder;
  friend class ReportColumns;
  friend class ReportRecord;
  friend class ReportRecordItem;
  friend class ReportRecords;
  friend class ReportRow;
  friend class ReportSelectedRows;

  void records_changed(const ReportRecords& list);
  void rows_changed();  // the shown list must be rebuilt
  void forget_records(const ReportRecords& records);
  // The next Populate rebuilds every row (a change other than records appended at the end).
  void rows_stale() {
    rows_stale_ = true;
    values_changed_ = true;
  }
  void rebuild_rows();
  void append_new_rows();
  void build_record_rows(std::vector<ReportRecord*> records, ReportRow* parent, int level,
                         std::vector<ReportRow*>& out);
  void build_plain_rows(const ReportRecords& records, int from,
                        std::vector<std::unique_ptr<ReportRow>>& owned, ReportRows& out);
  void sort_records(std::vector<ReportRecord*>& records, size_t from_level) const;
  void flatten(const std::vector<ReportRow*>& rows, std::vector<ReportRow*>& out) const;
  ReportRecordItem& item_for(ReportRow& row, ReportColumn& column, std::string_view action) const;
  void require_row(const ReportRow& row, std::string_view action) const;

  ReportColumns columns_;
  ReportRecords records_;
  ReportRecords header_records_;
  ReportRecords footer_records_;
  ReportColumnOrder groups_order_;
  ReportColumnOrder sort_order_;

  std::vector<std::unique_ptr<ReportRow>> all_rows_;  // the rows of records_ and group rows
  std::vector<std::unique_ptr<ReportRow>> header_owned_;
  std::vector<std::unique_ptr<ReportRow>> footer_owned_;
  std::vector<ReportRow*> top_rows_;
  // What the rows were last built from: the number of records of each list.
  bool rows_stale_ = true;
  bool content_changed_ = true;  // cells, records or columns changed since the last build
  // The visible top-level records in the order of the last sort, and what it sorted by.
  bool values_changed_ = true;
  std::vector<ReportRecord*> sorted_records_;
  std::vector<std::pair<const ReportColumn*, bool>> sorted_keys_;
  int built_records_ = 0;
  int built_header_ = 0;
  int built_footer_ = 0;
  mutable ReportRows shown_;
  mutable bool shown_valid_ = false;
  ReportRows header_rows_;
  ReportRows footer_rows_;
  ReportSelectedRows selected_;
  ReportRow* focused_ = nullptr;

  bool show_header_rows_ = false;
  bool show_footer_rows_ = false;
  bool show_group_box_ = false;
  int minimum_rows_ = 0;
  bool multiple_selection_ = false;
  bool allow_edit_ = false;
  bool edit_on_click_ = true;
  bool preview_mode_ = false;
  bool allow_column_sort_ = true;
  std::string watermark_;
  int watermark_transparency_ = 0;
  int watermark_alignment_ = 0;
  int column_style_ = 0;
  ui::ImageList* icons_ = nullptr;
  FieldChooser* field_chooser_ = nullptr;
  std::vector<ReportMerge> merges_;
};

}  // namespace ui
