/*
 * Fills sort and series lists, prepares an editor for a grid cell, finds rows by value and writes
 * a flex grid to a CSV file. The two report look-ups share one scan. The export shows its progress
 * in the main window when one is registered, and writes to a side file that takes the final name
 * only after a good write.
 */
#include "core/screens/forms/mod_general_trevandolio_forms.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/data/marn_generic_data.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/desktop.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/list_view.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/report_control.h"
#include "platform/ui/text_box.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"

namespace mod_General_Trevandolio {

void FillSortCombo(ui::ComboBox& combo, const std::vector<vb::Variant>& entries) {
  combo.Clear();
  combo.AddItem("<ORDENAÇÃO PADRÃO>");
  if (!entries.empty() && !vb::CStr(entries.front()).empty()) {
    // Only whole triples are read: 7 entries give two items, and the seventh is ignored.
    for (size_t i = 0; i + 2 < entries.size(); i += 3) {
      // The sort expression travels inside the item text, so code that reads the selected item has
      // to split it off after the blanks.
      combo.AddItem(vb::CStr(entries[i]) + vb::Space(200) + vb::CStr(entries[i + 1]));
      combo.SetItemData(combo.NewIndex(), vb::CLng(entries[i + 2]));
    }
  }
  combo.SetListIndex(0);
}

void FillSeriesList(ui::ListView& list) {
  list.SetView(ui::lvwReport);
  list.SetCheckboxes(true);
  list.ClearItems();
  list.ClearColumns();
  list.AddColumn(-1, {}, {}, 3000);
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      "SELECT * FROM Fiscal_Series WHERE seri_inativo = 0 ORDER BY seri_pkey");
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ListItem& item =
        list.AddItem(-1, {}, vb::Trim(rs.Fields("seri_name").Value().text_or_empty()));
    // The Tag holds the series key as text, not as a number.
    item.SetTag(vb::Variant(rs.Fields("seri_pkey").Value().text_or_empty()));
    const db::Value is_default = rs.Fields("seri_default").Value();
    // A null default flag leaves the series unticked.
    item.SetChecked(!is_default.is_null() && vb::CBool(is_default));
  }
}

void FillSeriesCombo(ui::ListView& list) { FillSeriesList(list); }

void ShowGridCellEditor(ui::FlexGrid& grid, ui::Control& editor, int column, std::string_view keys,
                        bool select_all) {
  grid.SetCol(column);
  const ui::FlexCell& cell = grid.cell(grid.Row(), column);
  editor.SetBackColor(cell.back_color == ui::kDefaultColor
                          ? static_cast<ui::Color>(Session().HighlightColor)
                          : cell.back_color);
  editor.SetForeColor(cell.fore_color == ui::kDefaultColor ? ui::vbBlack : cell.fore_color);
  editor.SetTag(std::to_string(column));
  editor.SetVisible(true);
  try {
    // An editor that refuses the focus is still filled below.
    editor.SetFocus();
  } catch (const std::exception&) {
  }
  // These keys open the editor on the existing text; a blank is therefore not typed into it.
  const bool takes_cell = keys.empty() || keys == " " || keys == "\r" || keys == "\x1b";
  if (auto* box = dynamic_cast<ui::TextBox*>(&editor)) {
    if (takes_cell) {
      box->SetText(cell.text);
      const int length = static_cast<int>(vb::Len(cell.text));
      // For "abc" the caret goes to 3; with select_all it goes to 0 and the selection covers 3
      // characters.
      box->SetSelStart(select_all ? 0 : length);
      if (select_all) box->SetSelLength(length);
    } else {
      box->SetText({});
      // The key goes through the box's typing path after it is emptied, rather than being set as
      // text.
      box->user_type(keys);
    }
  } else if (auto* masked = dynamic_cast<ui::MaskedEdit*>(&editor)) {
    // A masked editor takes either the cell text or the key through its mask; select_all has no
    // effect here.
    Voq_Proc::SetMaskText(*masked, takes_cell ? std::string_view(cell.text) : keys);
  }
}

void SetControlsFont(ui::Form& form, std::string_view font_name) {
  for (ui::Control* control : form.Controls()) {
    // Other kinds of control keep their font.
    if (control->kind() == ui::ControlKind::NumericEdit)
      control->SetFontName(std::string(font_name));
  }
}

int GetListViewItemIndex(ui::ListView& list, std::string_view text, int column) {
  for (int i = 1; i <= list.ItemCount(); ++i) {
    if (list.Item(i).column_text(column) == text) return i;
  }
  // Items count from 1, so 0 cannot be mistaken for a match.
  return 0;
}

bool FindReportRow(const ui::ReportControl& grid, int& position, const vb::Variant& value,
                   int column) {
  // position is overwritten even when nothing matches, and then holds -1.
  position = GetReportRowIndex(grid, value, column);
  return position != -1;
}

int GetReportRowIndex(const ui::ReportControl& grid, const vb::Variant& value, int column) {
  const ui::ReportRows& rows = grid.Rows();
  for (int i = 0; i < rows.Count(); ++i) {
    const ui::ReportRecord* record = rows.Row(i).Record();
    // A row without a record is skipped but still counts, so the result is a position among all
    // rows of the grid.
    if (!record) continue;
    const ui::ReportRecordItem* item = record->find_item(column);
    if (item && item->Value().equal(value)) return i;
  }
  return -1;
}

namespace {

std::string csv_cell(const std::string& text) {
  // Cells without a special character go out unchanged. A cell holding a"b is written as "a""b",
  // with the inner quote doubled.
  if (text.find_first_of(";\"\r\n") == std::string::npos) return text;
  return "\"" + vb::Replace(text, "\"", "\"\"") + "\"";
}

}  // namespace

bool ExportGridToCSV(ui::FlexGrid& grid, const std::string& path) {
  if (grid.Rows() <= grid.FixedRows() || grid.Cols() == 0) {
    ui::MsgBox("Não há registros a serem exportados.", ui::vbInformation, Voq_Proc::kMessageTitle);
    return false;
  }
  std::string target = path;
  // The ending is compared in lower case, so "x.CSV" keeps its name while "x.txt" becomes
  // "x.txt.csv".
  if (vb::LCase(vb::Right(target, 4)) != ".csv") target += ".csv";
  core::MainWindowServices* main = core::main_window();
  ui::ProgressBar* bar = main ? main->progress_bar() : nullptr;
  if (main) main->set_status_text(1, "Gerando arquivo tipo csv...");
  if (bar) {
    bar->SetMin(0);
    // The maximum is the row count and each row sets r + 1, so the bar is full after the last row.
    bar->SetMax(grid.Rows());
    bar->SetValue(0);
  }
  // The side file sits next to the target, so the rename stays within one folder and an existing
  // target is untouched while rows are being written.
  const std::string partial = target + ".part";
  bool written = false;
  {
    // The enclosing block closes the stream before the rename that follows it.
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    // Testing the stream on each pass stops the loop at the first row after a failed write.
    for (int r = 0; out && r < grid.Rows(); ++r) {
      for (int c = 0; c < grid.Cols(); ++c) {
        if (c > 0) out << ';';
        out << csv_cell(grid.TextMatrix(r, c));
      }
      out << "\r\n";
      if (bar) bar->SetValue(r + 1);
    }
    out.flush();
    // Read after the flush, so an error that shows only when the buffer is written out counts too.
    written = static_cast<bool>(out);
  }
  std::error_code ec;
  if (written) std::filesystem::rename(partial, target, ec);
  if (!written || ec) {
    std::filesystem::remove(partial, ec);
    ui::MsgBox("Não foi possível gravar o arquivo:\r\n" + target, ui::vbCritical,
               Voq_Proc::kMessageTitle);
  }
  // The bar and the status text are reset after success and failure alike.
  if (bar) bar->SetValue(0);
  if (main) main->set_status_text(1, "");
  return written && !std::filesystem::exists(partial, ec) && std::filesystem::exists(target, ec);
}

}  // namespace mod_General_Trevandolio
