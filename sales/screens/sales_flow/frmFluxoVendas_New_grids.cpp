// The four document grids' loaders, the refresh, the record count and the page changes.
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/records_found.h"
#include "platform/ui/desktop.h"
#include "platform/vb/strings.h"
#include "sales/sales_flow/sales_flow_store.h"
#include "sales/screens/sales_flow/flow_grids.h"
#include "sales/screens/sales_flow/frmFluxoVendas_New.h"

namespace sales {

namespace {

// Fills the summary and item grids of the budget folder (orc) and the order folder (ped), and
// keeps pages, footers and the record count in step with them. A loader picks its sub-tab, opens a
// statement, passes the recordset to a present function, then applies the layout, populates,
// totals and counts; run_load wraps that whole sequence so a retry repeats all of it. RefreshGrid
// and the sub-tab clicks choose the loader from the folder and page on view. They share
// bCarregando, which is set around tab changes made by code so that the click handlers do not
// start a second load.
constexpr const char* kSyntheticLayout = "10.11.2015";
// Both item grids pass this text to Load_Layout and both summary grids pass the one above, so a
// change to either affects two grids.
constexpr const char* kAnalyticLayout = "15.03.2013";

}  // namespace

// A failed load is reported; on retry it runs again from the start. It never ends the program
// and always ends the busy state.
template <class Work>
void frmFluxoVendas_New::run_load(const char* source, Work work) {
  for (;;) {
    try {
      work();
      return;
    } catch (const std::exception&) {
      // The exception may have left a loader between setting bCarregando and clearing it. If the
      // flag stayed set, tabOrcamento_Click and tabPedido_Click would ignore every later click.
      Marn_Generic::EndWork();
      bCarregando = false;
      if (Marn_Generic::HandleError(true, false, source) != Marn_Generic::kErrorRetry) return;
    }
  }
}

// Each pair is a column number and the format of its total. A column the grid does not have is
// skipped, and DoSubtotal runs once, after the last column has been registered.
void frmFluxoVendas_New::footer(ui::ReportControl& grid,
                                const std::vector<std::pair<int, const char*>>& totals) {
  Cls_CodeJock tools;
  for (const auto& [column, format] : totals)
    if (grid.Columns().Find(column) != nullptr) tools.AddSubtotal(column, format);
  tools.DoSubtotal(grid);
}

// With a blank key the order list is loaded from the filter panel; with a key only that order is
// shown and the panel's filters are not read. chkRatear is read before run_load, so a retry uses
// the same value even if the box has changed since.
void frmFluxoVendas_New::Carregar_Pedidos(const std::string& order_key) {
  const bool shared = ped.chkRatear.Value() == 1;
  run_load("frmFluxoVendas_New.Carregar_Pedidos()", [&] {
    Marn_Generic::BusyWork busy("Carregando pedidos...");
    const bool warn = Marn_Generic::GetSetting("VIVI_WARNING_NO_PROR") == "1";
    // The flag makes tabPedido_Click return at once, so moving to the summary page here does not
    // call this loader again.
    bCarregando = true;
    ped.tabSub.SetTab(0);
    bCarregando = false;
    const flow::OrderListOptions options{shared, tabPosicaoPedidos.Tab(), !withheld_};
    const flow::Statement st = vb::Trim(order_key).empty()
                                   ? flow::order_list(order_panel(), scope_, options)
                                   : flow::single_order(order_key, options);
    db::Recordset rs = flow::open(st);
    const bool uncovered =
        flow::present_orders(ped.rptSint, rs, flow::FlowIcons::of(imgColumn), withheld_);
    ped.rptSint.SetIcons(&imgColumn);
    Cls_CodeJock().Load_Layout(*this, ped.rptSint, kSyntheticLayout);
    ped.rptSint.Populate();
    footer(ped.rptSint, {{flow::kOrdTotalProdutos, "CURRENCY"},
                         {flow::kOrdTotalDA, "CURRENCY"},
                         {flow::kOrdTotalPedido, "CURRENCY"},
                         {flow::kOrdItens, "STANDARD"}});
    Mostrar_Total_Registros();
    // The busy state ends before the warning dialog, which would otherwise wait for the user while
    // the program still showed itself as busy. The dialog needs both the setting at "1" and a true
    // result from present_orders.
    busy.end();
    if (warn && uncovered)
      Voq_Proc::ShowTaskDialog(&tskDialog, "Pedidos x OP",
                               "ATENÇÃO, um ou mais pedidos não possuem Ordem de Produção "
                               "atrelado ou as quantidades entre ambos não confere.",
                               "", Voq_Proc::kMessageTitle, Voq_Proc::kTaskDialogFooter,
                               Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning,
                               Voq_Proc::kTaskIconInformation);
  });
}

void frmFluxoVendas_New::Carregar_Itens_Pedidos() {
  run_load("frmFluxoVendas_New.Carregar_Itens_Pedidos()", [&] {
    Marn_Generic::BusyWork busy("Carregando pedidos...");
    bCarregando = true;
    ped.tabSub.SetTab(1);
    bCarregando = false;
    // One reading of the position tab serves both the query and the presentation, so the rows and
    // the way they are shown agree.
    const int position = tabPosicaoPedidos.Tab();
    db::Recordset rs = flow::open(flow::order_items(order_panel(), scope_, position, !withheld_));
    flow::present_order_items(ped.rptAnal, rs, price_lists_, Session().DatabaseUpper(), position,
                              withheld_);
    Cls_CodeJock().Load_Layout(*this, ped.rptAnal, kAnalyticLayout);
    ped.rptAnal.Populate();
    footer(ped.rptAnal, {{18, "CURRENCY"},
                         {31, "#,###,##0.00#"},
                         {33, "CURRENCY"},
                         {44, "CURRENCY"},
                         {55, "CURRENCY"},
                         {35, "#,###,##0.00#"},
                         {36, "#,###,##0.00#"},
                         {37, "#,###,##0.00#"},
                         {38, "#,###,##0.00#"},
                         {77, "#,###,##0.00#"}});
    Mostrar_Total_Registros();
  });
}

// Works as Carregar_Pedidos does: a blank key lists by the panel, any other key loads that single
// budget. The sharing choice goes to the query and to present_budgets alike.
void frmFluxoVendas_New::Carregar_Orcamentos(const std::string& budget_key) {
  const bool shared = orc.chkRatear.Value() == 1;
  run_load("frmFluxoVendas_New.Carregar_Orcamentos()", [&] {
    Marn_Generic::BusyWork busy("Carregando orçamentos...");
    bCarregando = true;
    orc.tabSub.SetTab(0);
    bCarregando = false;
    const flow::Statement st = vb::Trim(budget_key).empty()
                                   ? flow::budget_list(budget_panel(), scope_, shared)
                                   : flow::single_budget(budget_key, shared);
    db::Recordset rs = flow::open(st);
    flow::present_budgets(orc.rptSint, rs, flow::FlowIcons::of(imgColumn), shared);
    orc.rptSint.SetIcons(&imgColumn);
    Cls_CodeJock().Load_Layout(*this, orc.rptSint, kSyntheticLayout);
    orc.rptSint.Populate();
    footer(orc.rptSint, {{flow::kBudTotal, "CURRENCY"}});
    Mostrar_Total_Registros();
  });
}

void frmFluxoVendas_New::Carregar_Itens_Orcamentos() {
  run_load("frmFluxoVendas_New.Carregar_Itens_Orcamentos()", [&] {
    Marn_Generic::BusyWork busy("Carregando orçamentos...");
    bCarregando = true;
    orc.tabSub.SetTab(1);
    bCarregando = false;
    db::Recordset rs = flow::open(flow::budget_items(budget_panel(), scope_));
    flow::present_budget_items(orc.rptAnal, rs);
    Cls_CodeJock().Load_Layout(*this, orc.rptAnal, kAnalyticLayout);
    orc.rptAnal.Populate();
    footer(orc.rptAnal, {{18, "CURRENCY"},
                         {31, "#,###,##0.00#"},
                         {33, "CURRENCY"},
                         {35, "#,###,##0.00#"},
                         {36, "#,###,##0.00#"}});
    Mostrar_Total_Registros();
  });
}

// Outside the two document folders there is no grid to load, so only the permissions are applied
// again.
void frmFluxoVendas_New::RefreshGrid() {
  if (tabFluxo.Tab() != kTabPedido && tabFluxo.Tab() != kTabOrcamento) {
    Aplicar_Permissoes();
    return;
  }
  // cmdFiltros_Click is a toggle, hence the test before calling it. It must run before the page is
  // read below, because it puts tabSub back on the summary or item page that the choice of loader
  // depends on.
  for (Folder* f : {&orc, &ped})
    if (f->filters_open()) cmdFiltros_Click(f == &orc ? 0 : 1);
  if (tabFluxo.Tab() == kTabPedido) {
    if (ped.tabSub.Tab() == 0)
      Carregar_Pedidos();
    else
      Carregar_Itens_Pedidos();
  } else if (tabFluxo.Tab() == kTabOrcamento) {
    if (orc.tabSub.Tab() == 0)
      Carregar_Orcamentos();
    else
      Carregar_Itens_Orcamentos();
  }
  Aplicar_Permissoes();
}

void frmFluxoVendas_New::cmdRefreshGrid_Click(int index) {
  Folder& f = index == 0 ? orc : ped;
  // RefreshGrid also closes open filter panels, but only while the budget or order folder is on
  // view; this closes the button's own panel in every case.
  if (f.filters_open()) cmdFiltros_Click(index);
  RefreshGrid();
}

// Shows the filter panel in place of the grids, and back.
void frmFluxoVendas_New::cmdFiltros_Click(int index) {
  Folder& f = index == 0 ? orc : ped;
  const bool open = !f.filters_open();
  // The page is remembered only on opening, while tabSub still shows a grid. With the item page
  // up, grid_page becomes 1, and the next click returns to page 1 and not to the summary.
  if (open) f.grid_page = f.tabSub.Tab();
  bCarregando = true;
  f.tabSub.SetTab(open ? kFilterPage : f.grid_page);
  bCarregando = false;
  f.cmdFiltros.SetCaption(open ? "<< &Menos Filtros" : "&Mais Filtros >>");
}

void frmFluxoVendas_New::tabOrcamento_Click(int) {
  // Two cases are ignored: page changes made by code, which set bCarregando, and the filter panel,
  // which has no grid to load.
  if (bCarregando || orc.filters_open()) return;
  if (orc.tabSub.Tab() == 0)
    Carregar_Orcamentos();
  else
    Carregar_Itens_Orcamentos();
  Aplicar_Permissoes();
}

void frmFluxoVendas_New::tabPedido_Click(int) {
  if (bCarregando || ped.filters_open()) return;
  if (ped.tabSub.Tab() == 0)
    Carregar_Pedidos();
  else
    Carregar_Itens_Pedidos();
  Aplicar_Permissoes();
}

void frmFluxoVendas_New::Mostrar_Total_Registros() {
  const auto count = [](ui::ReportControl& g, Voq_Proc::FoundNoun noun) {
    return Voq_Proc::FoundText(g.Records().Count(), noun);
  };
  // While the filter panel is open the count still belongs to the grid it covers, so the
  // remembered page is used. The folder on view decides which count is shown: orders loaded while
  // the budget folder is up leave the budget count in the status bar.
  const auto page = [](const Folder& f) { return f.filters_open() ? f.grid_page : f.tabSub.Tab(); };
  if (tabFluxo.Tab() == kTabPedido)
    stdStatus.Panel(2).SetText(page(ped) == 0
                                   ? count(ped.rptSint, {"pedido", "pedidos"})
                                   : count(ped.rptAnal, {"item de pedido", "itens de pedido"}));
  else if (tabFluxo.Tab() == kTabOrcamento)
    stdStatus.Panel(2).SetText(
        page(orc) == 0 ? count(orc.rptSint, {"orçamento", "orçamentos"})
                       : count(orc.rptAnal, {"item de orçamento", "itens de orçamento"}));
}

void frmFluxoVendas_New::Limpar_Pedidos() {
  // Only the two order grids are emptied. Footer records are a separate collection, so totals
  // would remain if they were not deleted too, and Populate then redraws the empty grid.
  for (ui::ReportControl* g : {&ped.rptSint, &ped.rptAnal}) {
    g->Records().DeleteAll();
    g->FooterRecords().DeleteAll();
    g->Populate();
  }
  Aplicar_Permissoes();
  if (tabFluxo.Tab() == kTabOrcamento || tabFluxo.Tab() == kTabPedido)
    Voq_Proc::SafeSetFocus(tabFluxo.Tab() == kTabOrcamento ? &orc.txtPedidoCliente
                                                           : &ped.txtPedidoCliente);
}

}  // namespace sales
