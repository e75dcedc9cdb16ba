/*
 * Fits the shared sales analysis window to one customer, whose orders and invoices are narrowed by
 * product. The constructor hands the base the names of this window's controls, and most other
 * methods answer for one tab, 0 or 1. Each tab can be narrowed by a specific product, looked up by
 * code or picked in a search, or by a part of a description; its two option buttons swap the
 * frames of these two ways. Reads go through the sales centre store on the session's connection.
 */
#include "analytics/sales/frmCustomer_Analise_VendasFat.h"

#include "analytics/sales/sales_centre_store.h"
#include "core/session/session_context.h"
#include "forms/search/Cls_Search_Product.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"

namespace analytics::sales_centre {

namespace {

constexpr const char* kForm = "frmCustomer_Analise_VendasFat";

}  // namespace

// The click handlers are bound here, before Form_Load chooses the options. Each captures its tab
// number, so one method serves both tabs.
frmCustomer_Analise_VendasFat::frmCustomer_Analise_VendasFat()
    : SalesAnalysisForm({kForm, "panCust_Code", "panCust_Desc",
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
  place();
}

// Both tabs start on the specific product. The handlers are called outright after the values are
// set, so the frames come out right whether or not setting a value raises Click; a repeated call
// only sets the same visibility again.
void frmCustomer_Analise_VendasFat::Form_Load() {
  SalesAnalysisForm::Form_Load();
  optEspecifico_0.SetValue(true);
  optEspecifico_1.SetValue(true);
  optEspecifico_Click(0);
  optEspecifico_Click(1);
}

// A missing customer and one with a blank code both give false, with the code caption left empty.
// On success a description "Casa Ltda" with the alias "Casa" is shown as "Casa Ltda (Casa)".
bool frmCustomer_Analise_VendasFat::show_record(const std::string& key) {
  const std::optional<Found> customer = customer_by_key(Session().Connection(), key);
  panCust_Code.SetCaption(customer ? customer->code : std::string());
  if (!customer || customer->code.empty()) return false;
  panCust_Desc.SetCaption(customer->description + " (" + customer->alias + ")");
  return true;
}

// Sale returns are offered on tab 1 only.
std::vector<std::string> frmCustomer_Analise_VendasFat::movement_groups(int tab) const {
  if (tab == 0) return {"<MOVIMENTOS DE VENDA>", kAllEntry};
  return {"<MOVIMENTOS DE VENDA>", "<MOVIMENTOS DE DEVOLUÇÃO DE VENDA>", kAllEntry};
}

// The entries point at the window's own buttons, so the list must not outlive the window.
std::vector<SalesAnalysisForm::PrintRight> frmCustomer_Analise_VendasFat::print_rights() {
  return {{&cmdPrint_PedVenda, "IMPRIMIR PEDIDO VENDA POR CLIENTE"},
          {&cmdPrintFiscalDoc_Out, "IMPRIMIR NOTA DE SAÍDA POR CLIENTE"},
          {&cmdPrintChart, "IMPRIMIR GRÁFICO ORÇAMENTO POR CLIENTE"},
          {&cmdFat_PrintGrid, "IMPRIMIR FATURAMENTO POR CLIENTE"},
          {&cmdPrintGraphFat, "IMPRIMIR GRÁFICO FATURAMENTO POR CLIENTE"}};
}

// The trimmed code is written back to the box before the look-up. The answer rests on the
// description: an unknown code and a product with a blank description both give false.
bool frmCustomer_Analise_VendasFat::look_up_code(int tab) {
  ui::TextBox& box = txtProd_Code(tab);
  box.SetText(vb::Trim(box.Text()));
  const std::optional<Found> product = product_by_code(Session().Connection(), box.Text());
  txtProd_Desc(tab).SetText(product ? product->description : std::string());
  return !vb::Trim(txtProd_Desc(tab).Text()).empty();
}

// The box holds a code while the result is a key, so the product is read again at each call. A
// code that matches no product gives "".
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
  // The key is read back from the database first, and active_box is asked only once a product was
  // found. Both must succeed before either text box is written, so code and description change
  // together.
  if (!product || !active_box(tab, true)) return false;
  txtProd_Code(tab).SetText(product->code);
  txtProd_Desc(tab).SetText(product->description);
  return true;
}

// Works as a pair with optParcial_Click: after either one, exactly one of the tab's two frames is
// visible. Index 0 means the first tab and any other value the second.
void frmCustomer_Analise_VendasFat::optEspecifico_Click(int index) {
  (index == 0 ? fraParty_0 : fraParty_1).SetVisible(true);
  (index == 0 ? fraParcial_0 : fraParcial_1).SetVisible(false);
}

// Hiding the product frame clears nothing, so a code typed there is back when the user returns to
// the specific product.
void frmCustomer_Analise_VendasFat::optParcial_Click(int index) {
  (index == 0 ? fraParcial_0 : fraParcial_1).SetVisible(true);
  (index == 0 ? fraParty_0 : fraParty_1).SetVisible(false);
}

// The text counts only while the partial option is chosen. It stays in its box when the user
// switches back, and without this test it would still be returned from the hidden frame.
std::string frmCustomer_Analise_VendasFat::PartialText(int tab) const {
  const ui::OptionButton& partial = tab == 0 ? optParcial_0 : optParcial_1;
  if (!partial.Value()) return {};
  return vb::Trim((tab == 0 ? txtProd_Parcial_0 : txtProd_Parcial_1).Text());
}

// The filter frame is filled first and then set into the page as one block. Both alternative
// frames get a place in it, since the option buttons change only their visibility.
void frmCustomer_Analise_VendasFat::place_tab(int tab) {
  ui::Frame& filter = tab == 0 ? fraFiltro_0 : fraFiltro_1;
  ui::Placement(filter)
      .row()
      .field(tab == 0 ? optEspecifico_0 : optEspecifico_1)
      .field(tab == 0 ? optParcial_0 : optParcial_1)
      .done()
      .wide(tab == 0 ? fraParty_0 : fraParty_1)
      .wide(tab == 0 ? fraParcial_0 : fraParcial_1);
  ui::Placement page(tabVendas, tab);
  page.row()
      .field("Vendedor", tab == 0 ? cboVendedor_0 : cboVendedor_1)
      .field("Movimento", tab == 0 ? cboMovimento_0 : cboMovimento_1)
      .done()
      .row()
      .field("Emissão", tab == 0 ? dtpEmissaoInicio_0 : dtpEmissaoInicio_1)
      .field("até", tab == 0 ? dtpEmissaoFinal_0 : dtpEmissaoFinal_1)
      .done()
      .wide(filter)
      .buttons({tab == 0 ? cmdPrint_0 : cmdPrint_1});
}

}  // namespace analytics::sales_centre
