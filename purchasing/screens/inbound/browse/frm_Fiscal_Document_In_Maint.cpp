/*
 * Builds the browse window for inbound documents, wires its controls and turns the filter panel
 * into a BrowseFilter. The constructor sets widths, events and layout; Form_Load then fills the
 * lists from the database and creates the command bar. A refresh loads only the grid of the open
 * tab, brings the views back if the further filters cover them, and updates the command states.
 * Lookup fields resolve their codes through callbacks that fill a key and a found flag. Position 0
 * of the combo lists means no condition, a convention shared by the filling, reading and clearing
 * code.
 */
#include "purchasing/screens/inbound/browse/frm_Fiscal_Document_In_Maint.h"

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/window_state.h"
#include "core/screens/grids/frmFieldChooser.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/settings/user_settings.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/constants.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "purchasing/screens/buy_orders/browse/supplier_field.h"
#include "purchasing/screens/requisitions/product_field.h"

namespace purchasing::inbound {

namespace bs = browse;

namespace {

// Any state other than vbChecked counts as not ticked.
bool ticked(const ui::CheckBox& box) { return box.Value() == ui::vbChecked; }

// Returns the keys in the order of the field's entries; a field without entries gives an empty
// vector.
std::vector<std::string> keys_of(const ui::PersistCombo& field) {
  std::vector<std::string> keys;
  for (int i = 0; i < field.ListCount(); ++i) keys.push_back(field.GetPkey(i));
  return keys;
}

}  // namespace

frm_Fiscal_Document_In_Maint::frm_Fiscal_Document_In_Maint()
    : ui::Form("frm_Fiscal_Document_In_Maint") {
  SetCaption(kCaption);
  set_mdi_child(true);
  SetBackColor(ui::RGB(191, 219, 255));
  tabNF.SetTabCaption(0, "&Sintético");
  tabNF.SetTabCaption(1, "&Analítico");
  // Emitter codes are six characters wide and padded with zeros, while product and CFOP codes are
  // taken as typed.
  perEmitente.SetCodeWidth(6);
  perEmitente.SetZeroFill(true);
  perProdutos.SetCodeWidth(22);
  perProdutos.SetZeroFill(false);
  perCFOP.SetCodeWidth(5);
  perCFOP.SetZeroFill(false);
  txtDocu_Numb.SetMaxLength(10);
  txtArquivo.SetMaxLength(20);
  txtCorrida.SetMaxLength(20);
  txtRRI.SetMaxLength(20);
  txtPedido_Compra.SetMaxLength(20);
  for (const char* key : {"OK_SIM", "OK_NAO", "CERTIFICADO", "VERDE", "VERMELHO"})
    imgColumn.Add(-1, key, key);
  wire();
  layout_panel();
  // Each group of options is chosen once its frame holds it.
  optFornecedor.SetValue(true);
  optNF_Emissao.SetValue(true);
  optSped_Todos.SetValue(true);
  fraMaisFiltros.SetVisible(false);
}

void frm_Fiscal_Document_In_Maint::wire() {
  cmdRefreshGrid.Click = [this] { cmdRefreshGrid_Click(); };
  cmdLimpar.Click = [this] { cmdLimpar_Click(); };
  cmdMaisFiltros.Click = [this] { cmdMaisFiltros_Click(); };
  // Switching between customer and supplier empties the field. Gerar_Filtro sends one customers
  // flag for the whole list of keys, so entries of both kinds must not be mixed.
  optCliente.Click = [this] { perEmitente.RemoveAll(); };
  optFornecedor.Click = [this] { perEmitente.RemoveAll(); };
  perEmitente.Search = [this](std::string& k, bool& f, int m) { perEmitente_Search(k, f, m); };
  perProdutos.Search = [this](std::string& k, bool& f, int m) { perProdutos_Search(k, f, m); };
  perCFOP.Search = [this](std::string& k, bool& f, int m) { perCFOP_Search(k, f, m); };
  txtDocu_Numb.LostFocus = [this] { txtDocu_Numb_LostFocus(); };
  // Enter does not take the focus out of the box, so the padding done on LostFocus is called here
  // before the grid is read.
  txtDocu_Numb.KeyDown = [this](int& key, int) {
    if (key != ui::vbKeyReturn) return;
    txtDocu_Numb_LostFocus();
    RefreshGrid();
  };
  // Changing tabs reloads, because RefreshGrid fills only the grid of the open tab and the other
  // one may reflect older filters.
  tabNF.TabClick = [this](int) { RefreshGrid(); };
  for (ui::ReportControl* grid : {&rptNF_Sintetico, &rptNF_Analitico}) {
    grid->SetMultipleSelection(true);
    grid->SelectionChanged = [this] { Atualizar_Comandos(); };
    // A double click outside a cell, or on a group row, which has no record, is ignored. Otherwise
    // it runs the command with id 20, "Detalhar Nota", through the same dispatcher as the bar. The
    // pointer test covers a bar that has not been built yet.
    grid->RowDblClick = [this](ui::ReportRow& row, ui::ReportRecordItem* item) {
      if (!item || !row.Record()) return;
      if (ui::CommandBarControl* details = bar_control(20)) CommandBars_Execute(*details);
    };
  }
  CommandBars.Execute = [this](ui::CommandBarControl& c) { CommandBars_Execute(c); };
  tmrResize.Tick = [this] { tmrResize.SetEnabled(false); };
  wire_tools();
}

void frm_Fiscal_Document_In_Maint::layout_panel() {
  // The branch and the filter buttons share the bar above the filters.
  ui::Placement(panLabel_Filial).row().field(lblLabel_Filial, cboFilial).field(fraBotoes);
  ui::Placement(fraEmitente).row().field(optCliente).field(optFornecedor).row().field(perEmitente);
  ui::Placement(fraProdutos).field(perProdutos);
  ui::Placement(fraDiversos)
      .field("Série:", cboSerie)
      .field("Número:", txtDocu_Numb)
      .field("Arquivo:", txtArquivo);
  ui::Placement(fraBotoes).row().field(cmdLimpar).field(cmdRefreshGrid).field(cmdMaisFiltros);
  ui::Placement(fraPeriodo).row().field(optNF_Emissao).field(optNF_Entrada).row().field(dtrPeriodo);
  ui::Placement(fraQualidade)
      .row()
      .field("Exibir notas que contenham a corrida:", txtCorrida)
      .field("Exibir notas que contenham RRI N°:", txtRRI)
      .row()
      .field(chkQuarentena);
  ui::Placement(fraPedido).field(txtPedido_Compra);
  ui::Placement(fraFiscais)
      .field("Movimento:", cboTipoMovimento)
      .field("CFOP:", perCFOP)
      .field("Modelo do Documento:", cboModelo);
  ui::Placement(fraSped).field(optSped_Todos).field(optSped_Sim).field(optSped_Nao);
  // Each row of frames sized by its own frames, not aligned in columns with the others.
  ui::Placement(panFiltros_1).row().field(fraEmitente).field(fraPeriodo).field(fraPedido);
  ui::Placement(panFiltros_2).row().field(fraProdutos).field(fraDiversos).field(fraSped);
  ui::Placement(panFiltros).wide(panFiltros_1).wide(panFiltros_2);

  ui::Placement(fraClasse)
      .row()
      .field(chkClass_Produto_Acabado)
      .field(chkClass_Consumo_Proprio)
      .field(chkClass_Composto)
      .row()
      .field(chkClass_Materia_Prima)
      .field(chkClass_Descartavel)
      .field(chkClass_Importado);
  // The quality and fiscal filters (the latter lists every movement type by name) would leave
  // the views no room: they stand with the further filters.
  ui::Placement(panFiltros_3).row().field(fraFiscais).field(fraClasse);
  ui::Placement(fraMaisFiltros).wide(fraQualidade).wide(panFiltros_3);

  ui::Placement(panRpt).buttons(
      {cmdRptPreview, cmdExportCSV, cmdField, cmdCollapse, cmdExpand, cmdMarcar, cmdDesmarcar});
  ui::Placement(panRpt_Anal)
      .buttons({cmdRptPreview_Anal, cmdExportCSV_Anal, cmdField_Anal, cmdGroup_SubTotal,
                cmdCollapse_Anal, cmdExpand_Anal, cmdMarcarAnal, cmdDesmarcarAnal});
  ui::Placement(tabNF, 0).wide(panRpt).wide(rptNF_Sintetico);
  ui::Placement(tabNF, 1).wide(panRpt_Anal).wide(rptNF_Analitico);

  // The tabs and the further filters are both placed in the form, but cmdMaisFiltros_Click shows
  // only one of them at a time; the constructor starts with the filters hidden.
  ui::Placement form(*this);
  form.wide(CommandBars)
      .wide(panLabel_Filial)
      .wide(panFiltros)
      .wide(tabNF)
      .wide(fraMaisFiltros)
      .wide(stdStatus);
}

void frm_Fiscal_Document_In_Maint::Form_Load() {
  core::RestoreWindowState(*this);
  // An error while filling the lists or building the bar is reported and the window still opens,
  // so later code has to cope with empty lists or a missing bar.
  try {
    mod_Shared::FillBranchCombo(cboFilial, true);
    fill_lists();
    Criar_CommandBars();
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frm_Fiscal_Document_In_Maint.Form_Load()");
  }
  core::set_main_watermark(rptNF_Sintetico);
  core::set_main_watermark(rptNF_Analitico);
  stdStatus.ClearPanels();
  stdStatus.AddPanel().SetAutoSize(ui::sbrSpring);
  stdStatus.SetBackColor(ui::RGB(191, 219, 255));
}

void frm_Fiscal_Document_In_Maint::Form_Unload(int& /*Cancel*/) {
  core::SaveWindowState(*this);
  frmFieldChooser::CloseUnlessActive();
}

// Each list starts with an "all" entry at position 0, which Gerar_Filtro recognises by its index.
// Clearing first lets the method run again without doubling entries.
void frm_Fiscal_Document_In_Maint::fill_lists() {
  cboSerie.Clear();
  ui::add_keyed(cboSerie, "<TODAS>", "");
  // Offers the single-digit series 0 to 9; for instance "Série 3" carries the key "3".
  for (int d = 0; d <= 9; ++d)
    ui::add_keyed(cboSerie, "Série " + std::to_string(d), std::to_string(d));
  cboSerie.SetListIndex(0);
  // The series list above needs no connection. From here on a failing query leaves the remaining
  // lists unfilled and passes the exception to Form_Load.
  db::Connection& conn = Session().Connection();
  cboTipoMovimento.Clear();
  ui::add_keyed(cboTipoMovimento, "<TODOS>", "");
  for (const bs::KeyedText& t : bs::entry_movement_types(conn))
    ui::add_keyed(cboTipoMovimento, t.text, t.key);
  cboTipoMovimento.SetListIndex(0);
  cboModelo.Clear();
  ui::add_keyed(cboModelo, "<TODOS>", "");
  for (const bs::KeyedText& t : bs::fiscal_models(conn)) ui::add_keyed(cboModelo, t.text, t.key);
  cboModelo.SetListIndex(0);
}

// Reads the controls without changing them. A condition whose control is empty or on its "all"
// entry is mostly left at the default of BrowseFilter, so a new filter needs a default that means
// no restriction.
bs::BrowseFilter frm_Fiscal_Document_In_Maint::Gerar_Filtro() const {
  bs::BrowseFilter f;
  f.analytic = tabNF.Tab() == 1;
  // With a single branch the list holds "<TODOS>" and it: no branch condition.
  if (cboFilial.ListIndex() > 0 && cboFilial.ListCount() > 2)
    f.site = mod_Shared::BranchCodeOf(cboFilial);
  f.customers = optCliente.Value();
  f.emitters = keys_of(perEmitente);
  // The start date decides whether there is a period at all. Without it the end date and the
  // choice between issue and entry date are ignored.
  if (dtrPeriodo.StartDate()) {
    f.by_entry = optNF_Entrada.Value();
    f.from = dtrPeriodo.StartDate();
    f.to = dtrPeriodo.EndDate();
  }
  if (cboSerie.ListIndex() > 0) f.series = ui::selected_key(cboSerie);
  const std::string number = vb::Trim(txtDocu_Numb.Text());
  // Pads here too, since the filter may be built while the box still holds what was typed: "123"
  // becomes "0000000123". The width equals the box's maximum length.
  if (!number.empty()) f.number = Voq_Proc::ZeroFill(number, 10);
  if (!vb::Trim(txtArquivo.Text()).empty()) f.file = txtArquivo.Text();
  f.products = keys_of(perProdutos);
  f.buy_order = vb::Trim(txtPedido_Compra.Text());
  // The description is filled only when perCFOP_Search finds the code, so a code that did not
  // resolve adds no condition.
  if (!perCFOP.Description().empty()) f.cfop = vb::Trim(perCFOP.Code());
  f.run = vb::Trim(txtCorrida.Text());
  f.quarantine = ticked(chkQuarentena);
  f.rri = vb::Trim(txtRRI.Text());
  // Three states: 1 for audited, 0 for not audited, and the default left in place when "Todas" is
  // chosen.
  if (optSped_Sim.Value()) f.audited = 1;
  if (optSped_Nao.Value()) f.audited = 0;
  if (cboTipoMovimento.ListIndex() > 0) f.movement_type = ui::selected_key(cboTipoMovimento);
  if (cboModelo.ListIndex() > 0) f.model = ui::selected_key(cboModelo);
  f.composed = ticked(chkClass_Composto);
  f.own_use = ticked(chkClass_Consumo_Proprio);
  f.disposable = ticked(chkClass_Descartavel);
  f.imported = ticked(chkClass_Importado);
  f.raw_material = ticked(chkClass_Materia_Prima);
  f.finished = ticked(chkClass_Produto_Acabado);
  return f;
}

// Both the tab change and the refresh button come through here. Errors from either loader are
// reported here, and the steps after the try block still run.
void frm_Fiscal_Document_In_Maint::RefreshGrid() {
  if (ActiveControl() == &dtrPeriodo) tabNF.SetFocus();
  try {
    if (tabNF.Tab() == 1)
      RefreshGrid_Analitico();
    else
      RefreshGrid_Sintetico();
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frm_Fiscal_Document_In_Maint.RefreshGrid()");
  }
  // The views are hidden while the further filters are open; the toggle swaps them back so that
  // the result can be seen.
  if (!tabNF.Visible()) cmdMaisFiltros_Click();
  // Loading replaces the rows and with them the selection, on which the command states depend.
  Atualizar_Comandos();
}

void frm_Fiscal_Document_In_Maint::cmdMaisFiltros_Click() {
  // The caption doubles as the state: ending in ">>" means the views are showing and the filters
  // come next. A change to the button text must keep that ending in step, or the toggle sticks on
  // one side.
  const bool to_filters = cmdMaisFiltros.Caption().ends_with(">>");
  tabNF.SetVisible(!to_filters);
  fraMaisFiltros.SetVisible(to_filters);
  cmdMaisFiltros.SetCaption(to_filters ? "<< &Mais Filtros" : "&Mais Filtros >>");
}

// Returns the filters to their starting values but leaves the branch and the period dates alone.
// It does not reload the grid; the user refreshes afterwards.
void frm_Fiscal_Document_In_Maint::cmdLimpar_Click() {
  optFornecedor.SetValue(true);
  perEmitente.RemoveAll();
  perProdutos.RemoveAll();
  cboSerie.SetListIndex(0);
  for (ui::TextBox* t : {&txtDocu_Numb, &txtArquivo, &txtCorrida, &txtPedido_Compra, &txtRRI})
    t->SetText("");
  optNF_Emissao.SetValue(true);
  perCFOP.ClearField();
  chkQuarentena.SetValue(ui::vbUnchecked);
  optSped_Todos.SetValue(true);
  // Both lists depend on queries whose failure does not close the window, so they can be empty;
  // position 0 is selected only if it exists.
  if (cboTipoMovimento.ListCount() > 0) cboTipoMovimento.SetListIndex(0);
  if (cboModelo.ListCount() > 0) cboModelo.SetListIndex(0);
  for (ui::CheckBox* c : {&chkClass_Produto_Acabado, &chkClass_Consumo_Proprio, &chkClass_Composto,
                          &chkClass_Materia_Prima, &chkClass_Descartavel, &chkClass_Importado})
    c->SetValue(ui::vbUnchecked);
}

void frm_Fiscal_Document_In_Maint::txtDocu_Numb_LostFocus() {
  const std::string typed = vb::Trim(txtDocu_Numb.Text());
  // An empty box stays empty. Padding it would give ten zeros, which the filter would take for a
  // document number.
  if (!typed.empty()) txtDocu_Numb.SetText(Voq_Proc::ZeroFill(typed, 10));
}

// Resolves either a code typed by the user or a choice from the search dialog. Suppliers go to the
// shared resolver; the rest handles customers.
void frm_Fiscal_Document_In_Maint::perEmitente_Search(std::string& key, bool& found, int mode) {
  if (!optCliente.Value()) return resolve_supplier(perEmitente, key, found, mode);
  db::Connection& conn = Session().Connection();
  std::string chosen;
  if (mode == ui::kLookupSearch) {
    Cls_Search_Customer search;
    // Leaving the search without a choice returns with key and found as the caller passed them,
    // and the field unchanged.
    if (!search.ShowSearch(false)) return;
    chosen = vb::Trim(search.CustomerKey());
    if (chosen.empty()) return;
    perEmitente.SetCode(bs::customer_code(conn, chosen));
  } else {
    // A customer key is the company code followed by the typed code: with company "01" and code
    // "000123" the key is "01000123".
    chosen = Session().CompanyCode + vb::Trim(perEmitente.Code());
  }
  perEmitente.SetDescription(bs::customer_name(conn, chosen));
  // The name lookup is the existence test: no name means not found, and the key is emptied so that
  // an unresolved one is not passed on.
  found = !perEmitente.Description().empty();
  key = found ? chosen : std::string();
}

void frm_Fiscal_Document_In_Maint::perProdutos_Search(std::string& key, bool& found, int mode) {
  resolve_product(perProdutos, key, found, mode);
}

// Here the code shown and the key are the same value, so no conversion is needed as it is for
// customers.
void frm_Fiscal_Document_In_Maint::perCFOP_Search(std::string& key, bool& found, int mode) {
  db::Connection& conn = Session().Connection();
  if (mode == ui::kLookupSearch) {
    Cls_Search_Generic search;
    search.Table = "fiscal_classification";
    search.SearchField = "clas_desc";
    search.ReturnField = "clas_pkey";
    // A cancelled search or an empty choice leaves the field and both output arguments untouched.
    if (!search.ShowSearch("", false) || search.GenericPkey().empty()) return;
    perCFOP.SetCode(search.GenericPkey());
    key = search.GenericPkey();
  } else {
    key = vb::Trim(perCFOP.Code());
  }
  // Runs for typed and searched codes alike. An unknown code clears the description, which also
  // keeps it out of Gerar_Filtro.
  perCFOP.SetDescription(bs::cfop_description(conn, key));
  found = !perCFOP.Description().empty();
}

}  // namespace purchasing::inbound
