/*
 * Drives a supplier's purchase window from its controls to the queries and back. The constructor
 * names, colours, wires and places the controls; setup() then fills them once with their starting
 * choices, and SetCurrentKey() supplies the supplier key that the filters carry. Filter() turns
 * page 0 or 1 into an item filter and AnalysisFilter() does the same for the period page, so
 * lists, report, grid and chart read the controls afresh on each request. List rows carry their
 * record keys in zero-width columns, which the "Detalhes" buttons read back. Printing the grid or
 * the chart works from the control as it was last filled, without running the analysis again.
 */
#include "purchasing/screens/supplier_rating/frmDistributor_Analise_ComprasFat.h"

#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/currency.h"
#include "platform/vb/dates.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "purchasing/screens/buy_orders/buy_order_entry_commands.h"
#include "purchasing/screens/supplier_rating/Cls_Grafics_Qry_Compras.h"
#include "purchasing/screens/supplier_rating/purchase_printing.h"

namespace purchasing {

namespace pa = purchase_analysis;

namespace {

constexpr const char* kAmount = "#,##0.00";
constexpr const char* kDate = "dd/MM/yyyy";

// Trims the column's text, with Null read as an empty string, so a missing reference or buyer
// becomes a blank cell.
std::string text(const db::Recordset& rs, const char* column) {
  return vb::Trim(rs.Fields(column).Value().text_or_empty());
}
// Tests for Null before formatting so that a missing date or amount stays a blank cell and is not
// shown as a zero or a default date.
std::string shown(const db::Recordset& rs, const char* column, const char* mask) {
  const db::Value v = rs.Fields(column).Value();
  return v.is_null() ? std::string() : vb::Format(v, mask);
}
// A value with two decimals as SqlNumber writes it, as an exact amount; Null counts as 0.
vb::Currency q(const db::Value& v) {
  // Text that does not parse as an amount also falls back to zero, so one odd value cannot stop
  // the summing of a list.
  return vb::Currency::parse(Marn_Generic::SqlNumber(v, 2)).value_or(vb::Currency());
}
// For the quantity totals, which are summed as doubles straight from the column, without the
// two-decimal step that q() applies to money.
double number(const db::Value& v) { return v.is_null() ? 0 : vb::CDbl(v); }

// One list column. A width of 0 with an empty header makes a column that holds a record key out of
// the user's sight.
struct Column {
  const char* header;
  int width;
  int alignment;
};
// Replaces the list's columns. The order of cols fixes the cell numbers: the first column is the
// item's own text, and the column at position n of the braces (from 0) is SubItems(n).
void columns(ui::ListView& list, std::initializer_list<Column> cols) {
  list.ClearColumns();
  for (const Column& c : cols) list.AddColumn(-1, {}, c.header, c.width, c.alignment);
}

constexpr int L = ui::lvwColumnLeft;
constexpr int R = ui::lvwColumnRight;
constexpr int C = ui::lvwColumnCenter;

const char* const kStatus[2][4] = {
    {"<TODOS>", "Totalmente Entregues", "Totalmente Pendentes", "Parciais (Emtregues/Pendentes)"},
    {"<TODOS>", "Totalmente Entregues", "Totalmente Pendentes", "Parciais (Entregues/Pendentes)"},
};

}  // namespace

// Does what needs no data: captions, colours, columns, handlers and placement. The combo entries
// and starting dates wait for setup().
frmDistributor_Analise_ComprasFat::frmDistributor_Analise_ComprasFat()
    : ui::Form("frmDistributor_Analise_ComprasFat") {
  SetCaption("Compras");
  tabVendas.SetTabCaption(0, "Pedidos de Compra");
  tabVendas.SetTabCaption(1, "Notas de Entrada");
  tabVendas.SetTabCaption(2, "Compras");
  tabCompras.SetTabCaption(0, "&Consultas");
  tabCompras.SetTabCaption(1, "&Gráfico de Desempenho");
  // Ticked before the Click handlers are attached further down, so setting the boxes here cannot
  // start a chart refresh while there is no supplier.
  for (ui::CheckBox* check : {&chkCompras_Comprado, &chkCompras_Devolvido, &chkCompras_Total})
    check->SetValue(ui::vbChecked);
  shpCor_Comprado.SetForeColor(Cls_Grafics_Qry_Compras::kPurchasedColor);
  shpCor_Devolvido.SetForeColor(Cls_Grafics_Qry_Compras::kReturnedColor);
  shpCor_Total.SetForeColor(Cls_Grafics_Qry_Compras::kTotalColor);
  // The check box lets the user switch the start date off. The picker then has no value, which
  // AnalysisFilter() takes as no period at all.
  dtpCompras_EmissaoInicio.SetCheckBox(true);
  for (ui::Toolbar* bar : {&tbrPedidos, &tbrNotas}) bar->AddButton(-1, "Detalhes", "Detalhes");
  lvwPedidos.SetFullRowSelect(true);
  lvwNotas.SetFullRowSelect(true);
  // The two nameless columns are SubItems 9 and 10, holding buoi_pkey and buyo_pkey.
  // tbrPedidos_ButtonClick reads number 10, so inserting a column before them means renumbering
  // both the fill loop and that handler.
  columns(lvwPedidos, {{"Pedido", 900, L},
                       {"Emissão", 1000, C},
                       {"Ref. Forn.", 1100, C},
                       {"Produto", 3400, L},
                       {"Entregue", 1000, R},
                       {"Pendente", 1000, R},
                       {"Entrega", 1000, C},
                       {"Unitário", 1000, R},
                       {"Comprador", 1300, L},
                       {"", 0, L},
                       {"", 0, L}});
  // Here the hidden keys are SubItems 7 (fiit_pkey) and 8 (fiin_pkey); tbrNotas_ButtonClick opens
  // the document by number 8.
  columns(lvwNotas, {{"Nota", 1000, L},
                     {"Emissão", 1000, C},
                     {"Ref Dist.", 1100, C},
                     {"Produto", 4300, L},
                     {"Qtde", 1000, R},
                     {"Unitário", 1100, R},
                     {"Total", 1200, R},
                     {"", 0, L},
                     {"", 0, L}});

  // The handlers capture this and are stored in controls that are members of the same window, so
  // they do not outlive it.
  cmdRefreshGridPedido.Click = [this] { cmdRefreshGridPedido_Click(); };
  cmdRefreshGridNota.Click = [this] { cmdRefreshGridNota_Click(); };
  cmdLimparPedido.Click = [this] { cmdLimparPedido_Click(); };
  cmdLimparNota.Click = [this] { cmdLimparNota_Click(); };
  cmdPrintFiscal_In.Click = [this] { cmdPrintFiscal_In_Click(); };
  tbrNotas.ButtonClick = [this](ui::ToolbarButton& b) { tbrNotas_ButtonClick(b); };
  tbrPedidos.ButtonClick = [this](ui::ToolbarButton& b) { tbrPedidos_ButtonClick(b); };
  optEspecifico_0.Click = [this] { optEspecifico_Click(0); };
  optEspecifico_1.Click = [this] { optEspecifico_Click(1); };
  optParcial_0.Click = [this] { optParcial_Click(0); };
  optParcial_1.Click = [this] { optParcial_Click(1); };
  // Both product fields share one search method; the leading 0 or 1 tells it which page's field to
  // fill.
  perProdutos_0.Search = [this](std::string& k, bool& f, int m) { perProdutos_Search(0, k, f, m); };
  perProdutos_1.Search = [this](std::string& k, bool& f, int m) { perProdutos_Search(1, k, f, m); };
  tabVendas.TabClick = [this](int previous) { tabVendas_Click(previous); };
  tabCompras.TabClick = [this](int previous) { tabCompras_Click(previous); };
  cmdCompras_RefreshGrid.Click = [this] { cmdCompras_RefreshGrid_Click(); };
  cmdPrintGrid_Compras.Click = [this] { cmdPrintGrid_Compras_Click(); };
  cmdCompras_PrintGraphic.Click = [this] { cmdCompras_PrintGraphic_Click(); };
  cboCompras_Layout_Graph.Click = [this] { cboCompras_Layout_Graph_Click(); };
  // A change of period kind or of a series box needs new points, so it goes to RefreshGraph(); a
  // change of layout only alters how the existing points are drawn and has its own handler.
  cboCompras_TipoAnalise_Graph.Click = [this] { RefreshGraph(); };
  for (ui::CheckBox* check : {&chkCompras_Comprado, &chkCompras_Devolvido, &chkCompras_Total})
    check->Click = [this] { RefreshGraph(); };

  ui::Placement(fraEspecifico_0).wide(perProdutos_0);
  ui::Placement(fraParcial_0).field("Descrição Parcial", txtProd_Parcial_0);
  ui::Placement(fraProduto_0)
      .row()
      .field(optEspecifico_0)
      .field(optParcial_0)
      .done()
      .wide(fraEspecifico_0)
      .wide(fraParcial_0);
  ui::Placement(fraPeriodo)
      .row()
      .field(optEmissao)
      .field(optEntrega)
      .done()
      .row()
      .field(dtpEmissaoInicio)
      .field("a", dtpEmissaoFinal);
  ui::Placement(tabVendas, 0)
      .row()
      .field(fraProduto_0)
      .field(fraPeriodo)
      .done()
      .row()
      .field("Ordenado por", cboOrderPedido)
      .field("Posição", cboPosicao_0)
      .done()
      .buttons({cmdRefreshGridPedido, cmdLimparPedido})
      .wide(tbrPedidos)
      .wide(lvwPedidos)
      .row()
      .field("Total Entregue", panPedido_TotalFaturado)
      .field("+ Total Pendente", panPedido_TotalPendente)
      .field("= Total Pedido", panPedido_Total)
      .field("Qte Total", panPedido_QtdeTotal);
  ui::Placement(fraEspecifico_1).wide(perProdutos_1);
  ui::Placement(fraParcial_1).field("Descrição Parcial", txtProd_Parcial_1);
  ui::Placement(fraProduto_1)
      .row()
      .field(optEspecifico_1)
      .field(optParcial_1)
      .done()
      .wide(fraEspecifico_1)
      .wide(fraParcial_1);
  ui::Placement(fraEmissao_Fiscal)
      .row()
      .field(dtpEmissaoInicio_Fiscal)
      .field("a", dtpEmissaoFinal_Fiscal);
  ui::Placement(tabVendas, 1)
      .row()
      .field(fraProduto_1)
      .field(fraEmissao_Fiscal)
      .done()
      .row()
      .field("Ordenado por", cboOrderNota)
      .field("Status", cboPosicao_1)
      .done()
      .buttons({cmdRefreshGridNota, cmdLimparNota, cmdPrintFiscal_In})
      .wide(tbrNotas)
      .wide(lvwNotas)
      .row()
      .field("Total Comprado", panTotalFaturado)
      .field("Qte Total", panNota_QtdeTotal);
  place_purchases_page();
  ui::Placement(*this)
      .row()
      .field("Analisando o Fornecedor:", panCust_Code)
      .field(panCust_Desc)
      .done()
      .wide(tabVendas);
}

// Runs when the window is loaded, either by SetCurrentKey() or by being shown. Either way setup()
// does its work a single time.
void frmDistributor_Analise_ComprasFat::Form_Load() { setup(); }

void frmDistributor_Analise_ComprasFat::setup() {
  // The flag is raised before the work starts, so a nested or later call returns at once and
  // cannot reset choices the user has made.
  if (set_up_) return;
  set_up_ = true;
  tabVendas.SetTab(0);
  optEspecifico_0.SetValue(true);
  optEspecifico_1.SetValue(true);
  optEmissao.SetValue(true);
  fill_sorts(cboOrderPedido, pa::kOrderSorts);
  fill_status(cboPosicao_0, 0);
  fill_sorts(cboOrderNota, pa::kInboundSorts);
  fill_status(cboPosicao_1, 1);
  // The start pickers get a check box and the end pickers do not, so a period can be left open by
  // unticking its start. The four begin at today, which makes the first period a single day.
  for (ui::DatePicker* d :
       {&dtpEmissaoInicio, &dtpEmissaoFinal, &dtpEmissaoInicio_Fiscal, &dtpEmissaoFinal_Fiscal}) {
    d->SetCheckBox(d == &dtpEmissaoInicio || d == &dtpEmissaoInicio_Fiscal);
    d->SetValue(vb::Date());
  }
  cboCompras_Layout_Graph.Clear();
  for (const char* layout : Cls_Grafics_Qry_Compras::kLayouts)
    cboCompras_Layout_Graph.AddItem(layout);
  // This is a list position, not a chart-type code. The two agree for the first ten layouts (0 to
  // 9) but part after that: "14 - 2D Pizza" sits at position 10. Anything needing the code has to
  // take it from the caption.
  cboCompras_Layout_Graph.SetListIndex(Cls_Grafics_Qry_Compras::kDefaultLayout);
  cboCompras_TipoAnalise.Clear();
  // The position is passed on as the period kind: 0 day, 1 month, 2 year. The chart's combo below
  // follows the same order, and both must keep it.
  for (const char* kind :
       {"Compra Sintético Diário", "Compra Sintético Mensal", "Compra Sintético Anual"})
    cboCompras_TipoAnalise.AddItem(kind);
  cboCompras_TipoAnalise.SetListIndex(0);
  cboCompras_TipoAnalise_Graph.Clear();
  for (const char* kind : {"Compra Diária", "Compra Mensal", "Compra Anual"})
    cboCompras_TipoAnalise_Graph.AddItem(kind);
  cboCompras_TipoAnalise_Graph.SetListIndex(0);
  dtpCompras_EmissaoInicio.SetValue(vb::Date());
  dtpCompras_EmissaoFinal.SetValue(vb::Date());
}

void frmDistributor_Analise_ComprasFat::place_purchases_page() {
  ui::Placement(tabCompras, 0)
      .row()
      .field("Tipo de Análise", cboCompras_TipoAnalise)
      .field("Emissão", dtpCompras_EmissaoInicio)
      .field("até", dtpCompras_EmissaoFinal)
      .done()
      .buttons({cmdCompras_RefreshGrid, cmdPrintGrid_Compras})
      .wide(flxCompras_Grid);
  ui::Placement(sspLegenda_Compras)
      .row()
      .field(shpCor_Comprado)
      .field(chkCompras_Comprado)
      .field(shpCor_Devolvido)
      .field(chkCompras_Devolvido)
      .field(shpCor_Total)
      .field(chkCompras_Total);
  ui::Placement(tabCompras, 1)
      .row()
      .field("Tipo de Análise", cboCompras_TipoAnalise_Graph)
      .field("Layout do Gráfico", cboCompras_Layout_Graph)
      .done()
      .wide(mscCompras_Graphic)
      .row()
      .field(sspLegenda_Compras)
      .done()
      .buttons({cmdCompras_PrintGraphic});
  ui::Placement(tabVendas, 2).wide(tabCompras);
}

// Each entry is keyed with its index in sorts, and Filter() turns that key back into the number.
// The choice therefore still points at the right sort even if the combo shows its entries in
// another order.
void frmDistributor_Analise_ComprasFat::fill_sorts(ui::ComboBox& combo,
                                                   const std::vector<pa::SortChoice>& sorts) {
  combo.Clear();
  for (std::size_t i = 0; i < sorts.size(); ++i)
    ui::add_keyed(combo, sorts[i].caption, std::to_string(i));
  combo.SetListIndex(0);
}

void frmDistributor_Analise_ComprasFat::fill_status(ui::ComboBox& combo, int page) {
  combo.Clear();
  for (const char* caption : kStatus[page]) combo.AddItem(caption);
  combo.SetListIndex(0);
}

// Stores the key, makes sure the controls are ready, then checks the key by looking up the
// supplier's code. The window has to pass through here before it is activated, since
// Form_Activate() raises on an empty key.
void frmDistributor_Analise_ComprasFat::SetCurrentKey(const std::string& key) {
  key_ = key;
  // Loading runs Form_Load() and so setup(); after the first time the flag skips it, and a change
  // of supplier keeps the filters as they stand.
  if (!set_up_) Load();
  const std::string code =
      vb::Trim(Marn_Generic::LookupValue("dist_code", "distributor", "dist_pkey", db::Value(key))
                   .text_or_empty());
  panCust_Code.SetCaption(code);
  // A key with no code behind it is dropped, so CurrentKey() returns an empty string and no query
  // can run for an unknown supplier through an activated window.
  if (code.empty()) {
    key_.clear();
    return;
  }
  db::Recordset rs = pa::supplier_names(Session().Connection(), key);
  if (!rs.EOF_())
    panCust_Desc.SetCaption(text(rs, "dist_desc") + " (" + text(rs, "dist_alia") + ")");
}

// Stops the window from being used without a supplier, since the filters would otherwise carry an
// empty supplier key.
void frmDistributor_Analise_ComprasFat::Form_Activate() {
  if (key_.empty())
    throw vb::RuntimeError(-1, "Propriedade \"CurrentKey\" não ajustada.",
                           "frmDistributor_Analise_ComprasFat.Form_Activate()");
}

// Collects one page's controls into the filter that its query takes. The chosen products and the
// partial text are both copied whichever option is on; f.partial records which of the two the user
// picked.
pa::ItemFilter frmDistributor_Analise_ComprasFat::Filter(int page) const {
  pa::ItemFilter f;
  f.supplier_key = key_;
  const ui::OptionButton& partial = page == 0 ? optParcial_0 : optParcial_1;
  f.partial = partial.Value();
  for (const ui::PersistEntry& e : (page == 0 ? perProdutos_0 : perProdutos_1).entries())
    f.products.push_back(e.key);
  f.partial_text = (page == 0 ? txtProd_Parcial_0 : txtProd_Parcial_1).Text();
  const ui::DatePicker& start = page == 0 ? dtpEmissaoInicio : dtpEmissaoInicio_Fiscal;
  const ui::DatePicker& end = page == 0 ? dtpEmissaoFinal : dtpEmissaoFinal_Fiscal;
  f.start = start.Value();
  f.end = end.Value();
  // Only the order page offers a choice between issue and delivery date. For page 1 both flags
  // keep the defaults of ItemFilter.
  if (page == 0) {
    f.by_delivery = optEntrega.Value();
    f.no_period_option = !optEmissao.Value() && !optEntrega.Value();
  }
  const ui::ComboBox& status = page == 0 ? cboPosicao_0 : cboPosicao_1;
  f.status = static_cast<pa::Status>(std::max(0, status.ListIndex()));
  const std::string sort = ui::selected_key(page == 0 ? cboOrderPedido : cboOrderNota);
  // An empty key means no sort is selected and gives the first one; std::stoi would throw on empty
  // text.
  f.sort = sort.empty() ? 0 : std::stoi(sort);
  return f;
}

// Runs the query before clearing the list, so a query that raises leaves the previous rows in
// place. Totals are built in the same pass as the rows and cover exactly what is listed.
void frmDistributor_Analise_ComprasFat::cmdRefreshGridPedido_Click() {
  ui::BusyPointer busy;
  db::Recordset rs = pa::order_items(Session().Connection(), Filter(0));
  lvwPedidos.ClearItems();
  double quantity = 0;
  vb::Currency delivered, pending;
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ListItem& item = lvwPedidos.AddItem(-1, {}, text(rs, "Pedido"));
    item.SetSubItems(1, shown(rs, "Emissao", kDate));
    item.SetSubItems(2, text(rs, "Referencia"));
    item.SetSubItems(3, text(rs, "Produto"));
    item.SetSubItems(4, shown(rs, "Entregue", kAmount));
    item.SetSubItems(5, shown(rs, "Pendente", kAmount));
    item.SetSubItems(6, shown(rs, "Entrega", kDate));
    item.SetSubItems(7, shown(rs, "Unitario", kAmount));
    item.SetSubItems(8, text(rs, "Comprador"));
    item.SetSubItems(9, text(rs, "buoi_pkey"));
    // The order's key, kept for the "Detalhes" button, which trims it before use.
    item.SetSubItems(10, rs.Fields("buyo_pkey").Value().text_or_empty());
    const db::Value done = rs.Fields("Entregue").Value();
    const db::Value open = rs.Fields("Pendente").Value();
    const db::Value unit = rs.Fields("Unitario").Value();
    quantity += number(done) + number(open);
    // Money is summed per row as quantity times unit price. With 3 delivered, 2 pending and a
    // price of 10.50, the row adds 31.50 to delivered, 21.00 to pending and 5 to the quantity; the
    // order total shown is then 52.50.
    delivered = delivered + q(done) * q(unit);
    pending = pending + q(open) * q(unit);
  }
  panPedido_TotalFaturado.SetCaption(vb::Format(db::Value(delivered), kAmount));
  panPedido_TotalPendente.SetCaption(vb::Format(db::Value(pending), kAmount));
  panPedido_Total.SetCaption(vb::Format(db::Value(delivered + pending), kAmount));
  panPedido_QtdeTotal.SetCaption(vb::Format(db::Value(quantity), kAmount));
}

// Works like the order list, but the value comes from the row's own Total column and is not
// recomputed from quantity and price. Quantities show three decimals in the cells and two in the
// total panel.
void frmDistributor_Analise_ComprasFat::cmdRefreshGridNota_Click() {
  ui::BusyPointer busy;
  db::Recordset rs = pa::inbound_items(Session().Connection(), Filter(1));
  lvwNotas.ClearItems();
  double quantity = 0;
  vb::Currency total;
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ListItem& item = lvwNotas.AddItem(-1, {}, rs.Fields("Nota").Value().text_or_empty());
    item.SetSubItems(1, shown(rs, "Emissao", kDate));
    item.SetSubItems(2, text(rs, "Referencia"));
    item.SetSubItems(3, text(rs, "Produto"));
    item.SetSubItems(4, shown(rs, "Qtde", "#0.000"));
    item.SetSubItems(5, shown(rs, "Unitario", kAmount));
    item.SetSubItems(6, shown(rs, "Total", kAmount));
    item.SetSubItems(7, rs.Fields("fiit_pkey").Value().text_or_empty());
    item.SetSubItems(8, rs.Fields("fiin_pkey").Value().text_or_empty());
    quantity += number(rs.Fields("Qtde").Value());
    total = total + q(rs.Fields("Total").Value());
  }
  panTotalFaturado.SetCaption(vb::Format(db::Value(total), kAmount));
  panNota_QtdeTotal.SetCaption(vb::Format(db::Value(quantity), kAmount));
}

// Returns the order filters to a fresh search and empties the list without querying again. The
// period becomes the last 15 days up to today, wider than the single day that setup() starts with.
void frmDistributor_Analise_ComprasFat::cmdLimparPedido_Click() {
  perProdutos_0.RemoveAll();
  optEmissao.SetValue(true);
  dtpEmissaoInicio.SetValue(vb::DateAdd("d", -15, vb::Date()));
  dtpEmissaoFinal.SetValue(vb::Date());
  cboOrderPedido.SetListIndex(0);
  cboPosicao_0.SetListIndex(0);
  lvwPedidos.ClearItems();
}

// Unlike the order page, this one goes back to today alone. The list stays empty until the user
// refreshes it.
void frmDistributor_Analise_ComprasFat::cmdLimparNota_Click() {
  perProdutos_1.RemoveAll();
  dtpEmissaoInicio_Fiscal.SetValue(vb::Date());
  dtpEmissaoFinal_Fiscal.SetValue(vb::Date());
  cboPosicao_1.SetListIndex(0);
  cboOrderNota.SetListIndex(0);
  lvwNotas.ClearItems();
}

// Builds the report from the filter as the controls hold it now, not from the rows listed, so it
// can be printed without refreshing the list first.
void frmDistributor_Analise_ComprasFat::cmdPrintFiscal_In_Click() {
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  const pa::ItemFilter filter = Filter(1);
  Cls_Crystal report;
  report.WindowTitle(Caption() + " - PREVIEW");
  report.WindowState(ui::vbMaximized);
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.Report_Filename("Seller_Product_Distributor.rpt");
  report.SQLQuery(pa::inlined(pa::inbound_report(filter)));
  // The inner single quotes make the value a text literal in the report's formula language. With a
  // start but no end, the start is printed on both sides of the "a"; without a start, the fixed
  // sentence is used whatever the end holds.
  report.AddFormula("f_periodo",
                    filter.start
                        ? "'" + vb::Format(db::Value(*filter.start), kDate) + " a " +
                              vb::Format(db::Value(filter.end.value_or(*filter.start)), kDate) + "'"
                        : std::string("'Nenhum Período Especificado'"));
  report.ShowReport(false, false, false);
}

// Ignores other buttons and a click with no row selected. When no viewer is set, the user gets a
// message in place of the document.
void frmDistributor_Analise_ComprasFat::tbrNotas_ButtonClick(ui::ToolbarButton& button) {
  if (button.Key() != "Detalhes") return;
  ui::ListItem* row = lvwNotas.SelectedItem();
  if (!row) return;
  const std::string document = row->SubItems(8);
  const pa::InboundViewer& viewer = pa::inbound_viewer();
  if (!viewer) {
    ui::MsgBox(pa::unavailable_text("Consulta de Nota Fiscal de Entrada"), ui::vbInformation);
    return;
  }
  viewer(document);
}

void frmDistributor_Analise_ComprasFat::tbrPedidos_ButtonClick(ui::ToolbarButton& button) {
  // The selected row's order, read-only in a fresh purchase-order entry window.
  if (button.Key() != "Detalhes" || !lvwPedidos.SelectedItem()) return;
  // A row with a blank order key opens nothing.
  const std::string order = vb::Trim(lvwPedidos.SelectedItem()->SubItems(10));
  if (!order.empty()) open_stored_order(order, false);
}

// Swaps the two product frames of one page so that a single kind of product filter shows at a
// time. The hidden frame keeps its contents, so switching back with optParcial_Click() or this
// method loses nothing.
void frmDistributor_Analise_ComprasFat::optEspecifico_Click(int index) {
  (index == 0 ? fraEspecifico_0 : fraEspecifico_1).SetVisible(true);
  (index == 0 ? fraParcial_0 : fraParcial_1).SetVisible(false);
}

void frmDistributor_Analise_ComprasFat::optParcial_Click(int index) {
  (index == 0 ? fraParcial_0 : fraParcial_1).SetVisible(true);
  (index == 0 ? fraEspecifico_0 : fraEspecifico_1).SetVisible(false);
}

// Serves a product field in two ways: a search window to pick from, or a lookup of the code typed.
// The results go back through key and found, and the field's texts are set directly on the combo.
void frmDistributor_Analise_ComprasFat::perProdutos_Search(int index, std::string& key, bool& found,
                                                           int mode) {
  ui::PersistCombo& combo = products(index);
  db::Connection& conn = Session().Connection();
  if (mode == ui::kLookupSearch) {
    Cls_Search_Product search;
    search.Field = "prod_desc";
    search.ReturnField = "prod_pkey";
    search.SetFilterDefault(true, true, true, false, true, false, true);
    search.SetFilterEnabled(true, true, true, false, true, false, true);
    search.ShowSearch(false, false, true, true);
    // Leaving the search without a product, or with one that cannot be read, returns before key
    // and found are written, so the caller's values and the field's texts stand.
    if (search.ProductKey().empty()) return;
    db::Recordset rs = pa::product_by_key(conn, search.ProductKey());
    if (rs.EOF_()) return;
    combo.SetCode(text(rs, "prod_bar__code"));
    combo.SetDescription(text(rs, "prod_desc"));
    key = search.ProductKey();
    // A product counts as found only when it has a description; in both modes one with a blank
    // description is reported as not found.
    found = !combo.Description().empty();
  } else if (mode == ui::kLookupCode) {
    // In this mode key and found are written on both outcomes: an unknown code clears the
    // description and the key, so no earlier product lingers behind the new code.
    db::Recordset rs = pa::product_by_code(conn, combo.Code());
    combo.SetDescription(rs.EOF_() ? std::string() : text(rs, "prod_desc"));
    key = rs.EOF_() ? std::string() : text(rs, "prod_pkey");
    found = !combo.Description().empty();
  }
}

// The end date is passed only together with a start. With the start unticked both stay empty and
// the analysis is not limited by date. The grid and the chart share this filter, so they cover the
// same period.
pa::PeriodFilter frmDistributor_Analise_ComprasFat::AnalysisFilter() const {
  pa::PeriodFilter f;
  f.supplier_key = key_;
  f.start = dtpCompras_EmissaoInicio.Value();
  if (f.start) f.end = dtpCompras_EmissaoFinal.Value();
  return f;
}

void frmDistributor_Analise_ComprasFat::tabVendas_Click(int previous) {
  // Acts only on arriving at the purchases page from another one. Each arrival goes back to the
  // grid with today as the period and fills it at once, dropping the dates set on an earlier
  // visit.
  if (tabVendas.Tab() != 2 || previous == 2) return;
  tabCompras.SetTab(0);
  dtpCompras_EmissaoInicio.SetValue(vb::Date());
  dtpCompras_EmissaoFinal.SetValue(vb::Date());
  cmdCompras_RefreshGrid_Click();
}

// Draws the chart on arrival at its page, which brings in dates changed meanwhile on the grid
// page, where the pickers are.
void frmDistributor_Analise_ComprasFat::tabCompras_Click(int previous) {
  if (tabCompras.Tab() == 1 && previous != 1) RefreshGraph();
}

void frmDistributor_Analise_ComprasFat::cmdCompras_RefreshGrid_Click() {
  Cls_Grafics_Qry_Compras query;
  query.MontaGrid_Sintetico(std::max(0, cboCompras_TipoAnalise.ListIndex()), flxCompras_Grid,
                            AnalysisFilter());
}

// The query object lives for this one call and keeps nothing between refreshes. The chart has to
// be handed over before ShowGraph(), which raises without one.
void frmDistributor_Analise_ComprasFat::RefreshGraph() {
  Cls_Grafics_Qry_Compras query;
  query.ChartControl(&mscCompras_Graphic);
  query.TipoGrafico(std::max(0, cboCompras_TipoAnalise_Graph.ListIndex()));
  query.ShowGraph(chkCompras_Total.Value() == ui::vbChecked,
                  chkCompras_Devolvido.Value() == ui::vbChecked,
                  chkCompras_Comprado.Value() == ui::vbChecked, AnalysisFilter());
}

void frmDistributor_Analise_ComprasFat::cboCompras_Layout_Graph_Click() {
  // With nothing selected there is no caption to read a code from, and std::stoi would throw.
  if (cboCompras_Layout_Graph.ListIndex() < 0) return;
  // Two characters are enough for the code, and the trim removes the blank after a single digit:
  // "3 - 2D Linhas" gives "3 " and then 3, "14 - 2D Pizza" gives 14. A code of three digits would
  // be cut short.
  chart_type_code_ = std::stoi(vb::Trim(vb::Left(cboCompras_Layout_Graph.Text(), 2)));
  mscCompras_Graphic.SetChartType(Cls_Grafics_Qry_Compras::chart_kind(chart_type_code_));
}

namespace {
// A picker switched off has no value and gives an empty text, so the headings can be built without
// testing each date.
std::string day(const std::optional<vb::DateTime>& d) {
  return d ? vb::Format(db::Value(*d), kDate) : std::string();
}
}  // namespace

// Lays out the chart control as it stands, with its present layout and series. The title takes its
// dates from the pickers and serves again as the preview's caption.
void frmDistributor_Analise_ComprasFat::cmdCompras_PrintGraphic_Click() {
  purchase_printing::ChartPage page;
  page.title = "Compras por Período (" + day(dtpCompras_EmissaoInicio.Value()) + " a " +
               day(dtpCompras_EmissaoFinal.Value()) + ")";
  page.zoom = 100;
  page.landscape = false;
  page.left_footer = "Trevandolio - Voq Zuzadevu";
  purchase_printing::preview(purchase_printing::layout_chart(mscCompras_Graphic, page),
                             page.title + " - PREVIEW");
}

// Prints the grid's present contents under headings read from the controls. The button is disabled
// first so that a second click cannot start another print while this one runs.
void frmDistributor_Analise_ComprasFat::cmdPrintGrid_Compras_Click() {
  ui::BusyPointer busy;
  cmdPrintGrid_Compras.SetEnabled(false);
  flxCompras_Grid.SetVisible(false);
  // The button and the grid come back whatever the printing does.
  struct Restore {
    frmDistributor_Analise_ComprasFat& f;
    // Runs on a normal return and when an exception passes through. As restore is declared after
    // busy, it is destroyed first, so the controls are back before the busy object ends.
    ~Restore() {
      f.cmdPrintGrid_Compras.SetEnabled(true);
      f.flxCompras_Grid.SetVisible(true);
    }
  } restore{*this};
  db::Connection& conn = Session().Connection();
  db::Recordset names = pa::supplier_names(conn, key_);
  purchase_printing::GridPage page;
  // Four heading lines: the kind of analysis, the period, the supplier's name and a blank one. A
  // supplier that returns no row leaves its line empty and does not stop the printing.
  page.headings = {
      cboCompras_TipoAnalise.Text(),
      day(dtpCompras_EmissaoInicio.Value()) + " até " + day(dtpCompras_EmissaoFinal.Value()),
      names.EOF_() ? std::string() : text(names, "dist_desc"), std::string()};
  page.logo_file = pa::company_logo(conn);
  purchase_printing::preview(purchase_printing::layout_grid(flxCompras_Grid, page),
                             cboCompras_TipoAnalise.Text() + " - PREVIEW");
}

}  // namespace purchasing
