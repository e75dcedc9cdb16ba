/*
 * Fits the shared sales analysis window to one product, whose orders and invoices are narrowed by
 * customer. A customer's key is the session's company code followed by the customer code, so
 * look_up_code and search put the code in the box and chosen_key later builds the key from it
 * without another read. Both tabs, 0 and 1, work alike and differ only in their controls.
 */
#include "analytics/sales/frmProduct_Analise_VendasFat.h"

#include "analytics/sales/sales_centre_store.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/search/Cls_Search_Customer.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"

namespace analytics::sales_centre {

namespace {

constexpr const char* kForm = "frmProduct_Analise_VendasFat";

}  // namespace

frmProduct_Analise_VendasFat::frmProduct_Analise_VendasFat()
    : SalesAnalysisForm({kForm, "panProd_Code", "panProd_Desc",
                         "Analisando o Produto:", "fraCliente", "txtCust_Code", "txtCust_Desc",
                         "cboCustDist", "cmdPrint_Pedido", "cmdPrintFiscal_Out"}) {
  for (int tab : {0, 1}) {
    // Six is also the width to which look_up_code fills the code.
    txtCust_Code(tab).SetMaxLength(6);
    txtCust_Desc(tab).SetMaxLength(40);
  }
  fraParty_0.SetCaption("Cliente Específico");
  fraParty_1.SetCaption("Cliente Específico");
  // The product's billing grid is not printed from this window.
  cmdFat_PrintGrid.SetVisible(false);
  place();
}

// A product with a blank code is treated like a missing one: the code caption is left empty and
// the result is false.
bool frmProduct_Analise_VendasFat::show_record(const std::string& key) {
  const std::optional<Found> product = product_by_key(Session().Connection(), key);
  panProd_Code.SetCaption(product ? product->code : std::string());
  if (!product || product->code.empty()) return false;
  panProd_Desc.SetCaption(product->description);
  return true;
}

// The tab number is ignored because both tabs offer the same single entry, without the sale and
// sale-return groups.
std::vector<std::string> frmProduct_Analise_VendasFat::movement_groups(int) const {
  return {kAllEntry};
}

// The billing grid's print button has no entry here, as the constructor hides it.
std::vector<SalesAnalysisForm::PrintRight> frmProduct_Analise_VendasFat::print_rights() {
  // The orders' print is protected too: it lists every customer's orders of the product.
  return {{&cmdPrint_Pedido, "IMPRIMIR PEDIDO VENDA POR PRODUTO"},
          {&cmdPrintFiscal_Out, "IMPRIMIR NOTA DE SAÍDA POR PRODUTO"},
          {&cmdPrintChart, "IMPRIMIR GRÁFICO ORÇAMENTO POR PRODUTO"},
          {&cmdPrintGraphFat, "IMPRIMIR GRÁFICO FATURAMENTO POR PRODUTO"}};
}

// The filled code goes back into the box, because chosen_key reads it from there. With a company
// code of 01, a typed 42 becomes 000042 and is looked up as 01000042. A customer whose alias is
// blank gives false, just as an unknown code does.
bool frmProduct_Analise_VendasFat::look_up_code(int tab) {
  ui::TextBox& box = txtCust_Code(tab);
  box.SetText(Voq_Proc::ZeroFill(vb::Trim(box.Text()), 6));
  const std::optional<Found> customer =
      customer_by_key(Session().Connection(), Session().CompanyCode + box.Text());
  txtCust_Desc(tab).SetText(customer ? customer->alias : std::string());
  return !vb::Trim(txtCust_Desc(tab).Text()).empty();
}

// The box is taken as it stands, neither trimmed nor filled, so look_up_code or search must have
// set it first. A blank box gives the company code alone.
std::string frmProduct_Analise_VendasFat::chosen_key(int tab) {
  return Session().CompanyCode + txtCust_Code(tab).Text();
}

bool frmProduct_Analise_VendasFat::search(int tab) {
  Cls_Search_Customer search;
  search.ShowSearch(false);
  if (vb::Trim(search.CustomerKey()).empty()) return false;
  const std::optional<Found> customer =
      customer_by_key(Session().Connection(), search.CustomerKey());
  // Both boxes are written only after the picked customer was read back by key and active_box
  // accepted the tab; otherwise neither text is touched.
  if (!customer || !active_box(tab, true)) return false;
  txtCust_Code(tab).SetText(customer->code);
  txtCust_Desc(tab).SetText(customer->alias);
  return true;
}

// The customer frame goes straight onto the page, as this window has no second way to narrow a
// tab.
void frmProduct_Analise_VendasFat::place_tab(int tab) {
  ui::Placement(tabVendas, tab)
      .row()
      .field("Vendedor", tab == 0 ? cboVendedor_0 : cboVendedor_1)
      .field("Movimento", tab == 0 ? cboMovimento_0 : cboMovimento_1)
      .done()
      .row()
      .field("Emissão", tab == 0 ? dtpEmissaoInicio_0 : dtpEmissaoInicio_1)
      .field("até", tab == 0 ? dtpEmissaoFinal_0 : dtpEmissaoFinal_1)
      .done()
      .wide(tab == 0 ? fraParty_0 : fraParty_1)
      .buttons({tab == 0 ? cmdPrint_0 : cmdPrint_1});
}

}  // namespace analytics::sales_centre
