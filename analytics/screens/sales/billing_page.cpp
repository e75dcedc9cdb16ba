/*
 * Runs the billing page that the sales centre, a product window and a customer window share, with
 * a grid on one tab and a chart on the other. The owner in the context decides which analyses and
 * controls appear and which key restricts the data. Filter gathers the fields into a
 * BillingFilter; the refresh methods adjust it and hand it to a Cls_Grafics_Qry_Faturamento made
 * for that one call. The chosen list positions select the analysis, so the caption lists and the
 * index tests must change together. set_up fills the lists and has to run before enter, which
 * selects entries and loads the grid.
 */
#include "analytics/screens/sales/billing_page.h"

#include "analytics/sales/document_lists_store.h"
#include "analytics/sales/sales_centre_services.h"
#include "analytics/sales/sales_centre_store.h"
#include "analytics/screens/sales/Cls_Grafics_Qry.h"
#include "analytics/screens/sales/chart_layouts.h"
#include "analytics/screens/sales/frmProduct_Analise_VendasFat.h"
#include "analytics/screens/sales/grid_print.h"
#include "core/screens/forms/form_instances.h"
#include "core/services/hook_registry.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "forms/screens/search/Cls_Search_Family.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace analytics::sales_centre {

namespace {

// The number in front is read back: cboFat_Layout_Graph_Click passes the chosen text to
// layout_code. It is not the position in the list, as "14 - 2D Pizza" stands at position 10.
const char* const kLayouts[] = {"0 - 3D Barras",     "1 - 2D Barras", "2 - 3D Linhas",
                                "3 - 2D Linhas",     "4 - 3D Área",   "5 - 2D Área",
                                "6 - 3D Passo",      "7 - 2D Passo",  "8 - 3D Combinação",
                                "9 - 2D Combinação", "14 - 2D Pizza", "16 - 2D XY"};
// A position in kLayouts, not a layout code; here both happen to be 3, the two-dimensional lines.
constexpr int kDefaultLayout = 3;

// The sequence is tied to the Analysis values below. The first nine come in threes of day, month
// and year, so the distance from the start of a group gives the period. The first three entries
// also serve the customer's page.
const char* const kCentreAnalyses[] = {"Faturamento Sintético Diário",
                                       "Faturamento Sintético Mensal",
                                       "Faturamento Sintético Anual",
                                       "Faturamento por Ramo de Atividade Diário",
                                       "Faturamento por Ramo de Atividade Mensal",
                                       "Faturamento por Ramo de Atividade Anual",
                                       "Faturamento por Família Diário",
                                       "Faturamento por Família Mensal",
                                       "Faturamento por Família Anual",
                                       "Faturamento por Produto Top N",
                                       "Faturamento por Produto",
                                       "Curva ABC do Produto"};
// Positions 0 to 2 analyse the product's items by period and 3 to 5 by line of business. The first
// three captions are used for the product's chart list as well.
const char* const kProductAnalyses[] = {
    "Representividade por Dia",     "Representividade por Mês",     "Representividade por Ano",
    "Por Ramo de Atividade Diário", "Por Ramo de Atividade Mensal", "Por Ramo de Atividade Anual"};
// The position is passed to TipoGrafico as the kind of chart: 0 to 2 are the billing charts, 3 to
// 5 the seller charts.
const char* const kChartAnalyses[] = {"Faturamento Diário",
                                      "Faturamento Mensal",
                                      "Faturamento Anual",
                                      "Desempenho de Vendedor Diário",
                                      "Desempenho de Vendedor Mensal",
                                      "Desempenho de Vendedor Anual"};
// The first three values mark where a group of three starts, the last three stand for a single
// entry. Index 4 lies in the group that starts at kLineOfBusiness, and 4 - 3 = 1 selects the
// month.
enum Analysis {
  kSynthetic = 0,
  kLineOfBusiness = 3,
  kFamily = 6,
  kTopN = 9,
  kProduct = 10,
  kAbc = 11
};

}  // namespace

// The seller list belongs to the caller and is kept by reference, so it must outlive the page. The
// handlers capture this, so the page must also stay at its address for as long as its controls can
// raise events.
BillingPage::BillingPage(ui::Form* form, Context context, ui::ComboBox& seller_combo)
    : tabFaturamento(form, "tabFaturamento", 2),
      cboFat_TipoAnalise(form, "cboFat_TipoAnalise", ui::vbComboDropdownList),
      cboOrdem_Fat(form, "cboOrdem_Fat", ui::vbComboDropdownList),
      flxFat_Grid(form, "flxFat_Grid"),
      cmdFat_RefreshGrid(form, "cmdFat_RefreshGrid", "Atualizar"),
      cmdFat_PrintGrid(form, "cmdFat_PrintGrid", "Imprimir"),
      cmdLimpar_Faturamento(form, "cmdLimpar_Faturamento", "&Limpar Filtros"),
      fraFat_Emissao(form, "fraFat_Emissao", "Emissão"),
      dtpFat_EmissaoInicio(form, "dtpFat_EmissaoInicio"),
      dtpFat_EmissaoFinal(form, "dtpFat_EmissaoFinal"),
      fraFat_Vendedor(form, "fraFat_Vendedor", "Vendedor"),
      optVendedorDaNota(form, "optVendedorDaNota", "Da Nota"),
      optVendedorDoCliente(form, "optVendedorDoCliente", "Do Cliente"),
      fraFat_Cliente(form, "fraFat_Cliente", "Clientes"),
      perFat_Clientes(form, "perFat_Clientes"),
      perFamily(form, "perFamily"),
      tbrFat_Toolbar(form, "tbrFat_Toolbar"),
      cboFat_TipoAnalise_Graph(form, "cboFat_TipoAnalise_Graph", ui::vbComboDropdownList),
      cboFat_Layout_Graph(form, "cboFat_Layout_Graph", ui::vbComboDropdownList),
      mscFat_Graphic(form, "mscFat_Graphic"),
      panLegenda(form, "panLegenda"),
      chkFat_Vendido(form, "chkFat_Vendido", "Vendido"),
      chkFat_Devolvido(form, "chkFat_Devolvido", "Devolvido"),
      chkFat_Total(form, "chkFat_Total", "Total"),
      chkShowLegend(form, "chkShowLegend", "Mostrar Legendas"),
      chkGraph_Suprimir(form, "chkGraph_Suprimir",
                        "Ocultar no gráfico período que não obteve nenhuma movimentação."),
      cmdPrintGraphFat(form, "cmdPrintGraphFat", "Imprimir"),
      context_(std::move(context)),
      seller_combo_(seller_combo) {
  tabFaturamento.SetTabCaption(0, "&Consultas");
  tabFaturamento.SetTabCaption(1, "&Gráfico de Desempenho");
  // Set before any Click handler is attached, so ticking the boxes here cannot start a chart
  // query.
  for (ui::CheckBox* c : {&chkFat_Vendido, &chkFat_Devolvido, &chkFat_Total})
    c->SetValue(ui::vbChecked);
  optVendedorDaNota.SetValue(true);
  perFat_Clientes.SetCodeWidth(6);
  perFat_Clientes.SetZeroFill(true);
  tbrFat_Toolbar.AddButton(-1, "Auditar", "Analisar");
  cboFat_TipoAnalise.Click = [this] { cboFat_TipoAnalise_Click(); };
  cmdFat_RefreshGrid.Click = [this] { cmdFat_RefreshGrid_Click(); };
  cmdFat_PrintGrid.Click = [this] { cmdFat_PrintGrid_Click(); };
  cmdPrintGraphFat.Click = [this] { cmdPrintGraphFat_Click(); };
  cmdLimpar_Faturamento.Click = [this] { cmdLimpar_Faturamento_Click(); };
  cboFat_TipoAnalise_Graph.Click = [this] { cboFat_TipoAnalise_Graph_Click(); };
  cboFat_Layout_Graph.Click = [this] { cboFat_Layout_Graph_Click(); };
  for (ui::CheckBox* c : {&chkFat_Vendido, &chkFat_Devolvido, &chkFat_Total, &chkGraph_Suprimir})
    c->Click = [this] { RefreshBillingChart(); };
  // Only switches the legend of the chart already drawn; no data is read again.
  chkShowLegend.Click = [this] {
    mscFat_Graphic.SetShowLegend(chkShowLegend.Value() == ui::vbChecked);
  };
  // The filter fields have no handler here that redraws the chart, so it is brought up to date on
  // arrival at its tab.
  tabFaturamento.TabClick = [this](int previous) {
    if (tabFaturamento.Tab() == 1 && previous != 1) RefreshBillingChart();
  };
  tbrFat_Toolbar.ButtonClick = [this](ui::ToolbarButton& b) {
    tbrFat_Toolbar_ButtonClick(b.Key());
  };
  perFat_Clientes.Search = [this](std::string& k, bool& f, int m) {
    perFat_Clientes_FindItem(k, f, m);
  };
  perFamily.Search = [this](std::string& k, bool& f, int m) { perFamily_FindItem(k, f, m); };
  // The owner is read from context_ because the parameter was moved from in the initializer list.
  const bool centre = context_.owner == Owner::Centre;
  const bool product = context_.owner == Owner::Product;
  fraFat_Vendedor.SetVisible(true);
  optVendedorDaNota.SetVisible(centre);
  optVendedorDoCliente.SetVisible(centre);
  fraFat_Cliente.SetVisible(context_.owner != Owner::Customer);
  perFamily.SetVisible(centre);
  tbrFat_Toolbar.SetVisible(centre);
  cboOrdem_Fat.SetVisible(centre);
  chkShowLegend.SetVisible(centre);
  chkGraph_Suprimir.SetVisible(!centre);
  cmdLimpar_Faturamento.SetVisible(product);
  cmdFat_PrintGrid.SetVisible(!product);
}

// Builds from the inside out: the frames receive their fields, the two tabs receive the frames,
// and the tab control goes into the parent's page last.
void BillingPage::place(ui::TabControl& parent, int page) {
  ui::Placement(fraFat_Emissao).row().field(dtpFat_EmissaoInicio).field("até", dtpFat_EmissaoFinal);
  ui::Placement(fraFat_Vendedor)
      .field(seller_combo_)
      .row()
      .field(optVendedorDaNota)
      .field(optVendedorDoCliente);
  ui::Placement(fraFat_Cliente).wide(perFat_Clientes);
  ui::Placement(tabFaturamento, 0)
      .field("Tipo de Análise", cboFat_TipoAnalise)
      .field("Ordem", cboOrdem_Fat)
      .row()
      .field(fraFat_Emissao)
      .field(fraFat_Vendedor)
      .field(fraFat_Cliente)
      .done()
      .field("Família", perFamily)
      .buttons({cmdFat_RefreshGrid, cmdLimpar_Faturamento, cmdFat_PrintGrid})
      .wide(tbrFat_Toolbar)
      .wide(flxFat_Grid);
  ui::Placement(panLegenda).row().field(chkFat_Vendido).field(chkFat_Devolvido).field(chkFat_Total);
  ui::Placement(tabFaturamento, 1)
      .row()
      .field("Tipo de Análise", cboFat_TipoAnalise_Graph)
      .field("Layout do Gráfico", cboFat_Layout_Graph)
      .done()
      .wide(mscFat_Graphic)
      .row()
      .field(panLegenda)
      .field(chkShowLegend)
      .done()
      .wide(chkGraph_Suprimir)
      .buttons({cmdPrintGraphFat});
  ui::Placement(parent, page).wide(tabFaturamento);
}

// The centre gets all its analyses, the product its own six, and the customer only the first three
// of the centre. Both arguments enable or disable the print buttons.
void BillingPage::set_up(bool print_grid, bool print_chart) {
  cboFat_Layout_Graph.Clear();
  for (const char* layout : kLayouts) cboFat_Layout_Graph.AddItem(layout);
  cboFat_Layout_Graph.SetListIndex(kDefaultLayout);
  cboFat_TipoAnalise.Clear();
  if (context_.owner == Owner::Centre)
    for (const char* a : kCentreAnalyses) cboFat_TipoAnalise.AddItem(a);
  else if (context_.owner == Owner::Product)
    for (const char* a : kProductAnalyses) cboFat_TipoAnalise.AddItem(a);
  else
    for (int i = 0; i < 3; ++i) cboFat_TipoAnalise.AddItem(kCentreAnalyses[i]);
  cboFat_TipoAnalise.SetListIndex(0);
  const vb::DateTime today = vb::Date();
  dtpFat_EmissaoInicio.SetValue(today);
  dtpFat_EmissaoFinal.SetValue(today);
  cboFat_TipoAnalise_Graph.Clear();
  // The product's page offers no seller charts, so its list stops after day, month and year.
  const int charts = context_.owner == Owner::Product ? 3 : 6;
  for (int i = 0; i < charts; ++i)
    cboFat_TipoAnalise_Graph.AddItem(context_.owner == Owner::Product ? kProductAnalyses[i]
                                                                      : kChartAnalyses[i]);
  cboFat_TipoAnalise_Graph.SetListIndex(0);
  // Called directly so that the grid headings, the order list and the audit button match the first
  // analysis, without counting on SetListIndex to raise Click.
  cboFat_TipoAnalise_Click();
  cmdFat_PrintGrid.SetEnabled(print_grid);
  cmdPrintGraphFat.SetEnabled(print_chart);
}

// On the centre only the dates are reset, and the chosen analysis and seller stay. The other
// owners go back to their first analysis, seller and chart but keep their dates. Either way the
// page opens on the grid tab with fresh data.
void BillingPage::enter() {
  if (context_.owner == Owner::Centre) {
    dtpFat_EmissaoInicio.SetValue(vb::Now());
    dtpFat_EmissaoFinal.SetValue(vb::Now());
  } else {
    cboFat_TipoAnalise.SetListIndex(0);
    seller_combo_.SetListIndex(0);
    cboFat_TipoAnalise_Graph.SetListIndex(0);
  }
  tabFaturamento.SetTab(0);
  cboFat_Layout_Graph.SetListIndex(kDefaultLayout);
  cmdFat_RefreshGrid_Click();
}

// Turns the fields into a filter for both the grid and the chart. The family is left out on
// purpose of this step: the callers add it for the analyses that use it. A customer's page never
// reads the customer list, which is hidden there, and filters by its own key instead.
BillingFilter BillingPage::Filter() const {
  BillingFilter f;
  f.start = dtpFat_EmissaoInicio.Value();
  f.end = dtpFat_EmissaoFinal.Value();
  f.seller = context_.seller();
  // The two seller options are shown on the centre only; elsewhere the seller of the document is
  // meant.
  f.customer_seller = context_.owner == Owner::Centre && optVendedorDoCliente.Value();
  if (context_.owner != Owner::Customer)
    for (int i = 0; i < perFat_Clientes.ListCount(); ++i)
      f.customers.push_back(vb::Trim(perFat_Clientes.GetPkey(i)));
  if (context_.owner == Owner::Product) f.product = context_.key();
  if (context_.owner == Owner::Customer) f.customers = {context_.key()};
  return f;
}

// Prepares the page for another analysis without running it. Cutting the grid to its header row
// drops the old results, so a row of the previous analysis cannot be audited under the new index.
void BillingPage::cboFat_TipoAnalise_Click() {
  const int index = cboFat_TipoAnalise.ListIndex();
  // Analyses other than the first three have no period heading of their own and keep the one found
  // here, or "DIA" when it is empty. LinePeriod later reads this heading to interpret the first
  // column.
  const std::string old_heading = flxFat_Grid.Cols() > 0 ? flxFat_Grid.TextMatrix(0, 0) : "DIA";
  flxFat_Grid.SetRows(1);
  flxFat_Grid.SetCols(4);
  flxFat_Grid.SetFixedRows(1);
  flxFat_Grid.SetFixedCols(0);
  const char* headings[] = {"DIA", "MÊS", "ANO"};
  flxFat_Grid.SetTextMatrix(
      0, 0,
      index >= 0 && index < 3 ? headings[index] : (old_heading.empty() ? "DIA" : old_heading));
  flxFat_Grid.SetColWidth(0, 1200);
  const char* columns[] = {"Vendas", "Devoluções", "TOTAL"};
  for (int c = 1; c < 4; ++c) {
    flxFat_Grid.SetTextMatrix(0, c, columns[c - 1]);
    flxFat_Grid.SetColWidth(c, 1800);
  }
  if (context_.owner != Owner::Centre) return;
  cboOrdem_Fat.Clear();
  cboOrdem_Fat.SetEnabled(false);
  // One branch is a temporary, so the whole expression yields a copy of the chosen list; binding
  // it to a const reference keeps that copy alive to the end of the method. The captions are added
  // in list order, so the selected position is the index that MontaGrid_Produto and
  // MontaGrid_Curva_ABC expect.
  const auto& orders = index == kAbc       ? Cls_Grafics_Qry_Faturamento::abc_orders()
                       : index == kProduct ? Cls_Grafics_Qry_Faturamento::product_orders()
                                           : std::vector<Cls_Grafics_Qry_Faturamento::Order>{};
  for (const auto& o : orders) cboOrdem_Fat.AddItem(o.caption);
  if (!orders.empty()) {
    cboOrdem_Fat.SetEnabled(true);
    cboOrdem_Fat.SetListIndex(0);
  }
  // Audit works on rows that stand for a period or a product; rows of a line of business or a
  // family have neither.
  const bool audit =
      (index >= 0 && index < 3) || index == kTopN || index == kProduct || index == kAbc;
  tbrFat_Toolbar.Button("Auditar")->SetEnabled(audit);
}

// Chooses the grid method by owner first and then by list index, since the same index means
// different analyses: 3 is the line of business for the centre and the product, while the
// customer's page has no such entry.
void BillingPage::cmdFat_RefreshGrid_Click() {
  ui::BusyPointer busy;
  cmdFat_RefreshGrid.SetEnabled(false);
  // The destructor enables the button again on every way out, the early returns and exceptions
  // included.
  struct Enable {
    ui::CommandButton& b;
    ~Enable() { b.SetEnabled(true); }
  } enable{cmdFat_RefreshGrid};
  // A product or customer page without a key would query without its main restriction, so the grid
  // is left as it is.
  if (context_.owner != Owner::Centre && context_.key().empty()) return;
  BillingFilter filter = Filter();
  const int index = cboFat_TipoAnalise.ListIndex();
  Cls_Grafics_Qry_Faturamento billing;
  if (context_.owner == Owner::Product) {
    // The cast relies on PeriodLayout numbering day, month and year from 0, as the caption lists
    // do.
    if (index >= 0 && index < 3)
      billing.MontaGrid_porProduto(Cls_Grafics_Qry_Faturamento::kProduto,
                                   static_cast<PeriodLayout>(index), flxFat_Grid, filter);
    else if (index >= 3 && index < 6)
      billing.MontaGrid_PorRamoAtividade(static_cast<PeriodLayout>(index - 3), flxFat_Grid, filter,
                                         true);
    return;
  }
  if (context_.owner == Owner::Customer) {
    if (index >= 0 && index < 3)
      billing.MontaGrid_Sintetico(static_cast<PeriodLayout>(index), flxFat_Grid, filter);
    return;
  }
  const std::string family = perFamily.Found() ? vb::Trim(perFamily.Key()) : std::string();
  // With a family chosen the items have to be summed, because the value of a whole document may
  // include items of other families.
  if (index >= 0 && index < 3) {
    filter.family = family;
    if (family.empty())
      billing.MontaGrid_Sintetico(static_cast<PeriodLayout>(index), flxFat_Grid, filter);
    else
      billing.MontaGrid_porProduto(Cls_Grafics_Qry_Faturamento::kFamilia,
                                   static_cast<PeriodLayout>(index), flxFat_Grid, filter);
  } else if (index >= kLineOfBusiness && index < kFamily) {
    billing.MontaGrid_PorRamoAtividade(static_cast<PeriodLayout>(index - kLineOfBusiness),
                                       flxFat_Grid, filter, false);
  } else if (index >= kFamily && index < kTopN) {
    billing.MontaGrid_porFamilia(static_cast<PeriodLayout>(index - kFamily), flxFat_Grid, filter);
  } else if (index == kTopN) {
    billing.MontaGrid_TopN(flxFat_Grid, filter);
  } else if (index == kProduct) {
    // With nothing selected ListIndex is -1, which becomes the first order.
    billing.MontaGrid_Produto(flxFat_Grid, filter, std::max(0, cboOrdem_Fat.ListIndex()));
  } else if (index == kAbc) {
    filter.family = family;
    billing.MontaGrid_Curva_ABC(flxFat_Grid, filter, std::max(0, cboOrdem_Fat.ListIndex()));
  }
}

// Draws the chart from the same fields as the grid but treats the seller differently. For a
// product or a family the seller stays in the filter, because ShowGraph does not apply its seller
// argument to items. In the other cases the seller leaves the filter and is passed separately.
void BillingPage::RefreshBillingChart() {
  const int index = cboFat_TipoAnalise_Graph.ListIndex();
  if (index < 0 || (context_.owner != Owner::Centre && context_.key().empty())) return;
  ui::BusyPointer busy;
  BillingFilter filter = Filter();
  // The chart counts the document's seller, whichever seller option the grid uses. It goes
  // apart from the filter: the seller charts draw its series within every seller's total.
  filter.customer_seller = false;
  std::string seller;
  int search = -1;
  if (context_.owner == Owner::Product) {
    search = Cls_Grafics_Qry_Faturamento::kProduto;  // the seller stays in the filter
  } else if (context_.owner == Owner::Centre && perFamily.Found()) {
    filter.family = vb::Trim(perFamily.Key());
    search = Cls_Grafics_Qry_Faturamento::kFamilia;
  } else {
    seller = filter.seller;
    filter.seller.clear();
  }
  Cls_Grafics_Qry_Faturamento billing;
  billing.ChartControl(&mscFat_Graphic);
  // The list holds at most six entries and a negative index has already returned, so the kind is
  // within 0 to 5 and ShowGraph does not raise its error for an unknown kind.
  billing.TipoGrafico(index);
  billing.ShowGraph(chkFat_Total.Value() == ui::vbChecked,
                    chkFat_Devolvido.Value() == ui::vbChecked,
                    chkFat_Vendido.Value() == ui::vbChecked, filter, seller, search);
}

// The boxes for sold, returned and total have no effect on the seller charts, so the centre swaps
// them for the legend switch. The legend is turned on because each seller is a separate series.
void BillingPage::cboFat_TipoAnalise_Graph_Click() {
  const int index = cboFat_TipoAnalise_Graph.ListIndex();
  if (context_.owner == Owner::Centre) {
    const bool sellers = index >= 3 && index <= 5;
    panLegenda.SetVisible(!sellers);
    chkShowLegend.SetVisible(sellers);
    if (sellers) chkShowLegend.SetValue(ui::vbChecked);
  }
  RefreshBillingChart();
}

// Changes the look of the chart in place, without querying again.
void BillingPage::cboFat_Layout_Graph_Click() {
  if (cboFat_Layout_Graph.ListIndex() < 0) return;
  mscFat_Graphic.SetChartType(chart_kind(layout_code(cboFat_Layout_Graph.Text())));
}

// Turns the first cell of a row back into the dates it covers. The heading tells the format and
// the length confirms it, so the "TOTAL" label, with five characters, matches none. On false,
// first and last are left untouched.
bool BillingPage::LinePeriod(const std::string& heading, const std::string& cell,
                             vb::DateTime& first, vb::DateTime& last) {
  const std::string text = vb::Trim(cell);
  if (heading == "DIA" && text.size() == 10) {
    // The cell reads day, month, year: "15/03/2024" is cut into 2024, 03 and 15.
    first = last = vb::DateSerial(std::stoi(text.substr(6, 4)), std::stoi(text.substr(3, 2)),
                                  std::stoi(text.substr(0, 2)));
    return true;
  }
  if (heading == "MÊS" && text.size() == 7) {
    const int month = std::stoi(text.substr(0, 2)), year = std::stoi(text.substr(3, 4));
    first = vb::DateSerial(year, month, 1);
    // Day 0 is the day before the first of the month. For "02/2024" this asks for day 0 of March
    // and gives 29/02/2024; for December, month 13 rolls into the next year and gives 31 December.
    last = vb::DateSerial(year, month + 1, 0);
    return true;
  }
  if (heading == "ANO" && text.size() == 4) {
    first = vb::DateSerial(std::stoi(text), 1, 1);
    last = vb::DateSerial(std::stoi(text), 12, 31);
    return true;
  }
  return false;
}

void BillingPage::tbrFat_Toolbar_ButtonClick(const std::string& key) {
  const int row = flxFat_Grid.Row();
  // Row 0 is the header, and the last row is where the period, Top N and ABC grids of the centre
  // keep their total.
  if (key != "Auditar" || row < 1 || row >= flxFat_Grid.Rows() - 1) return;
  const int index = cboFat_TipoAnalise.ListIndex();
  if (index == kTopN || index == kProduct || index == kAbc) {
    // The Top N grid has the description first and the code in column 1; the other two start with
    // the code.
    const std::string code = vb::Trim(flxFat_Grid.TextMatrix(row, index == kTopN ? 1 : 0));
    const std::optional<Found> product = product_by_code(Session().Connection(), code);
    // Any window left from an earlier audit is unloaded first, so that get starts from a new one.
    // It is unloaded again on both ways out.
    Forms().unload<frmProduct_Analise_VendasFat>();
    frmProduct_Analise_VendasFat& window = Forms().get<frmProduct_Analise_VendasFat>();
    window.Load();
    // A code that finds no product sets an empty key, which is read back below and ends in the
    // message instead of an empty window.
    window.CurrentKey(product ? product->key : std::string());
    if (window.key().empty()) {
      Forms().unload<frmProduct_Analise_VendasFat>();
      ui::MsgBox("Propriedade \"CurrentKey\" não ajustada.", ui::vbExclamation, core::kAppTitle);
      return;
    }
    window.ShowModal();
    Forms().unload<frmProduct_Analise_VendasFat>();
    return;
  }
  if (index < 0 || index > 2) return;
  vb::DateTime first, last;
  if (!LinePeriod(flxFat_Grid.TextMatrix(0, 0), flxFat_Grid.TextMatrix(row, 0), first, last))
    return;
  // The audit receives only two dates and a seller. It could not repeat a restriction to customers
  // or a family, and its figures would not match the row, so it is refused.
  if (perFat_Clientes.ListCount() > 0 || perFamily.Found()) {
    ui::MsgBox(kFilteredAudit, ui::vbInformation, core::kAppTitle);
    return;
  }
  // The audit holds the seller of the scope, the user's own one included.
  if (const auto& audit = sales_centre_services().finance_audit)
    audit(first, last, context_.seller());
}

// An empty date gives an empty text, so a printed range with only a start reads "05/03/2024 até ".
std::string BillingPage::day(const ui::DatePicker& picker) const {
  const std::optional<vb::DateTime> d = picker.Value();
  return d ? vb::Format(db::Value(*d), "dd/mm/yyyy") : std::string();
}

// Prints the grid as it stands, without refilling it. The customer's alias goes into the heading
// only on the customer's page, where a single customer applies to all rows.
void BillingPage::cmdFat_PrintGrid_Click() {
  ui::BusyPointer busy;
  cmdFat_PrintGrid.SetEnabled(false);
  struct Enable {
    ui::CommandButton& b;
    ~Enable() { b.SetEnabled(true); }
  } enable{cmdFat_PrintGrid};
  db::Connection& conn = Session().Connection();
  std::string third;
  if (context_.owner == Owner::Customer) {
    const std::optional<Found> customer = customer_by_key(conn, context_.key());
    third = customer ? customer->alias : std::string();
  }
  grid_print::print(flxFat_Grid,
                    {caption(),
                     {day(dtpFat_EmissaoInicio) + " até " + day(dtpFat_EmissaoFinal), third, ""},
                     company_logo(conn)});
}

// Prints the chart as drawn; the dates in the title are read from the pickers at the moment of
// printing.
void BillingPage::cmdPrintGraphFat_Click() {
  Cls_Grafics_Qry facade;
  facade.PrintChart(mscFat_Graphic, 100, 1,
                    "Faturamento por Período (" + day(dtpFat_EmissaoInicio) + " a " +
                        day(dtpFat_EmissaoFinal) + ")",
                    "", "Trevandolio - Voq Zuzadevu", "", "", "");
}

// Resets the customers, the seller and both dates to today. The analysis stays and the grid is not
// refilled until it is refreshed.
void BillingPage::cmdLimpar_Faturamento_Click() {
  perFat_Clientes.RemoveAll();
  seller_combo_.SetListIndex(0);
  dtpFat_EmissaoInicio.SetValue(vb::Date());
  dtpFat_EmissaoFinal.SetValue(vb::Date());
}

// Serves both ways of adding a customer, the search window and a typed code, and reports through
// Key and Found. Closing the search without a choice leaves both as they came in.
void BillingPage::perFat_Clientes_FindItem(std::string& Key, bool& Found, int Mode) {
  db::Connection& conn = Session().Connection();
  if (Mode == ui::kLookupSearch) {
    Cls_Search_Customer search;
    search.ShowSearch(false);
    if (search.CustomerKey().empty()) return;
    const std::optional<sales_centre::Found> customer = customer_by_key(conn, search.CustomerKey());
    // Mid counts from 1, so the first two characters of the key are dropped: "01000123" becomes
    // "000123", which fills the code width of 6. The typed code takes the reverse path, with
    // CompanyCode put in front to rebuild the key.
    perFat_Clientes.SetCode(vb::Mid(search.CustomerKey(), 3));
    perFat_Clientes.SetDescription(customer ? customer->description : std::string());
    Key = search.CustomerKey();
    Found = !perFat_Clientes.Description().empty();
  } else if (Mode == ui::kLookupCode) {
    const std::optional<sales_centre::Found> customer =
        customer_by_key(conn, Session().CompanyCode + perFat_Clientes.Code());
    perFat_Clientes.SetDescription(customer ? customer->description : std::string());
    Key = customer ? customer->key : std::string();
    // Found follows the description just set, so a customer with an empty description counts as
    // not found.
    Found = !perFat_Clientes.Description().empty();
  }
}

// Works like the customer lookup, but closing the search without a choice sets Found to false
// explicitly. The refresh methods use the family only while perFamily reports it as found.
void BillingPage::perFamily_FindItem(std::string& Key, bool& Found, int Mode) {
  db::Connection& conn = Session().Connection();
  if (Mode == ui::kLookupSearch) {
    Cls_Search_Family search;
    search.ShowSearch(3);
    if (search.FamilyKey().empty()) {
      Found = false;
      return;
    }
    const std::optional<sales_centre::Found> family = family_by_key(conn, search.FamilyKey());
    perFamily.SetCode(vb::Mid(search.FamilyKey(), 3));
    perFamily.SetDescription(family ? family->description : std::string());
    Key = search.FamilyKey();
    Found = true;
  } else if (Mode == ui::kLookupCode) {
    const std::optional<sales_centre::Found> family =
        family_by_key(conn, Session().CompanyCode + perFamily.Code());
    perFamily.SetDescription(family ? family->description : std::string());
    Key = family ? family->key : std::string();
    Found = !perFamily.Description().empty();
  }
}

}  // namespace analytics::sales_centre
