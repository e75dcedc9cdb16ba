/*
 * Asks for the customer and the product of a new price and keeps the answer for its caller. The
 * constructor ties both fields to their shared lookups and the buttons to their handlers. Saving
 * is refused until both fields show a description; either button then sets sucess_ and hides the
 * form, so the two key methods can still read the fields afterwards.
 */
#include "sales/screens/customer_prices/frmCustomer_Price_Novo.h"

#include "core/data/marn_generic_data.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "sales/screens/customer_prices/customer_lookup.h"

namespace sales {

frmCustomer_Price_Novo::frmCustomer_Price_Novo() : ui::Form("frmCustomer_Price_Novo") {
  SetCaption("Novo Preço de Contrato");
  perCustomer.SetCodeWidth(6);
  perCustomer.SetZeroFill(true);
  customer_prices::attach_customer_lookup(perCustomer);
  forms::search::attach_product_lookup(perProduto);
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  ui::Placement(*this)
      .field("Cliente:", perCustomer)
      .field("Produto:", perProduto)
      .buttons({cmdOk, cmdFechar});
}

void frmCustomer_Price_Novo::Form_Load() { Voq_Proc::CenterForm(*this); }

// A customer filled in beforehand sends the focus straight to the missing product; in the other
// cases entry starts at the customer.
void frmCustomer_Price_Novo::Form_Activate() {
  if (!perCustomer.Code().empty() && perProduto.Code().empty())
    perProduto.SetFocus();
  else
    perCustomer.SetFocus();
}

std::string frmCustomer_Price_Novo::Cust_Pkey() const {
  return customer_prices::customer_key_of(perCustomer.Code());
}

// The key held by the field wins. Without one, the code in the field is matched against
// prod_bar__code, and a code with no match gives an empty key.
std::string frmCustomer_Price_Novo::Prod_Pkey() const {
  if (!perProduto.Key().empty()) return perProduto.Key();
  return vb::Trim(Marn_Generic::LookupValue("prod_pkey", "Product", "prod_bar__code",
                                            db::Value(perProduto.Code()))
                      .text_or_empty());
}

void frmCustomer_Price_Novo::cmdOk_Click() {
  if (perCustomer.Description().empty() || perProduto.Description().empty()) {
    ui::MsgBox("Selecione o Cliente e o Produto corretamente.", ui::vbOKOnly | ui::vbExclamation,
               core::kAppTitle);
    return;
  }
  sucess_ = true;
  Hide();
}

void frmCustomer_Price_Novo::cmdFechar_Click() {
  sucess_ = false;
  Hide();
}

}  // namespace sales
