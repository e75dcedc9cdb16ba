/*
 * Builds and runs the quotation request console: a form that turns its filter fields into a query
 * and shows the answer in one of two grids. Montar_Filtro gathers the fields into a RequestFilter,
 * the store makes a statement of it, and the loader of the page shown binds the rows, captions the
 * cells, applies the saved layout, populates and adds subtotals. Both pages share the one filter,
 * but just the page shown is loaded, so a change of page queries again. The pages and the further
 * filters take turns on screen, and the caption of cmdMaisFiltros holds which of them is up.
 * Command states follow the selected row and are worked out again after each load.
 */
#include "purchasing/screens/quotations/frmSC_Maintenance.h"

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/window_state.h"
#include "core/screens/grids/frmFieldChooser.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/session_context.h"
#include "core/settings/user_settings.h"
#include "core/text/records_found.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "purchasing/screens/buy_orders/browse/supplier_field.h"
#include "purchasing/screens/requisitions/product_field.h"
#include "sales/screens/sales_flow/flow_grids.h"

namespace purchasing::quotations {

namespace {

using sales::flow::ColumnLook;
constexpr int L = ui::vbLeftJustify, C = ui::vbCenter, R = ui::vbRightJustify;

bool ticked(const ui::CheckBox& box) { return box.Value() == ui::vbChecked; }

// Sets the cell's caption and leaves its value alone; null and empty cells return early. The
// suffix is added after formatting because a "%" inside a VB format multiplies by 100: 12.5 would
// read as 1250%, while "#0.00" with the suffix keeps it at 12.5%.
void show(ui::ReportRecordItem& item, const char* format, const char* suffix = "") {
  const vb::Variant& v = item.Value();
  if (v.is_null() || v.is_empty()) return;
  item.SetCaption(vb::Format(v, format) + suffix);
}

// Look of the synthetic column at position i, handed to bind_result as a callback. Positions 0 to
// 3 start shown, 4 to 15 start hidden, and kKey (16) and up are not offered to the user. The
// tables follow the column order of the synthetic statement, so a column added there has to be
// added here and in kKey too.
ColumnLook synthetic_look(int i) {
  static constexpr int widths[16] = {10, 15, 60, 15, 10, 10, 5, 10, 10, 10, 10, 10, 10, 10, 10, 10};
  static constexpr int aligns[16] = {C, C, L, R, L, L, C, C, C, L, L, C, L, L, C, L};
  ColumnLook look;
  // This return also keeps the index inside the tables, which hold exactly 16 entries.
  if (i >= frmSC_Maintenance::kKey) {
    look.offered = false;
    return look;
  }
  look.shown = i <= 3;
  look.align = aligns[i];
  look.width = widths[i];
  return look;
}

// The analytic counterpart: positions 0 to 7 start shown, and the early return at kItemKey (32)
// guards a table of 32 alignments. No widths are given, so ColumnLook's default stands.
ColumnLook analytic_look(int i) {
  static constexpr int aligns[32] = {C, C, L, L, R, R, R, C, R, R, C, R, R, R, R, R,
                                     R, R, R, L, L, C, L, L, L, L, C, L, L, C, L, L};
  ColumnLook look;
  if (i >= frmSC_Maintenance::kItemKey) {
    look.offered = false;
    return look;
  }
  look.shown = i <= 7;
  look.align = aligns[i];
  return look;
}

}  // namespace

frmSC_Maintenance::frmSC_Maintenance() : ui::Form("frmSC_Maintenance") {
  SetCaption(kCaption);
  set_mdi_child(true);
  tabSC.SetTabCaption(0, "Sintético");
  tabSC.SetTabCaption(1, "&Analítico");
  perFornecedor.SetCodeWidth(6);
  perProduto.SetZeroFill(false);
  txtNumeroPedido.SetMaxLength(20);
  txtDoc_Requisitante.SetMaxLength(20);
  // Criar_CommandBars finds its icons by these same keys, so a key renamed here must be renamed
  // there.
  for (const char* key : {"Novo", "Detalhes", "Alterar", "Excluir", "Imprimir", "Gerar_Pedido",
                          "Consultar_Pedido", "Fechar"})
    imgList.Add(-1, key);
  wire();
  layout_panel();
  optEmissao.SetValue(true);
  // The closed state must agree with the button's first caption, "&Mais Filtros >>", since
  // cmdMaisFiltros_Click tells the state from that text.
  fraMaisFiltros.SetVisible(false);
}

void frmSC_Maintenance::wire() {
  cmdRefreshGrid.Click = [this] { cmdRefreshGrid_Click(); };
  cmdLimpar.Click = [this] { cmdLimpar_Click(); };
  cmdMaisFiltros.Click = [this] { cmdMaisFiltros_Click(); };
  perFornecedor.Search = [this](std::string& k, bool& f, int m) {
    resolve_supplier(perFornecedor, k, f, m);
  };
  perProduto.Search = [this](std::string& k, bool& f, int m) {
    resolve_product(perProduto, k, f, m);
  };
  // Captures nothing but the form, so the three handlers below can each keep a copy after wire()
  // has returned.
  auto refresh_on_enter = [this](int& key) {
    if (key == ui::vbKeyReturn) cmdRefreshGrid_Click();
  };
  txtNumeroPedido.KeyPress = refresh_on_enter;
  txtDoc_Requisitante.KeyPress = refresh_on_enter;
  txtID_Cotacao.KeyPress = refresh_on_enter;
  // The clicked index is ignored because RefreshGrid asks tabSC which page is up.
  tabSC.TabClick = [this](int) { RefreshGrid(); };
  // One row at a time, as the commands work on a single request.
  for (ui::ReportControl* grid : {&rptSC_Sintetico, &rptSC_Analitico}) {
    grid->SetMultipleSelection(false);
    grid->SelectionChanged = [this] { Habilitar_Comandos(); };
    grid->RowDblClick = [this](ui::ReportRow& row, ui::ReportRecordItem* item) {
      // A double click outside a cell, or on a row without a record such as a group heading, does
      // nothing. Otherwise it goes the same way as the toolbar button with id 20, "Detalhar
      // Solicitação".
      if (!item || !row.Record()) return;
      if (ui::CommandBarControl* details = bar_control(20)) CommandBars_Execute(*details);
    };
  }
  CommandBars.Execute = [this](ui::CommandBarControl& c) { CommandBars_Execute(c); };
  tmrResize.Tick = [this] { tmrResize.SetEnabled(false); };

  // One grid tool: its button on each page, the shared tip and the shared action. The action
  // receives the grid to work on and whether that is the analytic one, so a tool is written once
  // and serves both pages.
  struct Tool {
    ui::CommandButton& synthetic;
    ui::CommandButton& analytic;
    const char* tip;
    std::function<void(ui::ReportControl&, bool)> run;
  };
  const Tool tools[] = {
      {cmdRptPreview, cmdRptPreview_Anal, "Imprimir em tela o resultado do da pesquisa",
       [this](ui::ReportControl&, bool a) { preview(a); }},
      {cmdField, cmdField_Anal, "Personalizar exibição de campos",
       [this](ui::ReportControl& g, bool) { frmFieldChooser::ShowFor(*this, g); }},
      {cmdCollapse, cmdCollapse_Anal, "Recolher grupos",
       [](ui::ReportControl& g, bool) {
         ui::BusyPointer busy;
         Cls_CodeJock().Report_CollapseGroups(g.Rows());
       }},
      {cmdExpand, cmdExpand_Anal, "Expandir grupos",
       [](ui::ReportControl& g, bool) {
         ui::BusyPointer busy;
         Cls_CodeJock().Report_ExpandGroups(g);
       }},
      {cmdExportCSV, cmdExportCSV_Anal, "Exportar para arquivo tipo CSV",
       [this](ui::ReportControl&, bool a) { export_csv(a); }},
  };
  for (const Tool& t : tools) {
    t.synthetic.SetToolTipText(t.tip);
    t.analytic.SetToolTipText(t.tip);
    // Each handler takes its own copy of run, because the tools array is gone once wire() returns
    // and a reference to t would dangle.
    t.synthetic.Click = [this, run = t.run] { run(rptSC_Sintetico, false); };
    t.analytic.Click = [this, run = t.run] { run(rptSC_Analitico, true); };
  }
}

// Works from the inside out: fields into frames, frames into panels and tab pages, and those into
// the form. fraMaisFiltros and tabSC sit one under the other, but the toggle shows just one of
// them at a time.
void frmSC_Maintenance::layout_panel() {
  ui::Placement(fraFornecedor).field(perFornecedor);
  ui::Placement(fraProduto).field(perProduto);
  ui::Placement(fraPeriodo).row().field(optEmissao).field(optEntrega).row().field(dtrPeriodo);
  ui::Placement(fraNumero).field(txtNumeroPedido);
  ui::Placement(fraCotacao).field(txtID_Cotacao);
  ui::Placement(fraBotoes).field(cmdMaisFiltros).field(cmdRefreshGrid).field(cmdLimpar);
  ui::Placement filters(panFiltros);
  filters.row().field(fraFornecedor).field(fraProduto);
  filters.row().field(fraPeriodo).field(fraNumero).field(fraCotacao).field(fraBotoes);

  ui::Placement(fraObs).field(chkObs_Estoque).field(chkObs_Venda).field(chkObs_UsoInterno);
  ui::Placement(fraItens).field(chkParcial).field(chkTotalEntregue).field(chkTotalPendente);
  ui::Placement(fraOrigem).field(chkOrigem_Nacional).field(chkOrigen_Importado);
  ui::Placement(fraDocumento).field(txtDoc_Requisitante);
  ui::Placement(fraMaisFiltros)
      .row()
      .field(fraObs)
      .field(fraItens)
      .field(fraOrigem)
      .field(fraDocumento);

  ui::Placement(panRpt).buttons({cmdRptPreview, cmdField, cmdCollapse, cmdExpand, cmdExportCSV});
  ui::Placement(panRpt_Anal)
      .buttons(
          {cmdRptPreview_Anal, cmdField_Anal, cmdCollapse_Anal, cmdExpand_Anal, cmdExportCSV_Anal});
  ui::Placement(tabSC, 0).wide(panRpt).wide(rptSC_Sintetico);
  ui::Placement(tabSC, 1).wide(panRpt_Anal).wide(rptSC_Analitico);
  ui::Placement(*this)
      .wide(CommandBars)
      .wide(panFiltros)
      .wide(fraMaisFiltros)
      .wide(tabSC)
      .wide(stdStatus);
}

void frmSC_Maintenance::Form_Load() {
  core::RestoreWindowState(*this);
  // The bar has to exist before Habilitar_Comandos, which looks its buttons up by id and skips
  // those it does not find; in the other order the first states would be lost.
  Criar_CommandBars();
  Habilitar_Comandos();
  core::set_main_watermark(rptSC_Sintetico, 2);
  core::set_main_watermark(rptSC_Analitico, 2);
  // Both ends start at today and optEmissao is already on, so the first refresh is limited to
  // today unless the user changes the period. Nothing is queried during the load itself.
  dtrPeriodo.SetStartDate(vb::Date());
  dtrPeriodo.SetEndDate(vb::Date());
  stdStatus.ClearPanels();
  // The first panel takes the spare width and so pushes the count, in the second, to the far end.
  stdStatus.AddPanel().SetAutoSize(ui::sbrSpring);
  stdStatus.AddPanel().SetAutoSize(ui::sbrContents);  // the count of the last load
  stdStatus.SetBackColor(ui::RGB(191, 219, 255));
}

void frmSC_Maintenance::Form_Activate() { tmrResize.SetEnabled(true); }

void frmSC_Maintenance::Form_Unload(int&) {
  core::SaveWindowState(*this);
  frmFieldChooser::CloseUnlessActive();
}

// Reads the screen into a filter without changing anything; both loaders call it, so the two pages
// always answer the same question.
requests::RequestFilter frmSC_Maintenance::Montar_Filtro() const {
  requests::RequestFilter f;
  for (int i = 0; i < perFornecedor.ListCount(); ++i)
    f.suppliers.push_back(perFornecedor.GetPkey(i));
  // The key counts only when the field has a description, so a typed code that was not resolved
  // does not filter.
  if (!vb::Trim(perProduto.Description()).empty()) f.product = vb::Trim(perProduto.Key());
  f.for_stock = ticked(chkObs_Estoque);
  f.for_sale = ticked(chkObs_Venda);
  f.internal_use = ticked(chkObs_UsoInterno);
  f.by_delivery = optEntrega.Value();
  if (optEmissao.Value() || optEntrega.Value()) {
    // Without a start date neither end is set, and an end date alone is ignored: an empty start
    // with an end of 10 March gives no period at all, while a start of 10 March with an empty end
    // gives that one day.
    f.from = dtrPeriodo.StartDate();
    // A period without its end date ends on its start day.
    if (f.from) f.to = dtrPeriodo.EndDate().value_or(*f.from);
  }
  f.number = txtNumeroPedido.Text();
  // The numeric field is cut to a whole number; 0 is what cmdLimpar_Click puts there to clear it.
  f.quotation_id = static_cast<long long>(txtID_Cotacao.Value());
  f.partial = ticked(chkParcial);
  f.bought = ticked(chkTotalEntregue);
  f.pending = ticked(chkTotalPendente);
  f.national = ticked(chkOrigem_Nacional);
  f.imported = ticked(chkOrigen_Importado);
  f.served_document = txtDoc_Requisitante.Text();
  return f;
}

// Panels are counted from 1, and the loop makes sure the second one exists before it is written
// to. The noun carries a singular and a plural for the text.
void frmSC_Maintenance::show_count(int count, Voq_Proc::FoundNoun noun) {
  while (stdStatus.PanelCount() < 2) stdStatus.AddPanel().SetAutoSize(ui::sbrContents);
  stdStatus.Panel(2).SetText(Voq_Proc::LocatedText(count, noun));
}

// Loads the synthetic page. The cells are captioned after binding and before Populate, and the
// subtotals come last, over the populated grid. Errors are left to RefreshGrid, which catches
// them.
void frmSC_Maintenance::Carregar_Solicitacoes() {
  ui::BusyPointer busy;
  // Lets waiting window events run before the query holds up the thread. The filter is read
  // afterwards, so it takes in whatever those events changed.
  ui::DoEvents();
  const requests::Statement st = requests::synthetic_statement(
      Montar_Filtro(), buy_orders::browse::criticality_labels_of_settings());
  db::Recordset rs = Session().Connection().open(st.sql, st.params);
  sales::flow::bind_result(rptSC_Sintetico, rs, synthetic_look);
  // Column 3 is the amount; the subtotal below uses the same position and format.
  for (int n = 0; n < rptSC_Sintetico.Records().Count(); ++n)
    show(rptSC_Sintetico.Records().Record(n).Item(3), "CURRENCY");
  Cls_CodeJock().Load_Layout(*this, rptSC_Sintetico, "");
  // With the further filters open the pages are hidden, and the toggle then brings them back so
  // that the result can be seen.
  if (!tabSC.Visible()) cmdMaisFiltros_Click();
  rptSC_Sintetico.Populate();
  Cls_CodeJock totals;
  totals.AddSubtotal(3, "CURRENCY");
  totals.DoSubtotal(rptSC_Sintetico);
  Habilitar_Comandos();
  show_count(rptSC_Sintetico.Records().Count(), {"pedido de compra", "pedidos de compra"});
}

// Loads the analytic page by the same steps as Carregar_Solicitacoes, with one row per item.
void frmSC_Maintenance::Carregar_Itens_Solicitacoes() {
  ui::BusyPointer busy;
  ui::DoEvents();
  const requests::Statement st = requests::analytic_statement(
      Montar_Filtro(), buy_orders::browse::criticality_labels_of_settings());
  db::Recordset rs = Session().Connection().open(st.sql, st.params);
  sales::flow::bind_result(rptSC_Analitico, rs, analytic_look);
  for (int n = 0; n < rptSC_Analitico.Records().Count(); ++n) {
    ui::ReportRecord& r = rptSC_Analitico.Records().Record(n);
    // The numbers are positions in the analytic statement: dates, quantities, amounts,
    // percentages, then a plain factor-free number at 15. A column inserted in that statement
    // shifts these lists, the subtotals below, analytic_look and kItemKey together.
    for (int i : {1, 7}) show(r.Item(i), "dd/MM/yyyy");
    for (int i : {4, 8, 9}) show(r.Item(i), "#,###,##0.000");
    for (int i : {5, 6, 11, 13, 17, 18}) show(r.Item(i), "CURRENCY");
    for (int i : {12, 14, 16}) show(r.Item(i), "#0.00", "%");
    show(r.Item(15), "#0.00");
  }
  Cls_CodeJock().Load_Layout(*this, rptSC_Analitico, "");
  if (!tabSC.Visible()) cmdMaisFiltros_Click();
  rptSC_Analitico.Populate();
  Cls_CodeJock totals;
  // Each subtotal repeats the format its column got above, so totals and cells read alike.
  // Unit-like columns such as 5 and the percentages get none.
  totals.AddSubtotal(4, "#,###,##0.000");
  totals.AddSubtotal(6, "CURRENCY");
  totals.AddSubtotal(8, "#,###,##0.000");
  totals.AddSubtotal(9, "#,###,##0.000");
  totals.AddSubtotal(18, "CURRENCY");
  totals.DoSubtotal(rptSC_Analitico);
  Habilitar_Comandos();
  show_count(rptSC_Analitico.Records().Count(), {"item", "itens"});
}

void frmSC_Maintenance::cmdRefreshGrid_Click() { RefreshGrid(); }

void frmSC_Maintenance::RefreshGrid() {
  // The loaders read the period from dtrPeriodo, so the focus leaves that field before they run,
  // provided the tabs can take it.
  if (ActiveControl() == &dtrPeriodo && tabSC.can_take_focus()) tabSC.SetFocus();
  try {
    if (tabSC.Tab() == 1)
      Carregar_Itens_Solicitacoes();
    else
      Carregar_Solicitacoes();
  } catch (...) {
    // After a reported error the method goes on, so the lines below also run for a failed load.
    Marn_Generic::HandleError(true, false, "frmSC_Maintenance.RefreshGrid()");
  }
  // A loader that finished has already done both of these steps, and repeating them changes
  // nothing. After a failure they bring the pages back and match the commands to whatever rows the
  // grid still has.
  if (!tabSC.Visible()) cmdMaisFiltros_Click();
  Habilitar_Comandos();
}

// Resets the fields without querying, so the grid keeps its last result until the next refresh.
// The period goes back to today rather than to empty, and the choice between optEmissao and
// optEntrega stays.
void frmSC_Maintenance::cmdLimpar_Click() {
  perFornecedor.RemoveAll();
  dtrPeriodo.SetStartDate(vb::Date());
  dtrPeriodo.SetEndDate(vb::Date());
  txtNumeroPedido.SetText("");
  txtDoc_Requisitante.SetText("");
  perProduto.ClearField();
  for (ui::CheckBox* c : {&chkObs_Estoque, &chkObs_UsoInterno, &chkObs_Venda, &chkOrigem_Nacional,
                          &chkOrigen_Importado, &chkParcial, &chkTotalEntregue, &chkTotalPendente})
    c->SetValue(ui::vbUnchecked);
  txtID_Cotacao.SetValue(0);
}

// Swaps the pages and the further filters, taking the current state from the caption. "&Mais
// Filtros >>" ends with ">>", so the filters open and the caption becomes "<< &Mais Filtros"; that
// one does not end with ">>", so the next click goes back. Text changed in one place only would
// break the swap.
void frmSC_Maintenance::cmdMaisFiltros_Click() {
  const bool to_filters = cmdMaisFiltros.Caption().ends_with(">>");
  tabSC.SetVisible(!to_filters);
  fraMaisFiltros.SetVisible(to_filters);
  cmdMaisFiltros.SetCaption(to_filters ? "<< &Mais Filtros" : "&Mais Filtros >>");
}

}  // namespace purchasing::quotations
