/*
 * Runs a modal entry whose result stays in the form's members after it hides. The product lookup
 * stores the key of the last product found and shows its description, and cmdLancar_Click takes an
 * empty description to mean that no product is named. The buttons only set success_ and hide the
 * form, so the opener can still read the fields.
 */
#include "invoicing/screens/release/frmLiberaFat_Avancado_Lcto.h"

#include <cmath>

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "forms/screens/search/Cls_Search.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "invoicing/release/release_store.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"

namespace {

// The number cut (not rounded) to two decimals, whatever the workstation's decimal mark.
double cut_two(double value) {
  // Rounding to ten-thousandths first absorbs binary noise, and the integer division then drops
  // the last two digits: 1.2399 gives 12399, then 123, then 1.23.
  const long long ten_thousandths = std::llround(value * 10000);
  return static_cast<double>(ten_thousandths / 100) / 100;
}

}  // namespace

frmLiberaFat_Avancado_Lcto::frmLiberaFat_Avancado_Lcto() : ui::Form("frmLiberaFat_Avancado_Lcto") {
  SetCaption("Lançamento por Qtde e Valor");
  perProduto.SetCodeWidth(16);
  txtQtde.SetDecimals(4);
  txtValor.SetDecimals(4);
  ui::Placement(*this)
      .field("Produto:", perProduto)
      .row()
      .field("Qtde:", txtQtde)
      .field("Valor:", txtValor)
      .done()
      .buttons({cmdLancar, cmdFechar});
  perProduto.Search = [this](std::string& key, bool& found, int mode) {
    perProduto_Event(key, found, mode);
  };
  cmdLancar.Click = [this] { cmdLancar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
}

void frmLiberaFat_Avancado_Lcto::Form_Load() { Voq_Proc::CenterForm(*this); }

// A cancelled search returns with key and found untouched. An unknown code clears the description
// but leaves prod_pkey_ as it was, so the key counts only while a description is shown.
void frmLiberaFat_Avancado_Lcto::perProduto_Event(std::string& key, bool& found, int mode) {
  invoicing::release::ProductName product;
  if (mode == ui::kLookupSearch) {
    Cls_Search search;
    Cls_Search_Product& products = search.Of<Cls_Search_Product>();
    products.Field = "prod_desc";
    products.ReturnField = "prod_pkey";
    products.SetFilterDefault(true, true, true, false, true, false, true);
    products.SetFilterEnabled(true, true, true, false, true, true, true);
    if (!products.ShowSearch(false, false, true, true) || products.ProductKey().empty()) return;
    product = invoicing::release::product_by_key(products.ProductKey());
    perProduto.SetCode(product.code);
  } else if (mode == ui::kLookupCode) {
    product = invoicing::release::product_by_code(perProduto.Code());
  } else {
    return;
  }
  perProduto.SetDescription(product.description);
  key = product.key;
  found = !product.description.empty();
  if (!found) return;
  prod_pkey_ = key;
  txtQtde.SetFocus();
}

void frmLiberaFat_Avancado_Lcto::cmdLancar_Click() {
  if (perProduto.Description().empty()) {
    ui::MsgBox(invoicing::kNameTheProduct, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  // The fields take four decimals but the test uses two: 0.0099 is cut to 0 and refused, 0.01
  // passes.
  if (cut_two(txtQtde.Value()) > 0 && cut_two(txtValor.Value()) > 0) {
    success_ = true;
    Hide();
    return;
  }
  ui::MsgBox(invoicing::kTypeValidAmounts, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

void frmLiberaFat_Avancado_Lcto::cmdFechar_Click() {
  success_ = false;
  Hide();
}
