// The KRT firm's gross-up price formation: a cost divided by one minus the sum of its tax,
// expense and margin rates, and for a final consumer once more by one minus the DIFAL rate.
// Cls_Formar_Preco_KRT_Item is one document line as the formation dialog shows it.
#pragma once

#include <string>

namespace sales {

class Cls_Formar_Preco_KRT_Item {
 public:
  std::string Codigo, Descricao, UN;
  double Preco_Tabela = 0, Margem_Liquida_Perc = 0, IPI_Perc_Compra = 0, ST_Perc_Compra = 0,
         Quantidade = 0;
  int Lista_Preco = 0;

  // The margin percent of a price list: 1 → 10, 2 → 15, 3 → 20, 4 → 25, 5 → 35, others 50.
  static double Pegar_Percentual_Margem(int list);
};

class Cls_Formar_Preco_KRT {
 public:
  double Entrada_Quantidade = 0, Entrada_Custo_Total = 0;
  double Entrada_Aliquota_IRPJ = 0, Entrada_Aliquota_CSLL = 0, Entrada_Aliquota_PIS = 0,
         Entrada_Aliquota_COFINS = 0, Entrada_Aliquota_ICMS = 0, Entrada_Aliquota_CPP = 0,
         Entrada_Aliquota_IPI = 0, Entrada_Aliquota_Comissoes = 0, Entrada_Aliquota_Financeiro = 0,
         Entrada_Aliquota_Frete = 0, Entrada_Aliquota_Desp_Adm = 0,
         Entrada_Aliquota_Margem_Liquida = 0, Entrada_Aliquota_DIFAL = 0;

  // Unit prices without and with DIFAL. False, the prices kept, when the rates or the DIFAL
  // reach 100 % or the quantity is not above 0 (see refusal()).
  bool Calcular();
  // Why the last calculation kept the prices; empty when it priced.
  const std::string& refusal() const { return refusal_; }
  double Saida_Valor_Unitario_Sem_DIFAL() const { return sem_difal_; }
  double Saida_Valor_Unitario_Com_DIFAL() const { return com_difal_; }

  // The product's specific DIFAL rate as the invoice model finds it for one unit at 100 with
  // the product's own rates and tax situations; 0 when there is none.
  static double Pegar_DIFAL_Aliquota_Especifica(const std::string& site,
                                                const std::string& product_key,
                                                const std::string& movement_key,
                                                const std::string& state, bool final_consumer);

 private:
  double sem_difal_ = 0, com_difal_ = 0;
  std::string refusal_;
};

}  // namespace sales
