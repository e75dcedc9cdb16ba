// The need list (the last run or a saved list) and the requirement breakdown grids.
#include <exception>

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/session_context.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "purchasing/screens/replenishment/frmNecessidade_Reposicao.h"

namespace purchasing::replenishment {

namespace {

// Fills the need list and both breakdown grids from queries. Each load follows the same order:
// bind rebuilds columns and records, apply_looks sets the columns, the cells are formatted, and
// only then come the layout, any totals and the populate. Selecting a need row leads from
// selected_product to Carregar_MRP_1, which serves either breakdown grid and adapts to the one it
// is given. The numbers used for cells are query field positions, so queries, column tables and
// constants must change together.
constexpr const char* kQuantityFormat = "#,##0.000";
constexpr const char* kBreakdownFormat = "#,###,##0.00##";

// Columns are deleted along with the records, so looks, check boxes and formatting have to be
// applied again after each call. Fields are copied in query order, which makes a field's position
// its column number.
void bind(ui::ReportControl& grid, db::Recordset& rs) {
  grid.Records().DeleteAll();
  grid.FooterRecords().DeleteAll();
  grid.Columns().DeleteAll();
  const int count = rs.field_count();
  for (int i = 0; i < count; ++i) grid.Columns().Add(i, rs.Fields(i).Name(), 8);
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ReportRecord& record = grid.Records().Add();
    for (int i = 0; i < count; ++i) record.AddItem(rs.Fields(i).Value());
  }
}

// Changes only the caption; the value stays, and the generators read the unrounded quantity from
// it. Null or empty shows as blank rather than as zero.
void format_cell(ui::ReportRecordItem& item, const char* format) {
  if (item.Value().is_null() || item.Value().is_empty()) {
    item.SetCaption("");
    return;
  }
  item.SetCaption(vb::Format(item.Value(), format));
}

// An entry applies to the column at its own position in the table, so inserting a field into a
// query means inserting an entry at the same place. A width of 0 leaves the column's width as it
// is.
struct ColumnLook {
  int alignment;  // -1: the grid's
  int width;
  bool shown;
};

// The need list's columns: alignment, share of the width and whether shown at first.
constexpr ColumnLook kNeedColumns[] = {{ui::vbCenter, 2, true},
                                       {-1, 0, false},
                                       {ui::vbLeftJustify, 9, true},
                                       {ui::vbLeftJustify, 16, true},
                                       {ui::vbCenter, 3, true},
                                       {ui::vbRightJustify, 7, true},
                                       {ui::vbRightJustify, 7, true},
                                       {ui::vbRightJustify, 7, true},
                                       {ui::vbRightJustify, 7, true},
                                       {ui::vbRightJustify, 7, true},
                                       {ui::vbRightJustify, 7, true},
                                       {ui::vbRightJustify, 7, true},
                                       {ui::vbRightJustify, 7, true},
                                       {ui::vbRightJustify, 7, true},
                                       {ui::vbRightJustify, 7, true},
                                       {ui::vbLeftJustify, 10, false},
                                       {ui::vbLeftJustify, 10, false},
                                       {ui::vbLeftJustify, 8, false},
                                       {ui::vbLeftJustify, 8, false},
                                       {ui::vbLeftJustify, 8, false},
                                       {ui::vbLeftJustify, 8, false},
                                       {ui::vbCenter, 8, false},
                                       {ui::vbCenter, 8, false},
                                       {ui::vbCenter, 8, false},
                                       {ui::vbCenter, 8, false},
                                       {ui::vbCenter, 8, false},
                                       {ui::vbCenter, 8, false},
                                       {ui::vbLeftJustify, 8, false},
                                       {ui::vbCenter, 6, false},
                                       {ui::vbCenter, 6, false},
                                       {-1, 0, false},
                                       {ui::vbLeftJustify, 10, false},
                                       {-1, 10, false},
                                       {-1, 10, false}};

// Has 17 entries, for columns 0 to 16. Later columns, such as the product key in 18, get no look
// and are hidden by apply_looks.
constexpr ColumnLook kBreakdownColumns[] = {{ui::vbCenter, 3, true},
                                            {-1, 9, true},
                                            {-1, 16, true},
                                            {ui::vbRightJustify, 8, true},
                                            {ui::vbCenter, 6, true},
                                            {ui::vbCenter, 8, true},
                                            {ui::vbCenter, 8, true},
                                            {ui::vbCenter, 8, true},
                                            {ui::vbRightJustify, 7, true},
                                            {ui::vbRightJustify, 7, true},
                                            {ui::vbRightJustify, 7, true},
                                            {ui::vbRightJustify, 7, true},
                                            {ui::vbRightJustify, 7, true},
                                            {ui::vbCenter, 8, false},
                                            {ui::vbRightJustify, 8, false},
                                            {ui::vbRightJustify, 8, false},
                                            {ui::vbRightJustify, 8, false}};

// Taking the array by reference lets the compiler supply its length, so a table can grow without a
// separate count to maintain.
template <std::size_t N>
void apply_looks(ui::ReportControl& grid, const ColumnLook (&looks)[N]) {
  for (int i = 0; i < grid.Columns().Count(); ++i) {
    ui::ReportColumn& c = grid.Columns().Column(i);
    // Columns beyond the table are kept out of the field chooser too, so the user cannot bring
    // them up. Their values remain readable: with 17 looks, column 18 is hidden, yet the
    // generators still take the product from it.
    if (i >= static_cast<int>(N)) {
      c.SetVisible(false);
      c.SetShowInFieldChooser(false);
      continue;
    }
    const ColumnLook& look = looks[i];
    if (look.alignment >= 0) {
      c.SetAlignment(look.alignment);
      c.SetHeaderAlignment(look.alignment);
    }
    if (look.width > 0) c.SetWidth(look.width);
    c.SetVisible(look.shown);
  }
}

}  // namespace

void frmNecessidade_Reposicao::set_needs_columns() {
  apply_looks(rptNecessidade, kNeedColumns);
  // The product key and the alert text are needed by the code but not as columns: the key
  // identifies the row, and the alert appears as preview text. The count test covers a result with
  // fewer columns.
  for (int hidden : {kProduct, kAlert}) {
    if (hidden >= rptNecessidade.Columns().Count()) continue;
    rptNecessidade.Columns().Column(hidden).SetVisible(false);
    rptNecessidade.Columns().Column(hidden).SetShowInFieldChooser(false);
  }
  if (rptNecessidade.Columns().Count() > kCode)
    rptNecessidade.Columns().Column(kCode).SetTreeColumn(chkEmpenho_Indireto.Value() ==
                                                         ui::vbChecked);
  rptNecessidade.SetIcons(&imgColumn);
}

// Adds one child row for each record the query returns for this product. A child must have as many
// items as its parent, so that every column finds its cell.
void frmNecessidade_Reposicao::add_children(ui::ReportRecord& record) {
  db::Recordset rs = screen::indirect_children(Session().Connection(),
                                               record.Item(kProduct).Value().text_or_empty());
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ReportRecord& child = record.Childs().Add();
    child.AddItem(std::string());
    // Fields 0 to 3 fill items 1 to 4, after the blank mark cell, so a child also has its product
    // key in kProduct and can be used by the product commands.
    for (int i = 0; i < 4; ++i) child.AddItem(vb::Trim(rs.Fields(i).Value().text_or_empty()));
    // Quantities do not apply to a child and show a dash, except in column 7, which is replaced
    // just below.
    for (int c = kFirstQuantity; c <= kNeed; ++c) {
      ui::ReportRecordItem& cell = child.AddItem(std::string("-"));
      cell.SetAlignment(ui::vbRightJustify);
    }
    // Field 4 of the query is the only quantity a child has; its value is set before formatting,
    // because the caption is made from it.
    ui::ReportRecordItem& indirect = child.Item(7);
    indirect.SetValue(rs.Fields(4).Value());
    format_cell(indirect, kQuantityFormat);
    // Pads up to the parent's length. With 34 items in the parent, the child has 1 + 4 + 10 so
    // far, and 19 blanks complete it.
    for (int c = kNeed + 1; c < record.ItemCount(); ++c) child.AddItem(std::string());
  }
}

// Reloads the need list from the current run with the filters, or from the chosen snapshot without
// them. An error is handled here and does not reach the caller.
void frmNecessidade_Reposicao::cmdRefreshGrid_Click() {
  ui::BusyPointer busy;
  Marn_Generic::BeginWork("Carregando registros...");
  // Deleting and adding records can change the selection; the flag stops the handler from querying
  // a breakdown meanwhile.
  loading_ = true;
  try {
    // The breakdown belongs to a row that is about to disappear, so it is emptied first.
    rptNecessidade_Detalhe.Records().DeleteAll();
    rptNecessidade_Detalhe.Populate();
    db::Connection& conn = Session().Connection();
    const std::string list = list_key();
    db::Recordset rs =
        list.empty() ? screen::current_needs(conn, MakeWhere()) : screen::saved_list(conn, list);
    bind(rptNecessidade, rs);
    set_needs_columns();
    const bool children = chkEmpenho_Indireto.Value() == ui::vbChecked;
    const int count = rptNecessidade.Records().Count();
    for (int r = 0; r < count; ++r) {
      ui::ReportRecord& record = rptNecessidade.Records().Record(r);
      // The alert is tested for because the result may be shorter, but the quantities below are
      // not: both queries must return at least 15 fields.
      if (record.ItemCount() > kAlert)
        record.SetPreviewText(vb::Trim(record.Item(kAlert).Value().text_or_empty()));
      record.Item(kMark).SetHasCheckbox(true);
      for (int c = kFirstQuantity; c <= kNeed; ++c) format_cell(record.Item(c), kQuantityFormat);
      // Runs one query for each listed product, so the cost of this option grows with the length
      // of the list.
      if (children) add_children(record);
    }
    loading_ = false;
    // The user's layout is applied to the rows just built, and the grid populated once.
    Cls_CodeJock().Load_Layout(*this, rptNecessidade);
    if (cmdMaisFiltros.Caption() == "<< &Mais Filtros") cmdMaisFiltros_Click();
    show_count(count);
    Atualizar_Comandos();
  } catch (const std::exception&) {
    // Cleared here as well, since a failure can come before the normal reset.
    loading_ = false;
    Marn_Generic::EndWork();
    Marn_Generic::HandleError(true, false, "frmNecessidade_Reposicao.cmdRefreshGrid_Click");
    return;
  }
  Marn_Generic::EndWork();
}

// Loads the requirements of one product, or those for whatever the given key selects, with the
// current filters. Which grid is passed decides the rest: the detail grid loses its mark column,
// while the other gets check boxes and the user's layout.
void frmNecessidade_Reposicao::Carregar_MRP_1(ui::ReportControl& grid, const std::string& product) {
  Marn_Generic::BeginWork("Carregando registros...");
  try {
    db::Recordset rs = screen::breakdown(Session().Connection(), product, MakeWhere());
    bind(grid, rs);
    apply_looks(grid, kBreakdownColumns);
    // Compared by address, so only the form's own detail grid counts as detail.
    const bool detail = &grid == &rptNecessidade_Detalhe;
    // These four start hidden, but the user may add them from the field chooser.
    for (int c = 13; c <= 16 && c < grid.Columns().Count(); ++c)
      grid.Columns().Column(c).SetShowInFieldChooser(true);
    // Must follow apply_looks, which would show column 0 again according to the table.
    if (detail && grid.Columns().Count() > 0) {
      grid.Columns().Column(0).SetVisible(false);
      grid.Columns().Column(0).SetShowInFieldChooser(false);
    }
    for (int r = 0; r < grid.Records().Count(); ++r) {
      ui::ReportRecord& record = grid.Records().Record(r);
      if (!detail) record.Item(0).SetHasCheckbox(true);
      // The same six columns are totalled further down. Items up to 13 are read here without a
      // count test, so the query must return at least 14 fields.
      for (int c : {3, 8, 9, 10, 11, 12}) format_cell(record.Item(c), kBreakdownFormat);
      for (int c : {5, 13}) format_cell(record.Item(c), "dd/MM/yyyy");
      // Indirect requirements are set in bold across the whole row to stand out from direct ones;
      // the comparison ignores case.
      if (vb::UCase(record.Item(4).Value().text_or_empty()) == "INDIRETO")
        for (int c = 0; c < record.ItemCount(); ++c) record.Item(c).SetBold(true);
    }
    // Comes after the table's looks, so the user's own layout has the last word.
    if (!detail) Cls_CodeJock().Load_Layout(*this, grid);
    Cls_CodeJock totals;
    for (short c : {3, 10, 9, 8, 11, 12}) totals.AddSubtotal(c, kBreakdownFormat);
    totals.DoSubtotal(grid);
    // Populated once, after the totals have been added, so rows and totals appear together.
    grid.Populate();
  } catch (const std::exception&) {
    Marn_Generic::EndWork();
    Marn_Generic::HandleError(true, false, "frmNecessidade_Reposicao.Carregar_MRP_1");
    return;
  }
  Marn_Generic::EndWork();
}

// Empty when nothing is selected or the row is a group heading. Only the first of several selected
// rows counts.
std::string frmNecessidade_Reposicao::selected_product() {
  ui::ReportRow* row =
      rptNecessidade.SelectedRows().Count() > 0 ? &rptNecessidade.SelectedRows().Row(0) : nullptr;
  if (row == nullptr || row->GroupRow() || row->Record() == nullptr) return {};
  return vb::Trim(row->Record()->Item(kProduct).Value().text_or_empty());
}

void frmNecessidade_Reposicao::rptNecessidade_SelectionChanged() {
  if (loading_) return;
  std::string key = selected_product();
  ui::ReportRow* row =
      rptNecessidade.SelectedRows().Count() > 0 ? &rptNecessidade.SelectedRows().Row(0) : nullptr;
  // In these cases a key that stands for no product is used, and the breakdown is still reloaded,
  // so the previous product's rows do not stay beside a row they do not belong to. This covers
  // child rows and saved lists, whose figures are not those of the current run.
  if (key.empty() || cboListagem.ListIndex() != 0 || (row && row->ParentRow() != nullptr))
    key = "####";
  // A hidden detail grid is not loaded, which saves the query; the commands are updated in either
  // case, as they depend on the selected row.
  if (rptNecessidade_Detalhe.Visible()) Carregar_MRP_1(rptNecessidade_Detalhe, key);
  Atualizar_Comandos();
}

}  // namespace purchasing::replenishment
