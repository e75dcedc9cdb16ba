// mod_General_Trevandolio's form routines: the sort-order combo of report dialogs, the check
// list of fiscal series, the editor laid over a flex-grid cell, look-ups in list views and
// report grids, and a flex grid written to a CSV file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/vb/variant.h"

namespace ui {
class ComboBox;
class Control;
class FlexGrid;
class Form;
class ListView;
class ReportControl;
}  // namespace ui

namespace mod_General_Trevandolio {

// Empties the combo and adds "<ORDENAÇÃO PADRÃO>"; when the array's first element is not
// empty it is read as triples (caption, sort expression, item data), each adding the caption,
// 200 blanks and the expression with the item data. The first entry is selected.
void FillSortCombo(ui::ComboBox& combo, const std::vector<vb::Variant>& entries);

// Turns the list view into a one-column check list (report view, check boxes, one column
// 3000 wide) and adds one item per active fiscal series of every branch: the trimmed name as
// text, the key as Tag, ticked for a default series.
void FillSeriesList(ui::ListView& list);
// The same list, under the name some callers use.
void FillSeriesCombo(ui::ListView& list);

// Lays the editor over the current row's cell of the column: the column becomes current, the
// editor takes the cell's back colour (the editable-cell grey when it has none) and fore
// colour (black), keeps the column number in its Tag, is shown and focused. With no key, a
// blank, Enter or Esc the editor gets the cell's text, all selected with `select_all`, else
// the caret after it; any other key empties it and is typed into it. The form model keeps no
// cell geometry: the renderer lays the editor over the current cell.
void ShowGridCellEditor(ui::FlexGrid& grid, ui::Control& editor, int column, std::string_view keys,
                        bool select_all);

// Gives every numeric field of the form the typeface (the text part of the maker's numeric edit).
void SetControlsFont(ui::Form& form, std::string_view font_name);

// The 1-based index of the first item whose text (column 0) or sub-item of the column equals
// the text, case included; 0 when none.
int GetListViewItemIndex(ui::ListView& list, std::string_view text, int column);

// Among the rows the grid shows, from the first, the first record row whose item of the column
// equals the value; true with its position, else false with -1.
bool FindReportRow(const ui::ReportControl& grid, int& position, const vb::Variant& value,
                   int column);
// The position of that row, -1 when none.
int GetReportRowIndex(const ui::ReportControl& grid, const vb::Variant& value, int column);

// Writes the grid's rows, fixed rows included, to a ";"-separated file (".csv" appended when
// the path does not end with it), with the main window's progress bar and the status text
// "Gerando arquivo tipo csv..."; a cell holding ";", a quote or a line break is quoted. The
// file appears whole or not at all. True when written; "Não há registros a serem
// exportados." when the grid has no data rows or no columns.
bool ExportGridToCSV(ui::FlexGrid& grid, const std::string& path);

}  // namespace mod_General_Trevandolio
