// The information centre's budget tab: its filters, the analytic grid of the budgets and the
// chart of the budgets by position, with its print.
#include "analytics/screens/sales/Cls_Grafics_Qry.h"
#include "analytics/screens/sales/chart_layouts.h"
#include "analytics/screens/sales/frmEstatistica_Fat.h"
#include "core/session/session_context.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace analytics::sales_centre {

// Turns the budget tab's filter controls into one BudgetFilter and runs both the analytic grid and
// the chart from it, so the two pages answer the same question. The handlers are wired and the
// controls laid out first; the combos are filled by set_up_budget_tab, and entering the tab resets
// the dates and the layout before running the grid query. The chart is queried when the user moves
// to its page or picks an analysis type, while the layout combo changes only how it is drawn. The
// controls hold the filters, which are read afresh on each refresh.
void frmEstatistica_Fat::place_budget_tab() {
  tabOrcamento.SetTabCaption(0, "&Consultas");
  tabOrcamento.SetTabCaption(1, "&Gráfico de Desempenho");
  dtpBudget_EmissaoInicio.SetCheckBox(true);
  perBudget_Clientes.SetCodeWidth(6);
  perBudget_Clientes.SetZeroFill(true);
  perBudget_Clientes.Search = [this](std::string& k, bool& f, int m) {
    perBudget_Clientes_FindItem(k, f, m);
  };
  cmdBudget_Refresh.Click = [this] { cmdBudget_Refresh_Click(); };
  cmdBudget_Limpar.Click = [this] { cmdBudget_Limpar_Click(); };
  tabOrcamento.TabClick = [this](int previous) { tabOrcamento_Click(previous); };
  cboBudget_TipoAnalise_Graph.Click = [this] { RefreshBudgetChart(); };
  cboBudget_Layout_Graph.Click = [this] { cboBudget_Layout_Graph_Click(); };
  cmdFat_PrintGraphic.Click = [this] { cmdFat_PrintGraphic_Click(); };
  dtpBudget_EmissaoInicio.Change = [this] {
    dtpBudget_EmissaoFinal.SetEnabled(dtpBudget_EmissaoInicio.Checked());
  };
  ui::Placement(fraClientes).wide(perBudget_Clientes);
  ui::Placement(fraData)
      .row()
      .field(optBudget_Emissao)
      .field(optBudget_Entrega)
      .done()
      .row()
      .field(dtpBudget_EmissaoInicio)
      .field("até", dtpBudget_EmissaoFinal);
  ui::Placement(Frame6)
      .field(optRevisao_Todos)
      .field(optRevisao_Revisados)
      .field(optRevisao_UltimaRevisao);
  ui::Placement(tabOrcamento, 0)
      .row()
      .field("Vendedor", cboBudget_Vendedor)
      .field("Posição", cboPosition)
      .done()
      .row()
      .field("Tipo de Análise", cboBudget_TipoAnalise)
      .field("Nosso Orçamento", txtBudget_NossoPedido)
      .field("Pedido do Cliente", txtBudget_PedidoCliente)
      .done()
      .row()
      .field(fraClientes)
      .field(fraData)
      .field(Frame6)
      .done()
      .buttons({cmdBudget_Refresh, cmdBudget_Limpar})
      .wide(flxBudget_Grid);
  ui::Placement(tabOrcamento, 1)
      .row()
      .field("Tipo de Análise", cboBudget_TipoAnalise_Graph)
      .field("Layout do Gráfico", cboBudget_Layout_Graph)
      .done()
      .wide(mscBudget_Graphic)
      .buttons({cmdFat_PrintGraphic});
  ui::Placement(tabAnalise, kTabOrcamentos).wide(tabOrcamento);
}

// The seller combo is only positioned here, not filled, so its entries must be in place before
// this runs.
void frmEstatistica_Fat::set_up_budget_tab() {
  optBudget_Emissao.SetValue(true);
  optRevisao_Todos.SetValue(true);
  cboPosition.Clear();
  // The catch-all entry goes in ahead of the positions because the SetListIndex(0) after the loop
  // relies on it being first.
  cboPosition.AddItem(kAllEntry);
  db::Recordset rs = budget_positions(Session().Connection());
  // Each position shows as "code - description" but carries bupo_pkey as its key, and that key is
  // what BuildBudgetFilter passes on.
  for (; !rs.EOF_(); rs.MoveNext())
    ui::add_keyed(cboPosition,
                  vb::Trim(rs.Fields("bupo_code").Value().text_or_empty()) + " - " +
                      vb::Trim(rs.Fields("bupo_desc").Value().text_or_empty()),
                  rs.Fields("bupo_pkey").Value().text_or_empty());
  cboPosition.SetListIndex(0);
  cboBudget_Vendedor.SetListIndex(0);
  const vb::DateTime today = vb::Date();
  dtpBudget_EmissaoInicio.SetValue(today);
  dtpBudget_EmissaoFinal.SetValue(today);
  cboBudget_Layout_Graph.Clear();
  // The entry's text is also data: cboBudget_Layout_Graph_Click hands it to layout_code to find
  // the chart type, so the leading number cannot be dropped as mere caption.
  cboBudget_Layout_Graph.AddItem("1 - 2D Barras");
  cboBudget_Layout_Graph.AddItem("14 - 2D Pizza");
  cboBudget_Layout_Graph.SetListIndex(0);
  cboBudget_TipoAnalise.Clear();
  cboBudget_TipoAnalise.AddItem("Orçamento Analítico");
  cboBudget_TipoAnalise.SetListIndex(0);
  cboBudget_TipoAnalise_Graph.Clear();
  // RefreshBudgetChart converts this key with std::stoi, so an entry added here needs a numeric
  // key; any other text would throw.
  ui::add_keyed(cboBudget_TipoAnalise_Graph, "Comparativo por Posição de Orçamento", "1");
  cboBudget_TipoAnalise_Graph.SetListIndex(0);
}

// The refresh comes last so that the grid query reads the dates just set. Seller, position,
// customers and the other filters stay as the user left them.
void frmEstatistica_Fat::enter_budget_tab() {
  tabOrcamento.SetTab(0);
  dtpBudget_EmissaoInicio.SetValue(vb::Now());
  dtpBudget_EmissaoFinal.SetValue(vb::Now());
  cboBudget_Layout_Graph.SetListIndex(0);
  cmdBudget_Refresh_Click();
}

BudgetFilter frmEstatistica_Fat::BuildBudgetFilter() const {
  BudgetFilter f;
  f.seller = BudgetSeller();
  for (int i = 0; i < perBudget_Clientes.ListCount(); ++i)
    f.customers.push_back(vb::Trim(perBudget_Clientes.GetPkey(i)));
  // An unchecked start date means no period at all: start, end and by_delivery keep their
  // defaults, and the choice between issue and delivery has no effect.
  if (dtpBudget_EmissaoInicio.Checked()) {
    f.start = dtpBudget_EmissaoInicio.Value();
    f.end = dtpBudget_EmissaoFinal.Value();
    // The delivery period holds on both pages: the chart counts the same budgets as the grid.
    f.by_delivery = optBudget_Entrega.Value();
  }
  f.our_number = vb::Trim(txtBudget_NossoPedido.Text());
  f.customer_order = vb::Trim(txtBudget_PedidoCliente.Text());
  f.position = ui::selected_key(cboPosition);
  if (optRevisao_Revisados.Value()) f.revision = BudgetFilter::Revision::Revised;
  if (optRevisao_UltimaRevisao.Value()) f.revision = BudgetFilter::Revision::Latest;
  return f;
}

void frmEstatistica_Fat::cmdBudget_Refresh_Click() {
  // Index 0 is the analytic listing, the one analysis this method can draw; with no selection (-1)
  // the grid is left as it is.
  if (cboBudget_TipoAnalise.ListIndex() != 0) return;
  Cls_Grafics_Qry facade;
  facade.Budget.MontaGrid_Analitico(flxBudget_Grid, BuildBudgetFilter());
}

void frmEstatistica_Fat::RefreshBudgetChart() {
  const std::string kind = ui::selected_key(cboBudget_TipoAnalise_Graph);
  // With nothing selected the key is empty and std::stoi would throw on it. The chart type and the
  // target control are then set before ShowGraph, which receives just the filter.
  if (kind.empty()) return;
  Cls_Grafics_Qry facade;
  facade.Budget.TipoGrafico(std::stoi(kind));
  facade.Budget.ChartControl(&mscBudget_Graphic);
  facade.Budget.ShowGraph(BuildBudgetFilter());
}

void frmEstatistica_Fat::tabOrcamento_Click(int previous) {
  // Only arriving on the chart page runs its query: going from 0 to 1 does, a click on page 1
  // while it is open does not.
  if (tabOrcamento.Tab() == 1 && previous != 1) RefreshBudgetChart();
}

void frmEstatistica_Fat::cboBudget_Layout_Graph_Click() {
  if (cboBudget_Layout_Graph.ListIndex() < 0) return;
  mscBudget_Graphic.SetChartType(chart_kind(layout_code(cboBudget_Layout_Graph.Text())));
}

void frmEstatistica_Fat::cmdBudget_Limpar_Click() {
  // Cutting the rows down to the fixed ones drops the budgets and keeps the headings. No query
  // runs here, so the grid stays empty until the next refresh.
  flxBudget_Grid.SetRows(flxBudget_Grid.FixedRows());
  perBudget_Clientes.RemoveAll();
  txtBudget_NossoPedido.SetText("");
  txtBudget_PedidoCliente.SetText("");
  dtpBudget_EmissaoInicio.SetValue(vb::Date());
  dtpBudget_EmissaoFinal.SetValue(vb::Date());
  cboBudget_Vendedor.SetListIndex(0);
  cboBudget_TipoAnalise.SetListIndex(0);
  optBudget_Emissao.SetValue(true);
  optRevisao_Todos.SetValue(true);
}

void frmEstatistica_Fat::cmdFat_PrintGraphic_Click() {
  const auto day = [](const std::optional<vb::DateTime>& d) {
    return d ? vb::Format(db::Value(*d), "dd/mm/yyyy") : std::string();
  };
  // The period line follows the same check box as the filter, so a chart counted without dates is
  // printed without a period.
  const std::string period = dtpBudget_EmissaoInicio.Checked()
                                 ? "DE " + day(dtpBudget_EmissaoInicio.Value()) + " ATÉ " +
                                       day(dtpBudget_EmissaoFinal.Value())
                                 : std::string();
  Cls_Grafics_Qry facade;
  facade.PrintChart(mscBudget_Graphic, 100, 1, "Orçamentos - Distribuição por Posição", "",
                    "Voq Zuzadevu - VoqMarn 5.0", "",
                    "VENDEDOR: " + vb::Trim(vb::Left(cboBudget_Vendedor.Text(), 100)), period);
}

// Resolves a customer for the picker in two modes: search takes the one chosen in the search
// window, code takes what was typed. Any other mode leaves Key and Found untouched.
void frmEstatistica_Fat::perBudget_Clientes_FindItem(std::string& Key, bool& Found, int Mode) {
  db::Connection& conn = Session().Connection();
  if (Mode == ui::kLookupSearch) {
    Cls_Search_Customer search;
    search.ShowSearch(false);
    if (search.CustomerKey().empty()) {
      Found = false;
      return;
    }
    const std::optional<sales_centre::Found> customer = customer_by_key(conn, search.CustomerKey());
    // Mid counts from 1, so this drops the first two characters of the key: "01000123" gives
    // "000123", which fits the code width of 6. Code mode does the reverse by putting CompanyCode
    // in front of the code.
    perBudget_Clientes.SetCode(vb::Mid(search.CustomerKey(), 3));
    perBudget_Clientes.SetDescription(customer ? customer->description : std::string());
    Key = search.CustomerKey();
    Found = true;
  } else if (Mode == ui::kLookupCode) {
    const std::optional<sales_centre::Found> customer =
        customer_by_key(conn, Session().CompanyCode + perBudget_Clientes.Code());
    perBudget_Clientes.SetDescription(customer ? customer->description : std::string());
    Key = customer ? customer->key : std::string();
    // Found follows the description, so an unknown code and a customer with an empty description
    // are both reported as not found.
    Found = !perBudget_Clientes.Description().empty();
  }
}

}  // namespace analytics::sales_centre
