/*
 * Shows one customer's sales, with products as the filter on tabs 0 and 1, by filling in the
 * subject-specific parts of SalesAnalysisForm. Each tab filters either by chosen products or by a
 * partial description, and the option buttons decide which of the two reaches the query. A refresh
 * loads the order items into flxPedidos and closes them with a total row; selecting an order and
 * printing then work from that grid. The column order, the key columns and the total row are
 * therefore rules shared by the code that fills the grid and the code that reads it.
 */
#include "analytics/screens/sales/frmCustomer_Analise_VendasFat.h"

#include "analytics/sales/sales_centre_store.h"
#include "analytics/screens/sales/Cls_Grafics_Qry.h"
#include "analytics/screens/sales/grid_print.h"
#include "analytics/screens/sales/list_cells.h"
#include "core/session/session_context.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace analytics::sales_centre {

namespace {

constexpr const char* kForm = "frmCustomer_Analise_VendasFat";
using namespace cells;

}  // namespace

// Formatting the order grid here gives it its header before any refresh, so selected_order finds a
// single row and returns an empty key.
frmCustomer_Analise_VendasFat::frmCustomer_Analise_VendasFat()
    : SalesAnalysisForm({Subject::Customer, kForm, "panCust_Code", "panCust_Desc",
                         "Analisando o Cliente:", "fraEspecifico", "txtProd_Code", "txtProd_Desc",
                         "cboProd", "cmdPrint_PedVenda", "cmdPrintFiscalDoc_Out"}) {
  for (int tab : {0, 1}) {
    txtProd_Code(tab).SetMaxLength(22);
    txtProd_Desc(tab).SetMaxLength(40);
  }
  optEspecifico_0.Click = [this] { optEspecifico_Click(0); };
  optEspecifico_1.Click = [this] { optEspecifico_Click(1); };
  optParcial_0.Click = [this] { optParcial_Click(0); };
  optParcial_1.Click = [this] { optParcial_Click(1); };
  ui::Placement(fraParcial_0).field("Descrição Parcial", txtProd_Parcial_0);
  ui::Placement(fraParcial_1).field("Descrição Parcial", txtProd_Parcial_1);
  place_filters();
  Format_Pedido_Grid();
  place();
}

void frmCustomer_Analise_VendasFat::Form_Load() {
  SalesAnalysisForm::Form_Load();
  optEspecifico_0.SetValue(true);
  optEspecifico_1.SetValue(true);
  // The handlers are called directly, so the frames match the options whether or not SetValue
  // raises Click.
  optEspecifico_Click(0);
  optEspecifico_Click(1);
}

// The code caption is written before the test: an unknown key blanks it and returns false without
// touching the description.
bool frmCustomer_Analise_VendasFat::show_record(const std::string& key) {
  const std::optional<Found> customer = customer_by_key(Session().Connection(), key);
  panCust_Code.SetCaption(customer ? customer->code : std::string());
  if (!customer || customer->code.empty()) return false;
  panCust_Desc.SetCaption(customer->description + " (" + customer->alias + ")");
  return true;
}

// Tab 0 lists sales movements only; the other tab adds sales returns. Both end with the entry for
// everything.
std::vector<std::string> frmCustomer_Analise_VendasFat::movement_groups(int tab) const {
  if (tab == 0) return {"<MOVIMENTOS DE VENDA>", kAllEntry};
  return {"<MOVIMENTOS DE VENDA>", "<MOVIMENTOS DE DEVOLUÇÃO DE VENDA>", kAllEntry};
}

// Pairs each print button with the text of its right. The first text is tested again in
// cmdPrintPedidos_Click, so the two must change together.
std::vector<SalesAnalysisForm::PrintRight> frmCustomer_Analise_VendasFat::print_rights() {
  return {{&cmdPrint_PedVenda, "IMPRIMIR PEDIDO VENDA POR CLIENTE"},
          {&cmdPrintFiscalDoc_Out, "IMPRIMIR NOTA DE SAÍDA POR CLIENTE"},
          {&cmdPrintChart, "IMPRIMIR GRÁFICO ORÇAMENTO POR CLIENTE"},
          {&billing().cmdFat_PrintGrid, "IMPRIMIR FATURAMENTO POR CLIENTE"},
          {&billing().cmdPrintGraphFat, "IMPRIMIR GRÁFICO FATURAMENTO POR CLIENTE"}};
}

// Success is judged by the description box, not by the lookup itself: an unknown code clears the
// description and gives false, and so does a product whose description is blank.
bool frmCustomer_Analise_VendasFat::look_up_code(int tab) {
  ui::TextBox& box = txtProd_Code(tab);
  box.SetText(vb::Trim(box.Text()));
  const std::optional<Found> product = product_by_code(Session().Connection(), box.Text());
  txtProd_Desc(tab).SetText(product ? product->description : std::string());
  return !vb::Trim(txtProd_Desc(tab).Text()).empty();
}

// Looks the typed code up again instead of keeping a key from look_up_code, so the result follows
// the box as it stands; an unknown code gives an empty key.
std::string frmCustomer_Analise_VendasFat::chosen_key(int tab) {
  const std::optional<Found> product =
      product_by_code(Session().Connection(), vb::Trim(txtProd_Code(tab).Text()));
  return product ? product->key : std::string();
}

bool frmCustomer_Analise_VendasFat::search(int tab) {
  Cls_Search_Product search;
  search.Field = "prod_desc";
  search.ReturnField = "prod_pkey";
  search.SetFilterDefault(true, true, true, false, true, false, true);
  search.SetFilterEnabled(true, true, true, true, true, false, true);
  search.ShowSearch(false, false, true, true);
  if (vb::Trim(search.ProductKey()).empty()) return false;
  const std::optional<Found> product = product_by_key(Session().Connection(), search.ProductKey());
  // Both conditions are settled before either box is written, so a failed search leaves the
  // earlier code and description in place. active_box is called only once the product is found.
  if (!product || !active_box(tab, true)) return false;
  txtProd_Code(tab).SetText(product->code);
  txtProd_Desc(tab).SetText(product->description);
  return true;
}

void frmCustomer_Analise_VendasFat::cboFormatoGrafico_Click() {
  const std::string kind = ui::selected_key(cboFormatoGrafico);
  if (kind.empty()) return;
  BudgetFilter filter;
  filter.customers = {key()};
  // Limited to the own seller in a one-seller scope; no other filter.
  if (!scope().all) filter.seller = scope().own_key;
  Cls_Grafics_Qry facade;
  // std::stoi throws on text without a leading number, so the keys of the combo's entries must be
  // numeric.
  facade.Budget.TipoGrafico(std::stoi(kind));
  facade.Budget.ChartControl(&mscEntrada);
  // The chart type and the control are handed over before this call, which draws with them.
  facade.Budget.ShowGraph(filter);
}

void frmCustomer_Analise_VendasFat::optEspecifico_Click(int index) {
  (index == 0 ? fraParty_0 : fraParty_1).SetVisible(true);
  (index == 0 ? fraParcial_0 : fraParcial_1).SetVisible(false);
}

void frmCustomer_Analise_VendasFat::optParcial_Click(int index) {
  (index == 0 ? fraParcial_0 : fraParcial_1).SetVisible(true);
  (index == 0 ? fraParty_0 : fraParty_1).SetVisible(false);
}

// Text left in the box after switching back to the specific option is ignored, because the option
// is tested before the box is read.
std::string frmCustomer_Analise_VendasFat::PartialText(int tab) const {
  const ui::OptionButton& partial = tab == 0 ? optParcial_0 : optParcial_1;
  if (!partial.Value()) return {};
  return vb::Trim((tab == 0 ? txtProd_Parcial_0 : txtProd_Parcial_1).Text());
}

void frmCustomer_Analise_VendasFat::place_filters() {
  for (int tab : {0, 1}) {
    ui::Placement(tab == 0 ? fraFiltro_0 : fraFiltro_1)
        .row()
        .field(tab == 0 ? optEspecifico_0 : optEspecifico_1)
        .field(tab == 0 ? optParcial_0 : optParcial_1)
        .done()
        .wide(tab == 0 ? fraParty_0 : fraParty_1)
        .wide(tab == 0 ? fraParcial_0 : fraParcial_1);
  }
}

// Only one criterion is filled in: with the partial option set, the chosen keys are not added;
// otherwise PartialText returns an empty string.
void frmCustomer_Analise_VendasFat::party_filter(int tab, DocumentFilter& filter) const {
  const bool partial = (tab == 0 ? optParcial_0 : optParcial_1).Value();
  if (!partial) filter.parties = ChosenKeys(tab);
  filter.partial = PartialText(tab);
}

// With two items the grid has four rows: header 0, items 1 and 2, total 3, so only rows 1 and 2
// give a key. A refresh without items leaves two rows and gives an empty one.
std::string frmCustomer_Analise_VendasFat::selected_order() const {
  const int row = flxPedidos.Row();
  // The header and the total row hold no order.
  if (flxPedidos.Rows() < 3 || row < 1 || row >= flxPedidos.Rows() - 1) return {};
  // Column 10 is the zero-width vivi_pkey column, so moving the columns means changing this index
  // too.
  return vb::Trim(flxPedidos.TextMatrix(row, 10));
}

void frmCustomer_Analise_VendasFat::Format_Pedido_Grid() {
  struct Column {
    const char* header;
    int width;
    int alignment;
  };
  // The last two columns have width 0: they carry keys for the code, not for the user. The order
  // here must match the cells array in cmdRefreshGridPedido_Click, and the count must match the 11
  // used in both loops.
  static const Column kColumns[] = {
      {"Pedido", 1000, 3},   {"Emissão", 1000, 3}, {"Ref.Cliente", 1200, 3}, {"Produto", 3200, 0},
      {"Faturado", 900, 6},  {"Pendente", 900, 6}, {"Entrega", 1000, 3},     {"Unitário", 900, 6},
      {"Vendedor", 1200, 0}, {"seli_pkey", 0, 0},  {"vivi_pkey", 0, 0}};
  // Shrinking to one row drops the items and the total of the previous refresh.
  flxPedidos.SetRows(1);
  flxPedidos.SetCols(11);
  flxPedidos.SetFixedRows(1);
  flxPedidos.SetFixedCols(0);
  for (int c = 0; c < 11; ++c) {
    flxPedidos.SetTextMatrix(0, c, kColumns[c].header);
    flxPedidos.SetColWidth(c, kColumns[c].width);
    flxPedidos.SetColAlignment(c, kColumns[c].alignment);
  }
}

void frmCustomer_Analise_VendasFat::cmdRefreshGridPedido_Click() {
  const DocumentFilter filter = Filter(0);
  ui::BusyPointer busy;
  Format_Pedido_Grid();
  db::Recordset rs = order_items(Session().Connection(), filter);
  OrderTotals totals;
  for (; !rs.EOF_(); rs.MoveNext()) {
    // The row count before growing is the index of the new row: the first item finds one row, the
    // header, and goes to row 1.
    const int row = flxPedidos.Rows();
    flxPedidos.SetRows(row + 1);
    const std::string cells[] = {text(rs, "Pedido"),
                                 shown(rs, "Emissao", kDate),
                                 text(rs, "Referencia"),
                                 text(rs, "Produto"),
                                 shown(rs, "Faturado", kAmount),
                                 shown(rs, "Pendente", kAmount),
                                 shown(rs, "Entrega", kDate),
                                 shown(rs, "Unitario", "Currency"),
                                 text(rs, "Vendedor"),
                                 text(rs, "seli_pkey"),
                                 text(rs, "vivi_pkey")};
    for (int c = 0; c < 11; ++c) flxPedidos.SetTextMatrix(row, c, cells[c]);
    add_to_totals(totals, rs);
  }
  // The total row is added even when no item was read, and selected_order relies on it being last.
  const int total_row = flxPedidos.Rows();
  flxPedidos.SetRows(total_row + 1);
  flxPedidos.SetTextMatrix(total_row, 3, "TOTAL");
  // The amount under the unit price column is the invoiced and pending totals added together: 300
  // and 200 show as 500 in currency format.
  flxPedidos.SetTextMatrix(total_row, 7,
                           vb::Format(db::Value(totals.invoiced + totals.pending), "Currency"));
  show_totals(totals);
}

void frmCustomer_Analise_VendasFat::cmdPrintPedidos_Click() {
  // The right is tested before the button or the grid changes, so a refusal leaves the window as
  // it was.
  if (!has_right("IMPRIMIR PEDIDO VENDA POR CLIENTE", kForm)) return;
  ui::BusyPointer busy;
  cmdPrint_PedVenda.SetEnabled(false);
  flxPedidos.SetVisible(false);
  // The button and the grid come back whatever the printing does.
  struct Restore {
    frmCustomer_Analise_VendasFat& f;
    ~Restore() {
      f.cmdPrint_PedVenda.SetEnabled(true);
      f.flxPedidos.SetVisible(true);
    }
  } restore{*this};
  db::Connection& conn = Session().Connection();
  const std::optional<Found> customer = customer_by_key(conn, key());
  // An unset date becomes empty text, so a period with only an end date prints as " até " followed
  // by that date.
  const auto day = [](const std::optional<vb::DateTime>& d) {
    return d ? vb::Format(db::Value(*d), kDate) : std::string();
  };
  grid_print::GridPrint page;
  page.title = "Pedido de Vendas por Cliente";
  page.lines = {day(dtpEmissaoInicio_0.Value()) + " até " + day(dtpEmissaoFinal_0.Value()),
                customer ? customer->description : std::string(), std::string()};
  page.logo_file = company_logo(conn);
  grid_print::print(flxPedidos, page);
}

}  // namespace analytics::sales_centre
