// The orders and invoices tabs of the analysis windows: their filters, the invoice list, the
// totals, the report prints and the documents opened from the lists.
#include "analytics/screens/sales/list_cells.h"
#include "analytics/screens/sales/sales_analysis_window.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "invoicing/screens/viewer/frm_ConsultaNotaFiscal.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/screens/order_release/order_release_entries.h"

namespace analytics::sales_centre {

namespace {

using namespace cells;

// The order is significant: Filter casts the selected index straight to Position, so an entry
// moved here would select different orders.
const char* const kPositions[] = {"<TODOS>", "Totalmente Entregues", "Totalmente Pendentes",
                                  "Parciais (Emtregues/Pendentes)"};
// Only the "5" before the dash is used as a code; cboSerie_Click and Filter obtain it through
// code_of.
constexpr const char* kClientReturnSeries = "5 - Devolução (NF do Cliente)";

// A value cut (not rounded) to two decimals, as an exact amount; Null counts as 0. The cut is
// made on the value's own digits, so no binary fraction creeps in.
vb::Currency cut2(const db::Value& v) {
  if (v.is_null()) return {};
  std::string digits =
      Marn_Generic::sql_number_text(v, 2, Marn_Generic::DecimalsRule::KeepAll).value_or("0");
  // Keeps the point and at most two digits after it: "12.349" has its point at index 2, so five
  // characters remain, "12.34". "12.5" is shorter than that and stays whole.
  if (const auto dot = digits.find('.'); dot != std::string::npos)
    digits = digits.substr(0, std::min(digits.size(), dot + 3));
  // Text that does not parse as an amount counts as 0, like Null.
  return vb::Currency::parse(digits).value_or(vb::Currency());
}
double number(const db::Value& v) { return v.is_null() ? 0 : v.to_double(); }
// The code of an entry "code - caption": the part before " - ", trimmed.
std::string code_of(const std::string& entry) {
  const auto at = entry.find(" - ");
  return vb::Trim(at == std::string::npos ? entry : entry.substr(0, at));
}

// Each entry's key is its position in the sorts list. Filter turns that key back into the number
// it stores in f.sort, so the combo must be filled from the same list the query uses.
void fill_sorts(ui::ComboBox& combo, const std::vector<SortChoice>& sorts) {
  combo.Clear();
  for (std::size_t i = 0; i < sorts.size(); ++i)
    ui::add_keyed(combo, sorts[i].caption, std::to_string(i));
  combo.SetListIndex(0);
}

}  // namespace

// Runs once from set_up, after the seller and movement combos are filled. The selected first
// entries are the defaults that the two clear buttons return to.
void SalesAnalysisForm::set_up_lists() {
  fill_sorts(cboOrderPedido, order_sorts(subject()));
  fill_sorts(cboOrderNota, invoice_sorts(subject()));
  cboPosicao.Clear();
  for (const char* p : kPositions) cboPosicao.AddItem(p);
  cboPosicao.SetListIndex(0);
  optEmissao.SetValue(true);
  // Connected before the series are filled and selected, so that a Click raised by the selection
  // can fill the status list.
  cboSerie.Click = [this] { cboSerie_Click(); };
  mod_Shared::FillSeriesComboByBranch(cboSerie, true, "");
  // Appended after the branch's series so that index 0 keeps its meaning: Filter reads it as no
  // restriction by series.
  cboSerie.AddItem(kClientReturnSeries);
  cboSerie.SetListIndex(0);
}

// Called through place() from the derived constructor, since party_block and orders_list are
// supplied by the derived window.
void SalesAnalysisForm::place_lists() {
  tbrPedidos.AddButton(-1, "Detalhes", "Detalhes");
  tbrNotas.AddButton(-1, "Detalhes", "Detalhes  ");
  tbrPedidos.ButtonClick = [this](ui::ToolbarButton& b) { tbrPedidos_ButtonClick(b.Key()); };
  tbrNotas.ButtonClick = [this](ui::ToolbarButton& b) { tbrNotas_ButtonClick(b.Key()); };
  cmdRefreshGridPedido.Click = [this] { cmdRefreshGridPedido_Click(); };
  cmdRefreshGridNota.Click = [this] { cmdRefreshGridNota_Click(); };
  cmdLimparPedido.Click = [this] { cmdLimparPedido_Click(); };
  cmdLimparNota.Click = [this] { cmdLimparNota_Click(); };
  cmdPrint_0.Click = [this] { cmdPrintPedidos_Click(); };
  cmdPrint_1.Click = [this] { cmdPrintNotas_Click(); };
  const bool customer = subject() == Subject::Customer;
  lvwNotas.ClearColumns();
  auto column = [&](const char* header, int width, int alignment) {
    lvwNotas.AddColumn(-1, {}, header, width, alignment);
  };
  column("Nota", 1000, ui::lvwColumnLeft);
  column("Emissão", 1100, ui::lvwColumnCenter);
  // A customer's invoices show a reference and a product where a product's invoices show the
  // customer, so the two layouts differ by one column. cmdRefreshGridNota_Click must write its
  // cells in this same order.
  if (customer) {
    column("Ref. Cliente", 1200, ui::lvwColumnCenter);
    column("Produto", 3200, ui::lvwColumnLeft);
  } else {
    column("Cliente", 3200, ui::lvwColumnLeft);
  }
  column("Qtde", 1000, ui::lvwColumnRight);
  column("Unitário", 1100, ui::lvwColumnRight);
  column("Total", 1200, ui::lvwColumnRight);
  column("Vendedor", 1500, ui::lvwColumnLeft);
  column("fiot_pkey", 0, ui::lvwColumnLeft);
  // Must stay the last column, because tbrNotas_ButtonClick reads the document key from
  // ColumnCount() - 1. That is sub-item 9 of ten columns for a customer and sub-item 8 of nine for
  // a product.
  column("fiou_pkey", 0, ui::lvwColumnLeft);
  lvwNotas.SetFullRowSelect(true);

  ui::Placement(fraPeriodo)
      .row()
      .field(optEmissao)
      .field(optEntrega)
      .done()
      .row()
      .field(dtpEmissaoInicio_0)
      .field("a", dtpEmissaoFinal_0);
  ui::Placement(tabVendas, kTabPedidos)
      .row()
      .field("Vendedor", cboVendedor_0)
      .field("Movimento", cboMovimento_0)
      .done()
      .row()
      .field("Ordenado por", cboOrderPedido)
      .field("Posição", cboPosicao)
      .done()
      .row()
      .field(party_block(0))
      .field(fraPeriodo)
      .done()
      .buttons({cmdRefreshGridPedido, cmdLimparPedido, cmdPrint_0})
      .wide(tbrPedidos)
      .wide(orders_list())
      .row()
      .field("Qte Total", panPedido_QtdeTotal)
      .field("Total Faturado", panPedido_TotalFaturado)
      .field("+ Total Pendente", panPedido_TotalPendente)
      .field("= Total Pedido", panPedido_Total);
  ui::Placement(tabVendas, kTabNotas)
      .row()
      .field("Vendedor", cboVendedor_1)
      .field("Movimento", cboMovimento_1)
      .done()
      .row()
      .field("Série", cboSerie)
      .field("Status", cboStatus)
      .field("Ordenado por", cboOrderNota)
      .done()
      .row()
      .field(party_block(1))
      .field("Emissão", dtpEmissaoInicio_1)
      .field("até", dtpEmissaoFinal_1)
      .done()
      .buttons({cmdRefreshGridNota, cmdLimparNota, cmdPrint_1})
      .wide(tbrNotas)
      .wide(lvwNotas)
      .row()
      .field("Qte Total", panNota_QtdeTotal)
      .field("Total Faturado", panTotalFaturado);
}

// Gathers the state of one tab's controls into a single filter. The list refresh and the report
// print both start from it, so they select by the same criteria as long as the controls are not
// changed in between.
DocumentFilter SalesAnalysisForm::Filter(int tab) const {
  DocumentFilter f;
  f.subject = subject();
  f.key = key();
  party_filter(tab, f);
  f.start = (tab == 0 ? dtpEmissaoInicio_0 : dtpEmissaoInicio_1).Value();
  f.end = (tab == 0 ? dtpEmissaoFinal_0 : dtpEmissaoFinal_1).Value();
  f.seller = SellerFilter(tab);
  const ui::ComboBox& movement = tab == 0 ? cboMovimento_0 : cboMovimento_1;
  const std::string entry = movement.Text();
  // The movement groups are added without a key and are therefore recognised by caption; a single
  // movement type is recognised by its key. Another entry, such as the one for all movements,
  // leaves the filter's default in place.
  if (entry == "<MOVIMENTOS DE VENDA>") {
    f.movements = Movements::Sales;
  } else if (entry == "<MOVIMENTOS DE DEVOLUÇÃO DE VENDA>") {
    f.movements = Movements::SaleReturns;
  } else if (!ui::selected_key(movement).empty()) {
    f.movements = Movements::One;
    f.movement_key = ui::selected_key(movement);
  }
  if (tab == 0) {
    f.by_delivery = optEntrega.Value();
    f.no_period = !optEmissao.Value() && !optEntrega.Value();
    f.position = static_cast<Position>(std::max(0, cboPosicao.ListIndex()));
    const std::string sort = ui::selected_key(cboOrderPedido);
    f.sort = sort.empty() ? 0 : std::stoi(sort);
  } else {
    // Index 0 means no restriction in both combos. Otherwise the code before the dash is taken: "4
    // - Impressa" gives "4".
    if (cboSerie.ListIndex() > 0) f.series = code_of(cboSerie.Text());
    if (cboStatus.ListIndex() > 0) f.status = code_of(cboStatus.Text());
    const std::string sort = ui::selected_key(cboOrderNota);
    f.sort = sort.empty() ? 0 : std::stoi(sort);
  }
  return f;
}

void SalesAnalysisForm::cboSerie_Click() {
  cboStatus.Clear();
  if (code_of(cboSerie.Text()) == "5") {
    cboStatus.AddItem("5 - Lançada");
  } else {
    for (const char* s :
         {"<TODOS>", "2 - Aguardando Impressão", "4 - Impressa", "6 - Cancelada", "8 - Devolvida"})
      cboStatus.AddItem(s);
  }
  cboStatus.SetListIndex(0);
}

// The quantity adds the values as they are, while the amounts cut each factor to two decimals
// before multiplying. With Faturado 2.509, Pendente 1 and Unitario 10.129, the quantity grows by
// 3.509, invoiced by 2.50 x 10.12 = 25.30 and pending by 10.12.
void SalesAnalysisForm::add_to_totals(OrderTotals& totals, const db::Recordset& rs) {
  const db::Value done = rs.Fields("Faturado").Value();
  const db::Value open = rs.Fields("Pendente").Value();
  const vb::Currency unit = cut2(rs.Fields("Unitario").Value());
  totals.quantity += number(done) + number(open);
  totals.invoiced = totals.invoiced + cut2(done) * unit;
  totals.pending = totals.pending + cut2(open) * unit;
}

// The grand total is the sum of the invoiced and pending amounts, so the three panels agree with
// one another.
void SalesAnalysisForm::show_totals(const OrderTotals& totals) {
  panPedido_QtdeTotal.SetCaption(vb::Format(db::Value(totals.quantity), kAmount));
  panPedido_TotalFaturado.SetCaption(vb::Format(db::Value(totals.invoiced), kAmount));
  panPedido_TotalPendente.SetCaption(vb::Format(db::Value(totals.pending), kAmount));
  panPedido_Total.SetCaption(vb::Format(db::Value(totals.invoiced + totals.pending), kAmount));
}

void SalesAnalysisForm::cmdRefreshGridNota_Click() {
  ui::BusyPointer busy;
  // Lets pending window messages, such as repaints, be handled before the query occupies the
  // thread.
  ui::DoEvents();
  db::Recordset rs = invoice_items(Session().Connection(), Filter(1));
  // Cleared only after the query has returned, so a query that throws leaves the previous rows
  // standing.
  lvwNotas.ClearItems();
  const bool customer = subject() == Subject::Customer;
  double quantity = 0;
  vb::Currency total;
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ListItem& item = lvwNotas.AddItem(-1, {}, text(rs, "Nota"));
    // A running index absorbs the extra customer column; the calls below must follow the column
    // order set in place_lists.
    int c = 1;
    item.SetSubItems(c++, shown(rs, "Emissao", kDate));
    if (customer) {
      item.SetSubItems(c++, text(rs, "Referencia"));
      item.SetSubItems(c++, text(rs, "Produto"));
    } else {
      item.SetSubItems(c++, text(rs, "Cliente"));
    }
    item.SetSubItems(c++, shown(rs, "Qtde", "#0.000"));
    item.SetSubItems(c++, shown(rs, "Unitario", kAmount));
    item.SetSubItems(c++, shown(rs, "Total", kAmount));
    item.SetSubItems(c++, text(rs, "Vendedor"));
    item.SetSubItems(c++, text(rs, "fiot_pkey"));
    item.SetSubItems(c, text(rs, "fiou_pkey"));
    quantity += number(rs.Fields("Qtde").Value());
    // Adds the row's own Total, cut to two decimals, instead of multiplying quantity by unit price
    // as the order totals do.
    total = total + cut2(rs.Fields("Total").Value());
  }
  panTotalFaturado.SetCaption(vb::Format(db::Value(total), kAmount));
  panNota_QtdeTotal.SetCaption(vb::Format(db::Value(quantity), kAmount));
}

// Resets the criteria only. The rows and totals already shown stay until the list is refreshed.
void SalesAnalysisForm::cmdLimparPedido_Click() {
  optEmissao.SetValue(true);
  // The same fifteen days back to now that set_up starts with.
  dtpEmissaoInicio_0.SetValue(vb::DateAdd("d", -15, vb::Now()));
  dtpEmissaoFinal_0.SetValue(vb::Now());
  chosen(0).Clear();
  cboVendedor_0.SetListIndex(0);
  cboOrderPedido.SetListIndex(0);
  cboPosicao.SetListIndex(0);
  if (subject() == Subject::Customer) cboMovimento_0.SetListIndex(0);
}

void SalesAnalysisForm::cmdLimparNota_Click() {
  dtpEmissaoInicio_1.SetValue(vb::DateAdd("d", -15, vb::Now()));
  dtpEmissaoFinal_1.SetValue(vb::Now());
  chosen(1).Clear();
  cboVendedor_1.SetListIndex(0);
  // Comes before the status, because the series' Click handler rebuilds the status list that the
  // next line resets.
  cboSerie.SetListIndex(0);
  cboStatus.SetListIndex(0);
  cboOrderNota.SetListIndex(0);
  cboOrderPedido.SetListIndex(0);
  cboPosicao.SetListIndex(0);
  cboMovimento_1.SetListIndex(0);
}

void SalesAnalysisForm::tbrPedidos_ButtonClick(const std::string& key) {
  if (key != "Detalhes") return;
  // The derived window knows which column holds the order key; an empty result means that no row
  // is selected.
  const std::string order = selected_order();
  if (order.empty()) return;
  sales::order_release::show_order_read_only(order);
}

void SalesAnalysisForm::tbrNotas_ButtonClick(const std::string& key) {
  if (key != "Detalhes") return;
  const ui::ListItem* row = lvwNotas.SelectedItem();
  if (!row) return;
  const std::string document = row->SubItems(lvwNotas.ColumnCount() - 1);
  invoicing::viewer::frm_ConsultaNotaFiscal* viewer = nullptr;
  {
    // The block limits the busy pointer to loading the document, so it is gone before the modal
    // viewer waits for the user.
    ui::BusyPointer busy;
    viewer = &Forms().get<invoicing::viewer::frm_ConsultaNotaFiscal>();
    viewer->Load();
    viewer->SetDocumentChange(false);
    viewer->CarregaNotaFiscal(document);
  }
  viewer->ShowModal();
}

// The result carries its own single quotes because it is handed over as a report formula, where a
// text literal needs them. Without a start date the text says that no period was given, even if an
// end date is set; without an end date the start is printed on both sides.
std::string SalesAnalysisForm::period_formula(int tab) const {
  const std::optional<vb::DateTime> start =
      (tab == 0 ? dtpEmissaoInicio_0 : dtpEmissaoInicio_1).Value();
  if (!start) return "'Nenhum Período Especificado'";
  const std::optional<vb::DateTime> end =
      (tab == 0 ? dtpEmissaoFinal_0 : dtpEmissaoFinal_1).Value();
  return "'" + vb::Format(db::Value(*start), kDate) + " a " +
         vb::Format(db::Value(end.value_or(*start)), kDate) + "'";
}

// The tab only chooses the date pickers for the period text, so it must be the tab whose filter
// produced the statement.
void SalesAnalysisForm::print_report(const char* file, const Statement& statement, int tab) {
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  Cls_Crystal report;
  report.WindowTitle(Caption() + " - PREVIEW");
  report.WindowState(ui::vbMaximized);
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.Report_Filename(file);
  report.SQLQuery(inlined(statement));
  report.AddFormula("f_periodo", period_formula(tab));
  report.ShowReport(false, false, false);
}

// The function name differs between the windows, so it is found in print_rights by the address of
// the button.
void SalesAnalysisForm::cmdPrintNotas_Click() {
  // The button is enabled by the right; the right is asked again here.
  for (const PrintRight& r : print_rights())
    if (r.button == &cmdPrint_1 && !has_right(r.function, names_.form)) return;
  print_report(
      subject() == Subject::Product ? "Seller_Customer_Product.rpt" : "Seller_Product_Customer.rpt",
      invoice_report(Filter(1)), 1);
}

}  // namespace analytics::sales_centre
