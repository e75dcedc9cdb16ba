/*
 * Collects one item of an industrialization and hands it back through result_. Choosing a product
 * runs the shared product lookup and then proposes a cost, and a change of quantity or cost
 * recomputes the total. OK checks product, quantity and cost in that order and stops at the first
 * failure with a message. When they pass, it fills result_ and hides the form instead of unloading
 * it, so the item can still be read; loading the form empties result_ again.
 */
#include "production/screens/industrialization/frmIndustrialization_Item.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "products/pricing/Cls_Product.h"

namespace production {

namespace {

namespace ind = industrialization;

void warn(const std::string& text) { ui::MsgBox(text, ui::vbExclamation, core::kAppTitle); }

}  // namespace

frmIndustrialization_Item::frmIndustrialization_Item() : ui::Form("frmIndustrialization_Item") {
  SetCaption("Item da Industrialização");
  forms::search::attach_product_lookup(txtProduto);
  // Copies the handler that attach_product_lookup installed before replacing it. The copy must run
  // first, because it settles key and found, which product_chosen then reads.
  const auto look_up = txtProduto.Search;
  txtProduto.Search = [this, look_up](std::string& key, bool& found, int mode) {
    look_up(key, found, mode);
    product_chosen(key, found);
  };
  txtQtde.SetAllowNegative(false);
  txtCusto.SetAllowNegative(false);
  txtQtde.SetFormat("#,##0.00##");
  txtCusto.SetFormat("#,##0.00##");
  txtQtde.Change = [this] { show_total(); };
  txtCusto.Change = [this] { show_total(); };
  cmdOK.Click = [this] { cmdOK_Click(); };
  cmdCancelar.Click = [this] { Unload(); };
  cmdCancelar.SetCancel(true);
  ui::Placement(*this)
      .field("Produto:", txtProduto)
      .field("Quantidade:", txtQtde)
      .field("Custo unitário:", txtCusto)
      .field("Total:", lblTotal)
      .buttons({cmdOK, cmdCancelar});
}

void frmIndustrialization_Item::Form_Load() {
  Voq_Proc::CenterForm(*this);
  result_.reset();
  show_total();
}

void frmIndustrialization_Item::product_chosen(const std::string& key, bool found) {
  // A lookup that found nothing leaves the cost as it is.
  if (!found || key.empty()) return;
  txtCusto.SetValue(ind::starting_unit_cost(Session().Connection(), key).to_double());
}

void frmIndustrialization_Item::show_total() {
  // Both factors become Currency before the product is taken, the type in which the item is handed
  // back: 2.5 at 1.20 gives 3.00.
  const vb::Currency total =
      vb::Currency::from_double(txtQtde.Value()) * vb::Currency::from_double(txtCusto.Value());
  lblTotal.SetCaption(vb::Format(vb::Variant(total), "#,##0.00"));
}

void frmIndustrialization_Item::cmdOK_Click() {
  const std::string key = txtProduto.Key();
  // The product is read again by its key, since the item takes its code and name from the store
  // and a key that no longer resolves must be refused.
  const auto product = key.empty() ? std::nullopt : ind::product(Session().Connection(), key);
  if (!product) return warn("Informe o produto do item.");
  // The negated test refuses zero and would also refuse a value that is not a number.
  if (!(txtQtde.Value() > 0)) return warn("Quantidade inválida!");
  if (!products::Cls_Product().Get_Aceita_Qtde_Fracionada_ByCode(product->code, txtQtde.Value()))
    return warn("A unidade de medida deste produto não aceita quantidade fracionada.");
  if (txtCusto.Value() < 0) return warn("Custo inválido!");
  result_ = ind::Item{product->key, product->code, product->name,
                      vb::Currency::from_double(txtQtde.Value()),
                      vb::Currency::from_double(txtCusto.Value())};
  Hide();
}

}  // namespace production
