/*
 * Lets the user pick a component by code or through the product search, type how much of it one
 * finished unit takes, and leaves both for the caller to collect. The caller first passes the
 * finished product's key, which the lookup compares with each product found. The lookup keeps the
 * chosen key in prod_pkey_; saving checks it, stores the quantity, raises the success flag and
 * hides the form. The caller reads the results while the form is hidden but not yet unloaded.
 */
#include "production/screens/orders/frmOP_Add_Product.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "forms/screens/search/Cls_Search.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "production/orders/Cls_OP.h"
#include "production/orders/order_form_store.h"

namespace production {

namespace {
void warn(const std::string& text) { ui::MsgBox(text, ui::vbExclamation, core::kAppTitle); }
}  // namespace

frmOP_Add_Product::frmOP_Add_Product() : ui::Form("frmOP_Add_Product") {
  SetCaption("Inclusão Manual de Componentes");
  perProduto.SetCodeWidth(14);
  txtQtde.SetAllowNegative(false);
  perProduto.Search = [this](std::string& k, bool& f, int m) { perProduto_Search(k, f, m); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  ui::Placement(*this)
      .field("Componente", perProduto)
      .field("Qtde Unitária", txtQtde)
      .wide(lblAviso)
      .buttons({cmdSalvar, cmdFechar});
}

void frmOP_Add_Product::Form_Load() { Voq_Proc::CenterForm(*this); }

// Unloading withdraws the confirmation, so Sucess has to be read before the form is unloaded.
void frmOP_Add_Product::Form_QueryUnload(int&, int) { sucess_ = false; }

void frmOP_Add_Product::perProduto_Search(std::string& key, bool& found, int mode) {
  db::Connection& conn = Session().Connection();
  if (mode == ui::kLookupSearch) {
    Cls_Search holder;
    Cls_Search_Product& search = holder.Of<Cls_Search_Product>();
    search.Field = "prod_desc";
    search.ReturnField = "prod_pkey";
    search.SetFilterDefault(true, true, false, false, true, false, true);
    search.SetFilterEnabled(true, true, false, false, true, false, true);
    // If the search is cancelled or returns no key, key and found stay as they came in.
    if (search.ShowSearch(false, false, true, true) && !search.ProductKey().empty()) {
      const std::optional<order_form::ProductRef> p =
          order_form::product_by_key(conn, search.ProductKey());
      perProduto.SetCode(p ? p->code : "");
      perProduto.SetDescription(p ? p->desc : "");
      key = search.ProductKey();
      found = p && !p->desc.empty();
    }
  } else if (mode == ui::kLookupCode) {
    const std::optional<order_form::ProductRef> p =
        order_form::product_by_code(conn, vb::Trim(perProduto.Code()));
    perProduto.SetDescription(p ? p->desc : "");
    key = p ? p->key : "";
    found = p && !p->desc.empty();
  }
  // The finished product is refused only when it was really found. Any other result is stored even
  // if found is false, and cmdSalvar_Click then relies on the empty description to stop it.
  if (key != finished_ || !found) {
    prod_pkey_ = key;
    return;
  }
  warn("O produto fabricado não pode ser relacionado como componente de si mesmo!");
  found = false;
  perProduto.SetCode("");
  perProduto.SetDescription("");
  key.clear();
  prod_pkey_.clear();
}

void frmOP_Add_Product::cmdSalvar_Click() {
  if (perProduto.Description().empty() || prod_pkey_.empty())
    return warn("Selecione um componente primeiro.");
  // Written as !(qty > 0) so that a NaN is refused along with zero.
  const double qty = taken2(txtQtde.Value());
  if (!(qty > 0)) return warn("A quantidade deve ser superior a zero.");
  if (ui::MsgBox("Confirma inclusão do componente e conseqüente empenho em estoque?",
                 ui::vbQuestion | ui::vbYesNo, core::kAppTitle) != ui::vbYes)
    return;
  qtde_ = qty;
  sucess_ = true;
  Hide();
}

void frmOP_Add_Product::cmdFechar_Click() {
  sucess_ = false;
  prod_pkey_.clear();
  Hide();
}

}  // namespace production
