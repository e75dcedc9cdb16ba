/*
 * Calculates an export price in the currency of the product's cost, without taxes or exchange.
 * Prod_Pkey supplies cost and markup, and Recalcular, run on activation and when an input field
 * loses focus, divides the raised cost by what the shares leave. The result waits in preco_ until
 * the caller reads it after a successful close.
 */
#include "sales/screens/price_formation/frmFormar_Preco_Venda_Tolva_Ex.h"

#include <optional>

#include "core/screens/forms/voq_proc_forms.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "sales/price_formation/gross_up.h"
#include "sales/price_formation/price_formation_store.h"

namespace sales {

frmFormar_Preco_Venda_Tolva_Ex::frmFormar_Preco_Venda_Tolva_Ex()
    : ui::Form("frmFormar_Preco_Venda_Tolva_Ex") {
  SetCaption("Formação de Preço de Venda (TOLVA)");
  // A starting share of 5 %, which a remembered formation value can replace before the form is
  // shown.
  txtMC_Negociacao.SetValue(5);
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  for (ui::NumericEdit* field : {&txtComissao_1, &txtComissao_2, &txtComissao_3, &txtComissao_4,
                                 &txtMC_Custo_NET, &txtMC_Markup, &txtMC_Negociacao})
    field->LostFocus = [this] { Recalcular(); };
  ui::Placement(*this)
      .field("  CUSTO NET FABRICANTE", txtMC_Custo_NET)
      .field("  MARKUP (%)", txtMC_Markup)
      .field("  MARGEM NEGOCIAÇÃO (NEG) (%)", txtMC_Negociacao)
      .row()
      .field("  % COMISSÃO V1", txtComissao_1)
      .field("  % COMISSÃO V2", txtComissao_2)
      .done()
      .row()
      .field("  % COMISSÃO V3", txtComissao_3)
      .field("  % COMISSÃO V4", txtComissao_4)
      .done()
      .field(" PREÇO EM MOEDA ESTRANGEIRA", panMC_Preco_Venda)
      .buttons({cmdOk, cmdFechar});
}

void frmFormar_Preco_Venda_Tolva_Ex::Form_Load() { Voq_Proc::CenterForm(*this); }

// The family's markup, even when the product has one of its own.
void frmFormar_Preco_Venda_Tolva_Ex::Prod_Pkey(const std::string& key) {
  prod_pkey_ = key;
  const price_formation::ImportedProduct p = price_formation::imported_product(key);
  // An unknown product leaves the cost and the markup as they were.
  if (!p.found) return;
  // The foreign cost is taken as it stands; the list price in reais is not consulted.
  txtMC_Custo_NET.SetValue(p.foreign_cost);
  txtMC_Markup.SetValue(p.markup);
}

void frmFormar_Preco_Venda_Tolva_Ex::Recalcular() {
  // Cost 100 with markup 20 is 120; shares of 5 + 6 + 4 + 3 + 2 = 20 make it 120 / 0.8 = 150.
  const std::optional<double> price = price_formation::over_shares(
      (txtMC_Markup.Value() / 100 + 1) * txtMC_Custo_NET.Value(),
      txtMC_Negociacao.Value() + txtComissao_1.Value() + txtComissao_2.Value() +
          txtComissao_3.Value() + txtComissao_4.Value());
  // Without a result the last price and its caption remain.
  if (!price) return;
  preco_ = *price;
  panMC_Preco_Venda.SetCaption(vb::Format(vb::Variant(preco_), "STANDARD"));
}

void frmFormar_Preco_Venda_Tolva_Ex::cmdOk_Click() {
  success_ = true;
  // The form is hidden, not destroyed, so the caller can still read the price and fields.
  Hide();
}

void frmFormar_Preco_Venda_Tolva_Ex::cmdFechar_Click() {
  success_ = false;
  Hide();
}

}  // namespace sales
