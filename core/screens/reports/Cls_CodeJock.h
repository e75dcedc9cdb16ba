// Cls_CodeJock: services the report grids need beyond the control itself: footer totals and
// group subtotals, expanding and collapsing every group, per-user layouts, CSV export under the
// user's export right, and row operations (ticking a column, merging equal cells, moving a
// row, copying the text, colouring editable columns). An instance serves one use and keeps no
// grid between calls; every member receives the grid it works on. The cells are addressed by
// item index: the grids hold one item per column, as the row builder fills them.
//
// Numbers are read from a cell's value (never its caption) the way the forms read a shown
// amount back: the value's text through Marn_Generic::SqlNumber, then as a decimal. Totals are
// kept exact in vb::Currency (four decimals, each addend rounded there half to even), so money
// adds up to the cent.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vb/currency.h"

namespace ui {
class Form;
class ReportControl;
class ReportRecordItem;
class ReportRows;
}  // namespace ui

// One footer total: the column (item index), the display format of the total (empty: the
// total is the cell's value and no caption is set) and a fixed text shown instead (empty: the
// total is computed).
class Cls_CodeJock_Rpt_SubTotal {
 public:
  short Coluna() const { return coluna_; }
  void SetColuna(short coluna) { coluna_ = coluna; }
  const std::string& Formato() const { return formato_; }
  void SetFormato(std::string formato) { formato_ = std::move(formato); }
  const std::string& CustomValue() const { return custom_value_; }
  void SetCustomValue(std::string value) { custom_value_ = std::move(value); }
  // A total the caller summed while it filled the rows: the rows are not read again.
  const std::optional<vb::Currency>& KnownSum() const { return known_sum_; }
  void SetKnownSum(vb::Currency sum) { known_sum_ = sum; }

 private:
  short coluna_ = 0;
  std::string formato_;
  std::string custom_value_;
  std::optional<vb::Currency> known_sum_;
};

// One column offered for group subtotals.
struct Cls_CodeJock_Grp_SubTotal {
  std::string ColumnName;  // the column's caption when it was offered
  short ColumnIndex = 0;
  std::string SubTotal_Format;
  long SubTotal_Type = 1;  // 1: the sum ("SOMA"), the only kind
};

class Cls_CodeJock {
 public:
  // --- Subtotals -------------------------------------------------------------------------
  // Offers a column for group subtotals; nothing when the grid has no column of that index.
  void AddGroupSubTotal(ui::ReportControl& objReport, short iColuna, std::string_view sFormato,
                        long eSubType = 1);
  // Registers a footer total; the first one registered for a column is the one used.
  void AddSubtotal(short iColuna, std::string_view sFormato = {},
                   std::string_view sCustomValue = {});
  // Registers a footer total already summed, as cell_number reads each of the column's rows;
  // a grid filled in one pass sums while it fills instead of reading every row again.
  void AddSubtotalOf(short iColuna, vb::Currency sum, std::string_view sFormato = {});
  // Writes one footer row with the registered totals (bold) and empties the list; with nothing
  // registered the grid and its footer are left as they are.
  void DoSubtotal(ui::ReportControl& objReport);
  // Lets the user tick the offered columns in frmCodeJock_SubTotal and writes their sums into
  // the group captions; a grid without groups gets a notice instead.
  void DoGroupSubtotal(ui::ReportControl& objReport);
  // Appends " | SOMA <name>: <sum>" to the caption of every group, each group summing its own
  // rows (nested groups included); groups are left expanded.
  void Set_ReportGroup_SubTotal(ui::ReportControl& objReport, short iIndex_Column_To_Totalize,
                                std::string_view sFormat, std::string_view sColumnName);
  // Removes the subtotal texts: a cell whose caption holds "|" shows its value again.
  void Clear_ReportGroup_SubTotal(ui::ReportControl& objReport);
  // Opens every group row at every level, then repopulates.
  void Report_ExpandGroups(ui::ReportControl& objReport);
  // Collapses every row with child rows, at every depth; a row that fails is skipped.
  void Report_CollapseGroups(const ui::ReportRows& objRows);

  // --- Layouts (per-user settings, "VoqMarn", section form.grid.user.A.suffix) ------------
  // Saves column order, visibility, sort directions and grouping; first removes the keys of
  // the grid's layout without suffix.
  void Save_Layout(const ui::Form& objForm, ui::ReportControl& objReport,
                   std::string_view sDiferenciador = {});
  // Applies a saved layout (what is not saved, or no longer fits the grid, stays as it is),
  // repopulates and selects the first row.
  void Load_Layout(const ui::Form& objForm, ui::ReportControl& objReport,
                   std::string_view sDiferenciador = {});
  // Removes the layout's keys for the grid's current columns and grouping; never fails.
  void Delete_Layout(const ui::Form& objForm, ui::ReportControl& objReport,
                     std::string_view sDiferenciador = {});

  // --- CSV export -------------------------------------------------------------------------
  // Writes what the grid shows (visible columns; header rows, rows, footer rows; no group rows)
  // as a CSV file in UTF-8 with a byte order mark: fields in double quotes, quotes doubled,
  // separated by ";", lines ended by CR LF, so any text (separators, quotes, line breaks)
  // reads back as it was. ".csv" is appended to the path when it has no such ending. Refused
  // with a message without the user's export right (`cuse_exportacao_grid`) and with a notice
  // when the grid lists no row. True when the file was written.
  bool ExportCSV(ui::ReportControl& objReport, std::string& sFilePath);
  // Asks where to save the file on the main window's file dialog ("Indique o local para salvar
  // o arquivo...", CSV files), then exports there with the busy pointer; false when the user
  // cancelled or the export did not happen.
  bool ExportCSVAsked(ui::ReportControl& objReport);
  // Whether the session's user may export (`cuse_exportacao_grid`); without the right the
  // refusal is shown. Every export asks it before its file dialog.
  static bool MayExport();

  // --- Row operations ---------------------------------------------------------------------
  // Tick (untick) the check box of the cell of `iColumn` in every data row the grid lists;
  // every group keeps its expanded state.
  void Marcar(ui::ReportControl& objReport, short iColumn);
  void Desmarcar(ui::ReportControl& objReport, short iColumn);
  // Merges each run of two or more consecutive rows whose cells of `iColumn` have the same
  // caption (empty captions only with bMerge_Empty), in that column and in the related ones.
  void Merge_Rows(ui::ReportControl& objReport, short iColumn, bool bMerge_Empty,
                  const std::vector<int>& RelatedCol = {});
  // Exchange the values and captions of a row's cells with the row above (below) and select
  // it there; nothing at the first (last) row.
  void RPT_Line_Up(ui::ReportControl& objReport, short iRow);
  void RPT_Line_Down(ui::ReportControl& objReport, short iRow);
  // The grid's text to the clipboard: per data row each visible column's text and a tab,
  // every row (group rows as empty lines) ended by CR LF.
  void Copy_Text(ui::ReportControl& objReport);
  // Colours the cells of the editable columns (but `iColExcept`) with the session's highlight
  // colour: their text, or their background (with bOnlyIfNotBackColor, only where none is set).
  void Destacar_Colunas_Editaveis(ui::ReportControl& objReport, short iColExcept, bool bForeColor,
                                  bool bOnlyIfNotBackColor);

  // A cell's value read as a number, as the totals read it (0 for no cell).
  static vb::Currency cell_number(const ui::ReportRecordItem* cell);
  const std::vector<Cls_CodeJock_Rpt_SubTotal>& footer_list() const { return footer_; }
  const std::vector<Cls_CodeJock_Grp_SubTotal>& group_list() const { return groups_; }

 private:
  const Cls_CodeJock_Rpt_SubTotal* FindSubtotal(int column) const;
  vb::Currency SumGroupRows(const ui::ReportRows& rows, int column) const;
  int GroupColumnIndexOfCaption(ui::ReportControl& report, std::string_view caption) const;
  void AppendGroupSubtotalText(const ui::ReportRows& rows, int grouped_column, vb::Currency sum,
                               std::string_view format, std::string_view column_name) const;
  void set_ticks(ui::ReportControl& report, short column, bool ticked);
  void move_row(ui::ReportControl& report, int row, int neighbour);

  std::vector<Cls_CodeJock_Rpt_SubTotal> footer_;
  std::vector<Cls_CodeJock_Grp_SubTotal> groups_;
};
