/*
 * Fills the series and price-list combos from SQL rows and numbered settings, changes the look and
 * order of flex-grid rows, and sends a list of share lines through a registered editor. Both combo
 * fillers put the key again at the end of the entry text, behind 200 blanks. The two row moves
 * check their bounds and then share one swap helper, and the list box and combo versions of the
 * share editing share one template.
 */
#include "core/screens/forms/mod_shared_forms.h"

#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/list_box.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace mod_Shared {

using core::flag;
using core::text_of;
using core::trimmed;

void FillSeriesComboByBranch(ui::ComboBox& combo, bool with_all, std::string_view site) {
  combo.Clear();
  if (with_all) {
    combo.AddItem("<TODOS>");
    combo.SetListIndex(combo.NewIndex());
  }
  std::string sql = "SELECT * FROM Fiscal_Series WHERE seri_inativo = 0";
  std::vector<db::Value> params;
  if (!site.empty()) {
    // The condition and its value are added together, so $1 is in the text exactly when params
    // holds the branch.
    sql += " AND (seri_filial IS NULL OR seri_filial = '' OR seri_filial = $1)";
    params.emplace_back(std::string(site));
  }
  sql += " ORDER BY seri_pkey";
  db::Recordset rs = Marn_Generic::ExecuteSQL(sql, params);
  for (; !rs.EOF_(); rs.MoveNext()) {
    const std::string key = text_of(rs, "seri_pkey");
    // Only the visible part is upper-cased. Key "a1" with name "Nota" gives "A1 - NOTA", the
    // blanks and then "a1", so the key at the end keeps its stored case.
    combo.AddItem(vb::UCase(key + " - " + trimmed(rs, "seri_name")) + vb::Space(200) + key);
    if (flag(rs, "seri_default")) combo.SetListIndex(combo.NewIndex());
  }
}

void FillPriceListCombo(ui::ComboBox& combo, bool numbered, bool contract, bool include_inactive,
                        std::string_view branch) {
  combo.Clear();
  if (numbered) {
    for (int n = 1; n <= 10; ++n) {
      const std::string nn = vb::Format(vb::Variant(n), "00");
      // This setting's name takes two digits and the name setting below takes none: for n = 3 they
      // are "LISTA_PRECO_03_INATIVO" and "PRICE_3_NAME".
      if (!include_inactive && Marn_Generic::GetSetting("LISTA_PRECO_" + nn + "_INATIVO") == "1") {
        continue;
      }
      std::string name = Marn_Generic::GetSetting("PRICE_" + std::to_string(n) + "_NAME");
      if (name.empty()) name = "Lista Fixa " + nn;
      combo.AddItem(std::to_string(n) + " - #" + name + vb::Space(200) + std::to_string(n));
    }
  }
  std::string sql =
      "SELECT prolp_id, prolp_nome FROM Produto_Lista_Preco"
      " WHERE (prolp_data_vigencia_fim IS NULL OR prolp_data_vigencia_fim > GETDATE())";
  std::vector<db::Value> params;
  if (!branch.empty()) {
    sql += " AND (COALESCE(prolp_filial, '') = '' OR prolp_filial = $1)";
    params.emplace_back(std::string(branch));
  }
  sql += " ORDER BY prolp_id";
  db::Recordset rs = Marn_Generic::ExecuteSQL(sql, params);
  for (; !rs.EOF_(); rs.MoveNext()) {
    const std::string id = text_of(rs, "prolp_id");
    combo.AddItem(id + " - " + trimmed(rs, "prolp_nome") + vb::Space(200) + id);
  }
  // Unlike the entries above, this one has no blanks and no key behind its text.
  if (contract) combo.AddItem("DE CONTRATO");
  if (combo.ListCount() > 0) combo.SetListIndex(0);
}

void PaintGridRow(ui::FlexGrid& grid, int row, int first_column, ui::Color colour, bool bold,
                  int alignment) {
  for (int c = first_column; c < grid.Cols(); ++c) {
    grid.SetRow(row);
    grid.SetCol(c);
    grid.SetCellBackColor(colour);
    grid.SetCellFontBold(bold);
    if (alignment != -1) grid.SetCellAlignment(alignment);
  }
}

namespace {

// Swaps two rows cell by cell, texts and looks, with the row data.
void swap_rows(ui::FlexGrid& grid, int a, int b) {
  // The earlier redraw state is put back at the end, so a caller that had already turned painting
  // off keeps it off.
  const bool redraw = grid.Redraw();
  grid.SetRedraw(false);
  for (int c = 0; c < grid.Cols(); ++c) {
    // Both cells are copied before either is written; otherwise writing row a would destroy what
    // row b still has to receive.
    const ui::FlexCell first = grid.cell(a, c);
    const ui::FlexCell second = grid.cell(b, c);
    for (const auto& [row, cell] : {std::pair{a, second}, std::pair{b, first}}) {
      grid.SetTextMatrix(row, c, cell.text);
      grid.SetRow(row);
      grid.SetCol(c);
      grid.SetCellForeColor(cell.fore_color);
      grid.SetCellBackColor(cell.back_color);
      grid.SetCellAlignment(cell.alignment);
      grid.SetCellFontBold(cell.bold);
    }
  }
  const long data = grid.RowData(a);
  grid.SetRowData(a, grid.RowData(b));
  grid.SetRowData(b, data);
  grid.SetRedraw(redraw);
}

void move_row(ui::FlexGrid& grid, int row, int to) {
  // The swap leaves the last column current. A focus that throws is swallowed, because the rows
  // have already changed places by then.
  swap_rows(grid, row, to);
  grid.SetRow(to);
  grid.SetVisible(true);
  try {
    grid.SetFocus();
  } catch (const std::exception&) {
  }
}

}  // namespace

void MoveGridRowUp(ui::FlexGrid& grid, int row) {
  // With one fixed row, row 2 changes places with row 1, while row 1 stays because only the header
  // is above it.
  if (row <= grid.FixedRows() || row >= grid.Rows()) return;
  move_row(grid, row, row - 1);
}

void MoveGridRowDown(ui::FlexGrid& grid, int row) {
  if (row < grid.FixedRows() || row >= grid.Rows() - 1) return;
  move_row(grid, row, row + 1);
}

namespace {

template <class List>
void edit_account_allocation(List& list, vb::Currency total) {
  // The lines are parsed into a separate vector, and the list is not cleared until the editor has
  // returned true, so a cancelled dialog leaves the entries and the selection as they were.
  const AccountAllocationEditor& editor = account_allocation_editor();
  if (!editor) return;
  std::vector<AccountShare> shares;
  for (int i = 0; i < list.ListCount(); ++i)
    shares.push_back(parse_account_share_line(list.List(i)));
  if (!editor(shares, total)) return;
  list.Clear();
  for (const AccountShare& share : shares) list.AddItem(account_share_line(share));
  if (list.ListCount() > 0) list.SetListIndex(0);
}

}  // namespace

void EditAccountAllocation(ui::ListBox& list, vb::Currency total) {
  edit_account_allocation(list, total);
}

void EditAccountAllocation(ui::ComboBox& list, vb::Currency total) {
  edit_account_allocation(list, total);
}

}  // namespace mod_Shared
