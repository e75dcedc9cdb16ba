/*
 * Calculates an export price in the currency of the product's cost from a markup and two
 * commissions. Prod_Pkey fills cost and markup, then Recalcular runs on activation or when an
 * input field loses focus and leaves the price in preco_. Accepting marks success and hides the
 * form so that the caller can collect the result.
 */
#include "sales/screens/price_formation/frmFormar_Preco_Venda_Tresk_Ex.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "sales/price_formation/gross_up.h"
#include "sales/price_formation/price_formation_store.h"

namespace sales {

frmFormar_Preco_Venda_Tresk_Ex::frmFormar_Preco_Venda_Tresk_Ex()
    : ui::Form("frmFormar_Preco_Venda_Tresk_Ex") {
  SetCaption("Formação de Preço de Venda");
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  for (ui::NumericEdit* field : {&txtComissao_1, &txtComissao_2, &txtMC_Custo_NET, &txtMC_Markup})
    field->LostFocus = [this] { Recalcular(); };
  ui::Placement(*this)
      .field("  CUSTO NET FABRICANTE", txtMC_Custo_NET)
      .field("  MARKUP (%)", txtMC_Markup)
      .field("  % COMISSÃO V1", txtComissao_1)
      .field("  % COMISSÃO V2", txtComissao_2)
      .field("  PREÇO EM MOEDA ESTRANGEIRA", panMC_Preco_Venda)
      .buttons({cmdOk, cmdFechar});
}

void frmFormar_Preco_Venda_Tresk_Ex::Form_Load() { Voq_Proc::CenterForm(*this); }

void frmFormar_Preco_Venda_Tresk_Ex::Prod_Pkey(const std::string& key) {
  prod_pkey_ = key;
  const price_formation::ImportedProduct p = price_formation::imported_product(key);
  // An unknown product changes neither field.
  if (!p.found) return;
  txtMC_Custo_NET.SetValue(p.foreign_cost);
  // This is the product record's general markup; its own_markup is not looked at here.
  txtMC_Markup.SetValue(p.markup);
}

void frmFormar_Preco_Venda_Tresk_Ex::Recalcular() {
  const double commissions = txtComissao_1.Value() + txtComissao_2.Value();
  // At 100 the divisor below would be 0 and beyond it negative. After the refusal the previous
  // price stays.
  if (commissions >= 100) {
    // The commissions are shares of the price: together they stay below it.
    price_formation::refuse_price("As comissões somadas atingem 100% do preço");
    return;
  }
  // Cost 100 with markup 50 is 150; commissions of 4 + 6 leave 0.9 of the price, so it becomes
  // 166.67. The rounding applies to preco_ itself, not just to the caption.
  preco_ = Voq_Proc::RoundValue(
      (txtMC_Markup.Value() / 100 + 1) * txtMC_Custo_NET.Value() / (1 - commissions / 100), 2);
  panMC_Preco_Venda.SetCaption(vb::Format(vb::Variant(preco_), "STANDARD"));
}

void frmFormar_Preco_Venda_Tresk_Ex::cmdOk_Click() {
  success_ = true;
  Hide();
}

void frmFormar_Preco_Venda_Tresk_Ex::cmdFechar_Click() {
  success_ = false;
  Hide();
}

}  // namespace sales
