/*
 * Shows the saved inventory listings of a date range in an upper grid and the items of the chosen
 * listing in a lower one, where they can be filtered, edited, deleted, compared, exported and
 * printed. Results come from the inventory::saved store, are bound to the grids by field position
 * and are then captioned. Opening a listing puts its key in current_, which the actions that add,
 * delete or apportion items pass back to the store. An edited cell goes first through check_value,
 * which can refuse or replace it, and then through write_value, which stores it. The lower grid is
 * shared with the comparison of listings, so some actions first test which columns it holds.
 */
#include "stock/screens/inventory_lists/frmInventario_Salvo_Maint.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/forms/window_state.h"
#include "core/screens/grids/frmCodeJock_ColCalc.h"
#include "core/screens/grids/frmFieldChooser.h"
#include "core/screens/grids/grid_print.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/settings/user_settings.h"
#include "core/text/records_found.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "products/screens/form/frmProduct_New.h"
#include "security/rights/Cls_Security.h"
#include "shell/commands/command_registry.h"
#include "stock/inventory/saved_listing_store.h"
#include "stock/inventory_lists/inventory_text_export.h"
#include "stock/screens/inventory_lists/frmInventario_Salvo_Novo.h"

namespace stock::inventory_lists {

namespace {

namespace saved = inventory::saved;

// Shows at least two and at most four decimals, so a cost of 1.2345 keeps its digits while 1.5 is
// padded to two places.
constexpr const char* kNumber = "#,###,##0.00##";
// Colours are packed as red + green * 256 + blue * 65536, here red 191, green 219, blue 255.
constexpr ui::Color kStatusBlue = 191 + 219 * 256 + 255 * 65536;
constexpr ui::Color kEditable = 224 + 224 * 256 + 224 * 65536;
constexpr int L = ui::vbLeftJustify, R = ui::vbRightJustify, C = ui::vbCenter;

// Returns nothing, which lets the void handlers write their guards as "return warn(...)".
void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, Voq_Proc::kMessageTitle);
}
bool ask(const std::string& text) {
  return ui::MsgBox(text, ui::vbYesNo | ui::vbQuestion, Voq_Proc::kMessageTitle) == ui::vbYes;
}

// How one column looks. The width is in the units of the tables below and is multiplied by 12 in
// bind; a column with shown = false is still created, so its cells can be read by index.
struct Shape {
  int width;
  int alignment;
  bool shown;
};

// Binds the grid to the result: one column per field, captioned by its name; every cell read-only
// but those of the editable columns.
void bind(ui::ReportControl& grid, db::Recordset& rs, const std::vector<Shape>& shapes,
          const std::vector<int>& editable) {
  // The same grid takes results with different columns, so records, footer and columns of the
  // previous result all go before the new columns are added.
  grid.Records().DeleteAll();
  grid.FooterRecords().DeleteAll();
  grid.Columns().DeleteAll();
  const auto is_editable = [&](int i) {
    return std::find(editable.begin(), editable.end(), i) != editable.end();
  };
  for (int i = 0; i < rs.field_count(); ++i) {
    // A field past the end of the table still gets a column, hidden and 10 wide, so column index
    // and field position stay equal whatever the length of the table. That equality is what the
    // kList and kItem indexes rely on.
    const Shape s = i < static_cast<int>(shapes.size()) ? shapes[i] : Shape{10, L, false};
    ui::ReportColumn& c = grid.Columns().Add(i, rs.Fields(i).Name(), s.width * 12);
    c.SetAlignment(s.alignment);
    c.SetHeaderAlignment(s.alignment);
    c.SetEditable(is_editable(i));
    c.SetVisible(s.shown);
  }
  // Reads from the current position of the recordset to its end and does not call Populate; the
  // callers do so after setting check boxes and captions.
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ReportRecord& r = grid.Records().Add();
    for (int i = 0; i < rs.field_count(); ++i)
      r.AddItem(rs.Fields(i).Value()).SetEditable(is_editable(i));
  }
}

// Changes only the caption. The value keeps its full precision for later sums, so a cell showing
// two to four decimals may hold more. Null and empty cells are left without a caption.
void show_as(ui::ReportRecordItem& item, const char* format, const char* suffix = "") {
  const db::Value& v = item.Value();
  if (v.is_null() || v.is_empty()) return;
  item.SetCaption(vb::Format(vb::Variant(v.to_double()), format) + suffix);
}

// Gives an empty string both when no row is selected and when the selected row carries no record;
// the callers take the empty key as "nothing chosen".
std::string key_of_first_selected(ui::ReportControl& grid, int column) {
  if (grid.SelectedRows().Count() == 0) return "";
  const ui::ReportRecord* r = grid.SelectedRows().Row(0).Record();
  return r == nullptr ? "" : vb::Trim(r->Item(column).Value().text_or_empty());
}

}  // namespace

// Lays out the controls and wires the events. No data is read here; that waits for Form_Load, once
// the dates have been set.
frmInventario_Salvo_Maint::frmInventario_Salvo_Maint() : ui::Form("frmInventario_Salvo_Maint") {
  set_mdi_child(true);
  SetCaption("Manutenção de Listagens de Inventário / Balanço de Produtos");
  txtParcial.SetMaxLength(20);
  txtInve_Pkey.SetLocked(true);
  txtInve_Pkey.SetMaxLength(13);
  ui::Placement(grpLabel)
      .row()
      .field(optCodigoParcial)
      .field(optDescricaoParcial)
      .field(txtParcial);
  ui::Placement(GroupBox1)
      .row()
      .field(chkSaldo)
      .field("Saldo Físico Entre", txtInicial)
      .field("e", txtFinal);
  ui::Placement(*this)
      .row()
      .field(lblLabel, dtpInicio)
      .field("a", dtpFim)
      .field(cmdAtualizar_Inventarios)
      .field(Label3, txtInve_Pkey)
      .done()
      .wide(rptInventarios)
      .buttons({cmdRefreshGrid, cmdNovo, cmdExcluir, cmdComparar_Qtde})
      .buttons({cmdSped, cmdBloco_K, cmdExportar, cmdImprimir_Relatorio})
      .row()
      .field(grpLabel)
      .field(GroupBox1)
      .done()
      .buttons({cmdField, cmdMarcar, cmdDesmarcar, cmdField_Calc, cmdExportCSV, cmdRptPreview})
      .wide(rptListagem)
      .buttons({cmdNovo_Produto, cmdGridEdit, cmdRatear_Custo, cmdExcluir_Marcados, cmdDetalhes,
                cmdImprimir, cmdFechar})
      .wide(stdStatus);
  stdStatus.AddPanel().SetAutoSize(ui::sbrSpring);
  optCodigoParcial.SetValue(true);
  // A value of 1 means "any quantity": Load_Itens then sets no quantity range, and the two limits
  // stay disabled. The Click handler below keeps them in step with the box.
  chkSaldo.SetValue(1);
  txtInicial.SetEnabled(false);
  txtFinal.SetEnabled(false);
  // One listing at a time can be selected, as selected_listing reads only the first selected row.
  // Choosing several for a comparison is done with the tick boxes instead.
  rptInventarios.SetMultipleSelection(false);
  rptInventarios.SetAllowEdit(true);
  rptInventarios.SetEditOnClick(false);
  cmdAtualizar_Inventarios.Click = [this] { Load_Inventarios(); };
  cmdRefreshGrid.Click = [this] { cmdRefreshGrid_Click(); };
  cmdNovo.Click = [this] { cmdNovo_Click(); };
  cmdExcluir.Click = [this] { cmdExcluir_Click(); };
  cmdExcluir_Marcados.Click = [this] { cmdExcluir_Marcados_Click(); };
  cmdDetalhes.Click = [this] { cmdDetalhes_Click(); };
  cmdFechar.Click = [this] { Unload(); };
  cmdSped.Click = [this] { cmdSped_Click(); };
  cmdComparar_Qtde.Click = [this] { cmdComparar_Qtde_Click(); };
  cmdNovo_Produto.Click = [this] { cmdNovo_Produto_Click(); };
  cmdGridEdit.Click = [this] { cmdGridEdit_Click(); };
  cmdGridEdit.SetToolTipText("Habilitar Edição Direta no Grid");
  cmdRatear_Custo.Click = [this] { cmdRatear_Custo_Click(); };
  // Stays hidden until cmdGridEdit_Click turns editing on.
  cmdRatear_Custo.SetVisible(false);
  // ValueChanging comes before the cell takes the value and may cancel or replace it; ValueChanged
  // comes after and stores it. Checks therefore belong in check_value and database writes in
  // write_value.
  rptListagem.ValueChanging = [this](ui::ReportRow&, ui::ReportColumn& column,
                                     ui::ReportRecordItem& item, vb::Variant& value, bool& cancel) {
    check_value(item.Record(), column.ItemIndex(), value, cancel);
  };
  rptListagem.ValueChanged = [this](ui::ReportRow&, ui::ReportColumn& column,
                                    ui::ReportRecordItem& item) {
    write_value(item.Record(), column.ItemIndex());
  };
  rptListagem.ItemCheck = [this](ui::ReportRow&, ui::ReportRecordItem&) { footer_total(); };
  cmdExportar.Click = [this] { cmdExportar_Click(); };
  cmdComparar_Qtde.SetEnabled(false);
  rptInventarios.ItemCheck = [this](ui::ReportRow&, ui::ReportRecordItem&) {
    // The ticks are counted afresh on each change instead of being kept in a counter, so a reload
    // of the grid cannot leave a stale number. Two ticks are the least that enable the comparison.
    int ticked = 0;
    for (int i = 0; i < rptInventarios.Records().Count(); ++i)
      if (rptInventarios.Records().Record(i).Item(kListCheck).Checked()) ++ticked;
    cmdComparar_Qtde.SetEnabled(ticked > 1);
  };
  cmdBloco_K.Click = [this] { cmdBloco_K_Click(); };
  cmdField_Calc.Click = [this] { cmdField_Calc_Click(); };
  cmdExportCSV.Click = [this] { cmdExportCSV_Click(); };
  cmdImprimir_Relatorio.Click = [this] { cmdImprimir_Relatorio_Click(); };
  cmdRptPreview.Click = [this] { cmdRptPreview_Click(); };
  // Both print buttons run the same handler; only cmdImprimir_Relatorio uses the report file.
  cmdImprimir.Click = [this] { cmdRptPreview_Click(); };
  cmdField_Calc.SetToolTipText("Calcular e preencher campos especiais");
  cmdExportCSV.SetToolTipText("Exportar para arquivo tipo CSV");
  cmdRptPreview.SetToolTipText("Imprimir em tela o resultado do da pesquisa");
  cmdField.SetToolTipText("Personalizar exibição de campos");
  cmdMarcar.SetToolTipText("Marcar Todos os Registros");
  cmdDesmarcar.SetToolTipText("Desmarcar Todos os Registros");
  cmdField.Click = [this] { frmFieldChooser::ShowFor(*this, rptListagem); };
  cmdMarcar.Click = [this] { Cls_CodeJock().Marcar(rptListagem, kItemCheck); };
  cmdDesmarcar.Click = [this] { Cls_CodeJock().Desmarcar(rptListagem, kItemCheck); };
  chkSaldo.Click = [this] {
    txtInicial.SetEnabled(chkSaldo.Value() != 1);
    txtFinal.SetEnabled(chkSaldo.Value() != 1);
  };
  txtParcial.KeyPress = [this](int& key) {
    if (key == 13) cmdRefreshGrid_Click();
  };
  rptInventarios.RowDblClick = [this](ui::ReportRow&, ui::ReportRecordItem*) {
    cmdRefreshGrid_Click();
  };
  // Empties the item grid as soon as another listing is selected, so that items of the previous
  // one are not left on view under the new selection. The new items are read only on the refresh
  // button, a double click or Enter in the search text.
  rptInventarios.SelectionChanged = [this] {
    rptListagem.Records().DeleteAll();
    rptListagem.FooterRecords().DeleteAll();
    rptListagem.Columns().DeleteAll();
    rptListagem.Populate();
  };
}

// Both dates are set to the server's current day before Load_Inventarios reads them, so the screen
// opens with the listings of that one day.
void frmInventario_Salvo_Maint::Form_Load() {
  core::RestoreWindowState(*this);
  const vb::DateTime today = Marn_Generic::GetServerDate().date_part();
  dtpInicio.SetValue(today);
  dtpFim.SetValue(today);
  stdStatus.SetBackColor(kStatusBlue);
  core::set_main_watermark(rptListagem);
  Load_Inventarios();
}

void frmInventario_Salvo_Maint::Form_Activate() { show_count(); }

void frmInventario_Salvo_Maint::Form_Unload(int&) { core::SaveWindowState(*this); }

void frmInventario_Salvo_Maint::show_count() {
  stdStatus.Panel(1).SetText(
      Voq_Proc::LocatedText(rptListagem.Records().Count(), {"item", "itens"}));
}

// Reads the listings of the date range again. The item grid and current_ are cleared first, so
// after a reload a listing has to be opened again before a product can be added to it.
void frmInventario_Salvo_Maint::Load_Inventarios() {
  Marn_Generic::BusyWork busy("Atualizando...");
  rptListagem.Records().DeleteAll();
  rptListagem.FooterRecords().DeleteAll();
  rptListagem.Columns().DeleteAll();
  rptListagem.Populate();
  current_.clear();
  try {
    // An empty end date takes the start date, which narrows the search to a single day.
    const vb::DateTime from = dtpInicio.Value().value_or(vb::DateTime());
    const vb::DateTime to = dtpFim.Value().value_or(from);
    db::Recordset rs = saved::list_listings(Session().Connection(), from, to);
    // The widths and alignments go by field position, so a change in the order of the fields of
    // list_listings has to be made here and in the kList indexes too. Only the tick column is
    // editable.
    bind(rptInventarios, rs,
         {{3, C, true},
          {20, L, true},
          {9, C, true},
          {17, L, true},
          {13, R, true},
          {5, C, true},
          {5, C, true},
          {10, L, true},
          {18, L, true},
          {0, L, false}},
         {kListCheck});
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmInventario_Salvo_Maint.Load_Inventarios()");
    return;
  }
  // The key is needed by selected_listing but has no meaning for the user, so the field chooser
  // does not offer it.
  rptInventarios.Columns().Column(kListKey).SetShowInFieldChooser(false);
  for (int i = 0; i < rptInventarios.Records().Count(); ++i) {
    ui::ReportRecord& r = rptInventarios.Records().Record(i);
    r.Item(kListCheck).SetHasCheckbox(true);
    // Only the caption is formatted; the value remains a date, which cmdExportar_Click later
    // formats in its own way for the file name.
    const db::Value& day = r.Item(2).Value();
    if (!day.is_null()) r.Item(2).SetCaption(vb::Format(day, "dd/mm/yyyy"));
    show_as(r.Item(kListTotal), "Currency");
  }
  rptInventarios.Populate();
  // The new records carry no ticks, so the button is disabled here until the ItemCheck handler
  // counts two again.
  cmdComparar_Qtde.SetEnabled(false);
}

// Reads the items of a listing through the filter on the screen and rebuilds the item grid from
// scratch. Editing is switched off again on each load, and pending ticks are lost.
void frmInventario_Salvo_Maint::Load_Itens(const std::string& key) {
  Marn_Generic::BusyWork busy("Carregando..");
  txtInve_Pkey.SetText(key);
  saved::ItemFilter f;
  f.partial = txtParcial.Text();
  f.by_code = optCodigoParcial.Value();
  // The partial text applies when either option is chosen; by_code then tells whether it is
  // compared with the code or with the description.
  f.partial_applies = optCodigoParcial.Value() || optDescricaoParcial.Value();
  if (chkSaldo.Value() != 1) f.quantity = {{txtInicial.Value(), txtFinal.Value()}};
  try {
    db::Recordset rs = saved::listing_items(Session().Connection(), key, f);
    // One entry per field. Positions 0 to 8 are shown at first; 9 to 29 are hidden, and all but
    // the product and row keys can be brought in with the field chooser.
    std::vector<Shape> shapes = {
        {4, C, true},   {15, L, true},  {30, L, true},  {5, C, true},   {10, C, true},
        {10, R, true},  {10, R, true},  {10, R, true},  {10, C, true},  {0, L, false},
        {0, L, false},  {10, L, false}, {5, C, false},  {10, L, false}, {10, L, false},
        {10, R, false}, {10, L, false}, {10, L, false}, {10, L, false}, {10, L, false},
        {10, L, false}, {10, C, false}, {10, L, false}, {10, L, false}, {10, R, false},
        {10, R, false}, {10, L, false}, {10, R, false}, {10, R, false}, {10, R, false}};
    // These editable positions must match the list in Formata_Itens, which paints them grey;
    // otherwise a highlighted cell would refuse the edit or an editable one would not stand out.
    bind(rptListagem, rs, shapes, {0, 4, 5, 6, 8, 27, 28, 29});
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmInventario_Salvo_Maint.Load_Itens()");
    return;
  }
  // Cells are edited after a double click once editing is switched on; the tick boxes take a
  // single click.
  rptListagem.SetAllowEdit(true);
  rptListagem.SetEditOnClick(false);
  // From here check_value refuses edits in all columns but the tick box until cmdGridEdit_Click
  // sets the flag again.
  editing_ = false;
  for (int c : {kItemProduct, kItemKey})
    rptListagem.Columns().Column(c).SetShowInFieldChooser(false);
  for (int i = 0; i < rptListagem.Records().Count(); ++i) {
    ui::ReportRecord& r = rptListagem.Records().Record(i);
    r.Item(kItemCheck).SetHasCheckbox(true);
    for (int c : {kItemQtde, kItemCusto, kItemEmpenhado, kItemPrice, kItemCotacao, kItemCustoExte,
                  kItemNacionalizacao})
      show_as(r.Item(c), kNumber);
    show_as(r.Item(kItemTotal), "Currency");
    show_as(r.Item(kItemMarkup), kNumber, "%");
    const db::Value& first = r.Item(kItemFirstEntry).Value();
    // A first entry dated in the year 1900 is captioned "N/A" while its value stays unchanged; a
    // null date keeps its blank cell.
    if (!first.is_null())
      r.Item(kItemFirstEntry)
          .SetCaption(first.to_date().year() == 1900 ? "N/A" : vb::Format(first, "dd/mm/yyyy"));
  }
  rptListagem.Populate();
  show_count();
  footer_total();
  // Has to come after bind, which deletes and recreates the columns and so drops whatever layout
  // they had.
  Cls_CodeJock().Load_Layout(*this, rptListagem);
}

// Paints the editable cells of each record. The colour belongs to the cells, so it disappears when
// Load_Itens rebuilds the grid, together with the editing mode it stands for.
void frmInventario_Salvo_Maint::Formata_Itens() {
  for (int i = 0; i < rptListagem.Records().Count(); ++i) {
    ui::ReportRecord& r = rptListagem.Records().Record(i);
    for (int c : {0, 4, 5, 6, 8, 27, 28, 29}) r.Item(c).SetBackColor(kEditable);
  }
  rptListagem.Redraw();
}

std::string frmInventario_Salvo_Maint::selected_listing() const {
  // The cast only serves the helper's non-const parameter; the grid is read, not changed.
  return key_of_first_selected(const_cast<ui::ReportControl&>(rptInventarios), kListKey);
}

// Opens the selected listing and makes it current_, the listing that later additions, deletions
// and apportionments act on.
void frmInventario_Salvo_Maint::cmdRefreshGrid_Click() {
  const std::string key = selected_listing();
  if (key.empty()) return warn(kChooseListing);
  current_ = key;
  Load_Itens(key);
}

void frmInventario_Salvo_Maint::cmdNovo_Click() {
  // Unloading before and after gives each use a new dialog, without the entries of the previous
  // one. The listings are read again even when the user closed the dialog without saving, which
  // also empties the item grid.
  Forms().unload<frmInventario_Salvo_Novo>();
  frmInventario_Salvo_Novo& dialog = Forms().get<frmInventario_Salvo_Novo>();
  dialog.Load();
  dialog.ShowModal();
  Forms().unload<frmInventario_Salvo_Novo>();
  Load_Inventarios();
}

// The confirmation comes before the check of the deletion right. When the delete fails, the error
// is reported and the grid is left as it was; the reload happens only on success.
void frmInventario_Salvo_Maint::cmdExcluir_Click() {
  const std::string key = selected_listing();
  if (key.empty()) return warn(kChooseListing);
  if (!ask(kConfirmDelete)) return;
  if (!Cls_Security().rights_on_form(Name(), Session().UserKey).Exclusao)
    return warn("Você não possui permissão para executar esta função.");
  try {
    saved::delete_listing(Session().Connection(), key);
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmInventario_Salvo_Maint.cmdExcluir_Click()");
    return;
  }
  Load_Inventarios();
}

void frmInventario_Salvo_Maint::cmdExcluir_Marcados_Click() {
  if (rptListagem.Records().Count() == 0) return;
  if (!ask(kConfirmDeleteItems)) return;
  if (!Cls_Security().rights_on_form(Name(), Session().UserKey).Exclusao)
    return warn("Você não possui permissão para executar esta função.");
  // Collects the row keys, not the product keys, as delete_items works on rows of the listing.
  // Grid rows without a record are passed over. With nothing ticked the store is not called, but
  // the items are still read again.
  std::vector<std::string> rows;
  for (int i = 0; i < rptListagem.Rows().Count(); ++i) {
    const ui::ReportRecord* r = rptListagem.Rows().Row(i).Record();
    if (r == nullptr || !r->Item(kItemCheck).Checked()) continue;
    rows.push_back(r->Item(kItemKey).Value().text_or_empty());
  }
  try {
    Marn_Generic::BusyWork busy("Aguarde...");
    if (!rows.empty()) saved::delete_items(Session().Connection(), current_, rows);
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmInventario_Salvo_Maint.cmdExcluir_Marcados()");
    return;
  }
  cmdRefreshGrid_Click();
}

void frmInventario_Salvo_Maint::cmdDetalhes_Click() {
  const std::string key = key_of_first_selected(rptListagem, kItemProduct);
  Forms().unload<products::frmProduct_New>();
  products::frmProduct_New& form = Forms().get<products::frmProduct_New>();
  {
    // The inner block ends the busy pointer before ShowModal, which does not return until the
    // product form is closed.
    ui::BusyPointer busy;
    form.Load();
    // With no item selected the product form opens without a product loaded.
    if (!key.empty()) form.VoqLoad(key);
  }
  form.ShowModal();
  Forms().unload<products::frmProduct_New>();
}

// Works out the footer again from the total column. Code that changes totals has to call this
// afterwards, as setting a cell value does not do it here.
void frmInventario_Salvo_Maint::footer_total() {
  Cls_CodeJock totals;
  totals.AddSubtotal(kItemTotal, "CURRENCY");
  totals.DoSubtotal(rptListagem);
}

// The user's right to change the listing or, for the NCM and the Bloco H account, the product
// register; refused with the message when missing.
bool frmInventario_Salvo_Maint::may(bool product_register) {
  const bool ok =
      Cls_Security()
          .rights_on_form(product_register ? "frmProduct_New" : Name(), Session().UserKey)
          .Edicao;
  if (!ok) warn("Você não possui permissão para executar esta função.");
  return ok;
}

// Adds a product picked in the product search to the open listing. A cancelled search or an empty
// key ends quietly, before the right to edit is checked.
void frmInventario_Salvo_Maint::cmdNovo_Produto_Click() {
  if (current_.empty()) return warn("Selecione um inventário salvo primeiro.");
  Cls_Search_Product search;
  search.Field = "prod_desc";
  search.ReturnField = "prod_pkey";
  search.SetFilterEnabled(true, true, true, true, true, true, true);
  search.SetFilterDefault(true, true, true, true, true, true, true);
  if (!search.ShowSearch(false, false, true, true) || search.ProductKey().empty()) return;
  if (!may(false)) return;
  try {
    // False means that the product is already in the listing; nothing is reloaded then.
    if (!saved::add_product(Session().Connection(), current_, search.ProductKey(),
                            Session().UserKey))
      return warn("Este produto já conta na relação.");
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmInventario_Salvo_Maint.cmdNovo_Produto_Click()");
    return;
  }
  // The reload goes through the filter on the screen, so a new product whose code or quantity does
  // not pass it is stored but not shown.
  Load_Itens(current_);
}

void frmInventario_Salvo_Maint::cmdGridEdit_Click() {
  // An empty grid has no such column, so the button does nothing until the items of a listing are
  // loaded. Formata_Itens needs the test as well, since it addresses cells up to position 29.
  if (rptListagem.Columns().Count() <= kItemNacionalizacao) return;
  editing_ = true;
  Formata_Itens();
  cmdRatear_Custo.SetVisible(true);
  Marn_Generic::EndWork();
  Voq_Proc::ShowTaskDialog(&tskDialog, "Edição Direta no Grid",
                           "A edição foi habilitada. Efetue duplo clique sobre as colunas "
                           "destacadas em cinza para editá-las.",
                           "", Voq_Proc::kMessageTitle, Voq_Proc::kTaskDialogFooter,
                           Voq_Proc::kTaskOk, Voq_Proc::kTaskIconInformation,
                           Voq_Proc::kTaskIconInformation);
}

// Decides whether a typed value may enter the cell. It may set cancel, or replace the value with
// the number read from it; the database is not touched here.
void frmInventario_Salvo_Maint::check_value(ui::ReportRecord& r, int column, vb::Variant& value,
                                            bool& cancel) {
  if (!editing_ && column != kItemCheck) {
    cancel = true;
    return;
  }
  // The remaining editable columns, such as the NCM and the account, are text and pass as typed.
  const bool numeric = column == kItemQtde || column == kItemCusto || column == kItemCotacao ||
                       column == kItemCustoExte || column == kItemNacionalizacao;
  if (!numeric) return;
  const std::string typed = vb::Trim(value.text_or_empty());
  // Blank or non-numeric text counts as 0, and digits past the second decimal are cut, not
  // rounded. The test for zero comes after the cut, so 0.004 becomes 0 and is refused like a
  // negative number.
  const double number =
      typed.empty() || !vb::IsNumeric(vb::Variant(typed))
          ? 0
          : vb::round_by_rule(vb::CDbl(vb::Variant(typed)), 2, vb::RoundingRule::Cut);
  if (number <= 0) {
    cancel = true;
    warn("O valor preenchido é inválido para este campo.");
    return;
  }
  // Puts the number in place of the typed text, so that write_value can read the cell with
  // to_double.
  value = vb::Variant(number);
  r.Item(column).SetCaption(vb::Format(vb::Variant(number), kNumber));
  const auto cell = [&](int c) {
    return r.Item(c).Value().is_null() ? 0.0 : r.Item(c).Value().to_double();
  };
  // The record still holds the old value at this point, so the typed number is used for the edited
  // side and the cell for the other: quantity 3 typed against a cost of 10.50 gives a total of
  // 31.50. For the other numeric columns write_value sets the total, as they change the cost
  // first.
  if (column == kItemQtde) r.Item(kItemTotal).SetValue(db::Value(number * cell(kItemCusto)));
  if (column == kItemCusto) r.Item(kItemTotal).SetValue(db::Value(cell(kItemQtde) * number));
  show_as(r.Item(kItemTotal), "Currency");
}

// Stores an accepted edit. The record already holds the new value, so everything is read from its
// cells, with null counting as 0. The column decides the target: the listing row or the product
// register.
void frmInventario_Salvo_Maint::write_value(ui::ReportRecord& r, int column) {
  const auto cell = [&](int c) {
    return r.Item(c).Value().is_null() ? 0.0 : r.Item(c).Value().to_double();
  };
  const std::string row = r.Item(kItemKey).Value().text_or_empty();
  const std::string product = r.Item(kItemProduct).Value().text_or_empty();
  db::Connection& conn = Session().Connection();
  try {
    if (column == kItemQtde || column == kItemCusto) {
      if (may(false)) saved::update_row(conn, row, {cell(kItemQtde), cell(kItemCusto)});
    } else if (column == kItemNcm) {
      // The NCM and the account are updated by product key and not by row, so the change is made
      // to the product itself and not just to this listing. That is why the right of the product
      // form is asked for.
      if (may(true))
        saved::update_product_ncm(conn, product, r.Item(kItemNcm).Value().text_or_empty());
    } else if (column == kItemAccount) {
      if (may(true))
        saved::update_product_account(conn, product, r.Item(kItemAccount).Value().text_or_empty());
    } else if (column == kItemCotacao || column == kItemCustoExte ||
               column == kItemNacionalizacao) {
      // The unit cost follows from the three columns, the last being a percentage: 5 * 10 * (1 +
      // 20 / 100) = 60, and with a quantity of 3 the total becomes 180. An edit of any of the
      // three replaces a cost typed by hand.
      const double cost =
          cell(kItemCotacao) * cell(kItemCustoExte) * (1 + cell(kItemNacionalizacao) / 100);
      r.Item(kItemCusto).SetValue(db::Value(cost));
      show_as(r.Item(kItemCusto), kNumber);
      r.Item(kItemTotal).SetValue(db::Value(cell(kItemQtde) * cost));
      show_as(r.Item(kItemTotal), "Currency");
      if (may(false))
        saved::update_row(conn, row,
                          {cell(kItemQtde), cost, cell(kItemCotacao), cell(kItemCustoExte),
                           cell(kItemNacionalizacao)});
    }
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmInventario_Salvo_Maint.rptListagem_ValueChanged()");
    return;
  }
  footer_total();
}

// Spreads one amount over the rows on view: the store works out and saves the new costs, and the
// grid is then brought up to date from the pairs it returns.
void frmInventario_Salvo_Maint::cmdRatear_Custo_Click() {
  const std::string answer =
      ui::InputBox("Informe o valor de custo a ser rateado:", "Ratear Custo");
  // Val accepts only a point as the decimal sign, so the typed text is first put through
  // SqlNumber; the result is then cut to two decimals.
  const double amount = vb::round_by_rule(vb::Val(Marn_Generic::SqlNumber(db::Value(answer), 2)), 2,
                                          vb::RoundingRule::Cut);
  if (amount == 0) return warn("Valor Inválido!");
  if (!may(false)) return;
  std::vector<std::string> rows;
  // Leads from a returned row key back to its record. Keys are put in upper case on both sides, so
  // a difference in case does not matter.
  std::map<std::string, ui::ReportRecord*> records;
  for (int i = 0; i < rptListagem.Rows().Count(); ++i) {
    ui::ReportRecord* r = rptListagem.Rows().Row(i).Record();
    // Skips rows without a record or with too few cells to hold a row key, as in a comparison with
    // few columns.
    if (r == nullptr || r->ItemCount() <= kItemKey) continue;
    rows.push_back(r->Item(kItemKey).Value().text_or_empty());
    records[vb::UCase(rows.back())] = r;
  }
  std::vector<std::pair<std::string, double>> done_rows;
  {
    Marn_Generic::BusyWork busy("Aguarde...");
    try {
      if (!rows.empty())
        done_rows = saved::apportion_cost(Session().Connection(), current_, rows, amount);
    } catch (const std::exception&) {
      Marn_Generic::HandleError(true, false, "frmInventario_Salvo_Maint.cmdRatear_Custo_Click()");
      return;
    }
  }
  // Rows were sent but no cost came back, which means there was no value to apportion over; the
  // grid is left unchanged.
  if (!rows.empty() && done_rows.empty())
    return warn(
        "Os itens exibidos não têm valor a ratear (quantidade e custo somam zero). Nenhum custo "
        "foi alterado.");
  for (const auto& [row, cost] : done_rows) {
    // Relies on apportion_cost returning only keys it was given, since the map has no record for
    // another one.
    ui::ReportRecord& r = *records[vb::UCase(row)];
    r.Item(kItemCusto).SetValue(db::Value(cost));
    show_as(r.Item(kItemCusto), kNumber);
    // The cells are changed in place, for example quantity 4 at the new cost 2.50 gives 10.00. A
    // reload through Load_Itens would switch editing off.
    r.Item(kItemTotal).SetValue(db::Value(r.Item(kItemQtde).Value().to_double() * cost));
    show_as(r.Item(kItemTotal), "Currency");
  }
  rptListagem.Redraw();
  footer_total();
  ui::MsgBox("Rateio concluído.", ui::vbOKOnly | ui::vbInformation, Voq_Proc::kMessageTitle);
}

void frmInventario_Salvo_Maint::cmdComparar_Qtde_Click() {
  // Takes the ticked listings in the order in which the grid shows them.
  std::vector<std::string> keys;
  for (int i = 0; i < rptInventarios.Rows().Count(); ++i) {
    const ui::ReportRecord* r = rptInventarios.Rows().Row(i).Record();
    if (r != nullptr && r->Item(kListCheck).Checked())
      keys.push_back(r->Item(kListKey).Value().text_or_empty());
  }
  if (!keys.empty()) Load_Comparacao(keys);
}

// Puts a side-by-side comparison in the item grid: five fixed columns, then one for each caption
// that compare_listings fills in. current_ is not changed.
void frmInventario_Salvo_Maint::Load_Comparacao(const std::vector<std::string>& keys) {
  std::vector<std::string> captions;
  {
    Marn_Generic::BusyWork busy("Carregando...");
    try {
      db::Recordset rs = saved::compare_listings(Session().Connection(), keys, captions);
      std::vector<Shape> shapes = {
          {18, L, true}, {60, L, true}, {5, C, true}, {10, C, true}, {0, L, false}};
      // The captions are known only after the query, so the shapes of the variable columns are
      // added here, with a narrower one for the difference.
      for (const std::string& c : captions) shapes.push_back({c == "Diferença" ? 8 : 12, R, true});
      bind(rptListagem, rs, shapes, {});
    } catch (const std::exception&) {
      Marn_Generic::HandleError(true, false, "frmInventario_Salvo_Maint.Load_Comparacao()");
      return;
    }
  }
  // A comparison is read-only; Load_Itens allows editing again.
  rptListagem.SetAllowEdit(false);
  // bind has captioned the columns with the field names; the captions replace them from position
  // 5, right after the fixed columns.
  for (std::size_t i = 0; i < captions.size(); ++i)
    rptListagem.Columns().Column(static_cast<int>(5 + i)).SetCaption(captions[i]);
  const int columns = rptListagem.Columns().Count();
  for (int i = 0; i < rptListagem.Records().Count(); ++i) {
    ui::ReportRecord& r = rptListagem.Records().Record(i);
    for (int c = 5; c < columns; ++c) show_as(r.Item(c), kNumber);
    // Shows the first compared listing in pure blue, the highest byte of the colour value.
    if (columns > 5) r.Item(5).SetForeColor(255 * 65536);
  }
  rptListagem.Populate();
  // With two listings, positions 5 and 6 hold their quantities and 7 the difference, so the
  // question makes sense only for exactly two. The grid is populated before, so the user sees the
  // full result while deciding.
  if (keys.size() == 2 && columns > 7 &&
      ask("Deseja exibir somente itens com diferença de saldo?")) {
    Marn_Generic::BusyWork busy("Ajustando...");
    // Runs backwards because RemoveAt moves the later records down by one: removing record 4
    // leaves 0 to 3, still to be visited, where they were.
    for (int i = rptListagem.Records().Count() - 1; i >= 0; --i)
      if (rptListagem.Records().Record(i).Item(7).Value().to_double() == 0)
        rptListagem.Records().RemoveAt(i);
    rptListagem.Populate();
  }
  show_count();
}

// Writes the items on view to a text file. The grid may hold a comparison instead, so the caption
// of the quantity column is tested to make sure that it shows the items of a listing.
void frmInventario_Salvo_Maint::cmdExportar_Click() {
  if (rptListagem.Columns().Count() <= kItemProduct ||
      rptListagem.Columns().Column(kItemQtde).Caption() != "Qtde")
    return warn("Mostre os itens de uma listagem salva antes de exportar.");
  // The suggested file name carries the date of the selected listing, or the server's date when no
  // listing is selected.
  std::string day = vb::Format(vb::Variant(Marn_Generic::GetServerDate()), "ddmmyyyy");
  if (rptInventarios.SelectedRows().Count() > 0)
    if (const ui::ReportRecord* r = rptInventarios.SelectedRows().Row(0).Record())
      day = vb::Format(r->Item(2).Value(), "ddmmyyyy");
  ui::FileDialogRequest request;
  request.folder = true;
  request.title = "Indique onde deseja salvar o TXT do inventário:";
  const std::optional<std::string> chosen = ui::host().file_dialog(request);
  if (!chosen || chosen->empty()) return;
  std::string folder = *chosen;
  // The name is appended directly to the folder, so a separator is added unless the path already
  // ends in one of either kind.
  if (folder.back() != '/' && folder.back() != '\\') folder += "/";
  const std::string name = vb::Trim(
      ui::InputBox("Digite o nome do arquivo:", "Nome do Arquivo", "INVENTARIO_" + day + ".txt"));
  // Cancelling or clearing the name ends the export. The group code asked for next has no such
  // test, and an empty one is passed on.
  if (name.empty()) return;
  const std::string group =
      ui::InputBox("Informe o código do grupo dos itens:", "Código do Grupo no Orbelin");
  std::vector<ExportItem> items;
  std::vector<std::string> products;
  for (int i = 0; i < rptListagem.Rows().Count(); ++i) {
    const ui::ReportRecord* r = rptListagem.Rows().Row(i).Record();
    if (r == nullptr) continue;
    const auto text = [&](int c) { return r->Item(c).Value().text_or_empty(); };
    const auto number = [&](int c) {
      const db::Value& v = r->Item(c).Value();
      return v.is_null() || v.is_empty() ? 0.0 : v.to_double();
    };
    // Field 4 goes before field 3 to suit the order of ExportItem. The last member, the ICMS rate,
    // starts at 0 and is filled in below. products grows in step with items, so the same index
    // means the same product in both.
    items.push_back({text(1), text(2), text(4), text(3), number(kItemQtde), number(kItemCusto), 0});
    products.push_back(text(kItemProduct));
  }
  ExportResult result;
  try {
    ui::BusyPointer busy;
    // The rates are fetched in one call for all products and looked up by the trimmed key in upper
    // case. A product without an entry keeps the rate 0.
    const std::map<std::string, double> rates = saved::icms_rates(Session().Connection(), products);
    for (std::size_t i = 0; i < items.size(); ++i) {
      const auto it = rates.find(vb::UCase(vb::Trim(products[i])));
      if (it != rates.end()) items[i].icms_rate = it->second;
    }
    result = write_inventory_text(folder + name, items, group);
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmInventario_Salvo_Maint.cmdExportar_Click()");
    return;
  }
  // A value too large for the format comes back in the result and not as an exception, so it is
  // tested here, before the count of lines.
  if (!result.too_big.empty())
    return warn("O produto " + result.too_big +
                " tem quantidade, custo ou ICMS acima do que o arquivo comporta (999.999,99). "
                "Nenhum arquivo foi gerado.");
  if (result.lines == 0)
    return warn("Nenhum item com quantidade positiva para exportar. Nenhum arquivo foi gerado.");
  ui::MsgBox("Arquivo gerado com sucesso!", ui::vbOKOnly | ui::vbInformation,
             Voq_Proc::kMessageTitle);
}

void frmInventario_Salvo_Maint::done(const std::string& instruction, const std::string& content) {
  Voq_Proc::ShowTaskDialog(&tskDialog, instruction, content, "", Voq_Proc::kMessageTitle,
                           Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                           Voq_Proc::kTaskIconInformation, Voq_Proc::kTaskIconInformation);
}

// Marks the selected listing as released, or not, for one of the two fiscal blocks. Answering No
// does not cancel: it is stored as released = false, which is how a release is withdrawn.
void frmInventario_Salvo_Maint::fiscal_book(bool bloco_h) {
  const std::string key = selected_listing();
  if (key.empty()) return warn(kChooseListing);
  const bool released = ask(std::string("Confirma disponibilização do inventário para Bloco ") +
                            (bloco_h ? "H" : "K") + " do SPED ICMS/IPI ?.");
  if (!Cls_Security().rights_on_form(Name(), Session().UserKey).Edicao)
    return warn("Você não possui permissão para executar esta função.");
  try {
    saved::set_fiscal_book(Session().Connection(), key,
                           bloco_h ? saved::FiscalBook::BlocoH : saved::FiscalBook::BlocoK,
                           released);
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmInventario_Salvo_Maint.cmdSped_Click()");
    return;
  }
  // Reads the listings again so that the grid shows the new state.
  Load_Inventarios();
}

void frmInventario_Salvo_Maint::cmdSped_Click() { fiscal_book(true); }
void frmInventario_Salvo_Maint::cmdBloco_K_Click() { fiscal_book(false); }

// Offers the columns that are worked out only on request. An empty optional means the dialog was
// given up, and nothing is calculated.
void frmInventario_Salvo_Maint::cmdField_Calc_Click() {
  const std::optional<std::vector<int>> chosen =
      frmCodeJock_ColCalc::Choose(Name(), [this](frmCodeJock_ColCalc& d) {
        d.Add_Column(rptListagem, kItemOrigin,
                     "Origem da última entrada em estoque através de documento formal (Nota, "
                     "OP, etc.)",
                     0);
      });
  if (chosen) Calcula_Colunas(*chosen);
}

// Fills the origin column for every record in the grid, if it is among the chosen ones. The
// products go to the store in a single call rather than one query per row.
void frmInventario_Salvo_Maint::Calcula_Colunas(const std::vector<int>& columns) {
  if (std::find(columns.begin(), columns.end(), kItemOrigin) == columns.end()) return;
  std::vector<std::string> products;
  for (int i = 0; i < rptListagem.Records().Count(); ++i)
    products.push_back(rptListagem.Records().Record(i).Item(kItemProduct).Value().text_or_empty());
  std::map<std::string, std::string> origins;
  {
    // The busy notice lives in this block, so it is over before the closing message is shown.
    Marn_Generic::BusyWork busy("Calculando colunas, aguarde...");
    try {
      origins = saved::stock_origins(Session().Connection(), products);
    } catch (const std::exception&) {
      Marn_Generic::HandleError(true, false, "frmInventario_Salvo_Maint.Calcula_Colunas()");
      return;
    }
    for (int i = 0; i < rptListagem.Records().Count(); ++i) {
      ui::ReportRecord& r = rptListagem.Records().Record(i);
      const auto it =
          origins.find(vb::UCase(vb::Trim(r.Item(kItemProduct).Value().text_or_empty())));
      // A product with no origin in the answer gets "N/A", so a calculated column has no blank
      // cells.
      const std::string text = it == origins.end() ? "N/A" : it->second;
      r.Item(kItemOrigin).SetValue(db::Value(text));
      r.Item(kItemOrigin).SetCaption(text);
    }
    rptListagem.Populate();
    // The column is hidden when the items are loaded, so it is brought into view once it has
    // content.
    rptListagem.Columns().Column(kItemOrigin).SetVisible(true);
  }
  done("Calcular Colunas", "Colunas calculadas com sucesso!");
}

void frmInventario_Salvo_Maint::cmdExportCSV_Click() {
  // False covers an export that did not take place, and then no message of success appears.
  if (Cls_CodeJock().ExportCSVAsked(rptListagem))
    done("Exportação Concluída!", "O arquivo CSV foi gerado com sucesso!");
}

// Prints the selected listing from the report file. The formula selects by listing key alone, so
// the item filter on the screen has no effect; cmdRptPreview_Click prints the grid as it stands.
void frmInventario_Salvo_Maint::cmdImprimir_Relatorio_Click() {
  const std::string key = selected_listing();
  if (key.empty()) return warn("Selecione um inventário salvo na lista acima primeiro.");
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  std::string quoted;
  // Doubles each single quote, since the key stands between single quotes in the formula: A'1
  // becomes 'A''1'.
  for (char c : key) quoted += c == '\'' ? std::string("''") : std::string(1, c);
  Cls_Crystal report;
  report.WindowTitle(Caption() + " - PREVIEW");
  report.WindowState(2);
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.Report_Filename("Stock_Listagem_Salva.rpt");
  report.SelectionFormula("{Inventory.inve_pkey} = '" + quoted + "'");
  report.ShowReport(false, false, false);
}

void frmInventario_Salvo_Maint::cmdRptPreview_Click() {
  std::string name;
  // The subtitle is the second column of the selected listing and stays empty when none is
  // selected.
  if (rptInventarios.SelectedRows().Count() > 0)
    if (const ui::ReportRecord* r = rptInventarios.SelectedRows().Row(0).Record())
      name = vb::Trim(r->Item(1).Value().text_or_empty());
  grid_print::GridPrintOptions o;
  o.title = "Listagem de Inventário";
  o.subtitle = name;
  o.preview_caption = Caption();
  grid_print::print_grid(rptListagem, o);
}

void add_inventory_list_commands(shell::CommandRegistry& registry) {
  // The form is fetched when the command runs, not when it is registered, so registering the
  // command does not load the screen.
  registry.add("CALL_Estoque_List_Inv", [] { Forms().get<frmInventario_Salvo_Maint>().Show(); });
}

}  // namespace stock::inventory_lists
