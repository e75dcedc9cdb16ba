// One document line in the Tolva installation's price formation: the manufacturer's net cost
// raised by the import factor, the currency quotation and the markup, grossed up by the
// negotiation margin and the sellers' commissions; the national price also by the effective
// ICMS and PIS/COFINS. The limits of what the user may change follow his pricing mode.
#pragma once

#include <string>

namespace sales {

class Cls_Formar_Preco_TOLVAFIRE_Item {
 public:
  bool Saida_Item_Alterado = false;
  bool Entrada_Autorizado_Livre = false, Entrada_Autorizado_Restrito = false;
  std::string Entrada_Cust_Pkey, Entrada_Moty_Pkey, Entrada_Prod_Pkey, Entrada_CST_Origem,
      Entrada_Codigo, Entrada_Descricao, Entrada_UN, Entrada_Quantidade;
  double Entrada_Custo_Net_Fabricante = 0, Entrada_Fator_Importacao = 0, Entrada_Markup = 0,
         Entrada_Cotacao_Moeda = 0, Entrada_Margem_Negociacao = 0, Entrada_Perc_Comissao_V1 = 0,
         Entrada_Perc_Comissao_V2 = 0, Entrada_Perc_Comissao_V3 = 0, Entrada_Perc_Comissao_V4 = 0,
         Saida_Preco_Liquido_PVL = 0, Saida_ICMS_Perc_BC = 0, Entrada_ICMS_Perc_Aliq = 0,
         Saida_ICMS_Perc_IPI_Base_ICMS = 0, Entrada_ICMS_Perc_Aliq_Efetiva = 0,
         Entrada_PIS_COFINS_Perc_Aliq = 0, Saida_Preco_Venda_Nacional = 0, Saida_Preco_Venda_EX = 0,
         Entrada_Markup_Base = 0, Entrada_Cotacao_Base = 0;
  double mvarMarkup_Minimo = 0, mvarMarkup_Maximo = 0, mvarCotacao_Minimo = 0,
         mvarCotacao_Maximo = 0, mvarMargem_Neg_Minimo = 0, mvarMargem_Neg_Maximo = 0;

  // Free: anything from 0 to 999,999; restricted: markup ± 5, quotation ± 5 %, margin 0 to 5;
  // otherwise exactly the base markup, the base quotation and a margin of 5.
  void Atualizar_Limites_Alteracao();
  // The export price: cost × (1 + markup) / (1 − margin and commissions), two decimals.
  // False, the price kept, when the margin and commissions reach 100 % (see refusal()).
  bool Calcular_Valores_EX();
  // The national price through the invoice model's ICMS base for the customer's state. False,
  // the net and sale prices kept, when the margin and commissions or the taxes reach 100 %.
  bool Calcular_Valores_Nacional();
  // Why the last calculation kept the prices; empty when it priced the item.
  const std::string& refusal() const { return refusal_; }

 private:
  double commissions_and_margin() const;
  std::string refusal_;
};

}  // namespace sales
