#include "sales/order_entry/pricing/Cls_Formar_Preco_KRT.h"

#include <memory>

#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "sales/order_entry/store/order_entry_store.h"
#include "sales/price_formation/gross_up.h"

namespace sales {

double Cls_Formar_Preco_KRT_Item::Pegar_Percentual_Margem(int list) {
  switch (list) {
    case 1:
      return 10;
    case 2:
      return 15;
    case 3:
      return 20;
    case 4:
      return 25;
    case 5:
      return 35;
    default:
      return 50;
  }
}

bool Cls_Formar_Preco_KRT::Calcular() {
  const double rates = Entrada_Aliquota_IRPJ + Entrada_Aliquota_CSLL + Entrada_Aliquota_PIS +
                       Entrada_Aliquota_COFINS + Entrada_Aliquota_ICMS + Entrada_Aliquota_CPP +
                       Entrada_Aliquota_IPI + Entrada_Aliquota_Comissoes +
                       Entrada_Aliquota_Financeiro + Entrada_Aliquota_Frete +
                       Entrada_Aliquota_Desp_Adm + Entrada_Aliquota_Margem_Liquida;
  const double divisor = 1 - rates / 100;
  const double difal_divisor = 1 - Entrada_Aliquota_DIFAL / 100;
  if (!price_formation::below_whole(rates))
    refusal_ = "As alíquotas somadas à margem atingem 100% do preço";
  else if (!price_formation::below_whole(Entrada_Aliquota_DIFAL))
    refusal_ = "A alíquota do DIFAL atinge 100% do preço";
  else if (Entrada_Quantidade <= 0)
    refusal_ = "A quantidade deve ser maior que zero";
  else
    refusal_.clear();
  if (!refusal_.empty()) return false;
  const double total = Entrada_Custo_Total / divisor;
  sem_difal_ = total / Entrada_Quantidade;
  com_difal_ = total / difal_divisor / Entrada_Quantidade;
  return true;
}

double Cls_Formar_Preco_KRT::Pegar_DIFAL_Aliquota_Especifica(const std::string& site,
                                                             const std::string& product_key,
                                                             const std::string& movement_key,
                                                             const std::string& state,
                                                             bool final_consumer) {
  // Without a movement type the model has no rules to find a rate in.
  if (movement_key.empty()) return 0;
  const order_entry::ProductFacts p = order_entry::product_facts(product_key);
  fiscal::Cls_NotaFiscal doc;
  doc.Pais_Destino("BRASIL");
  doc.Estado_Destino(state);
  doc.Moty_Pkey(movement_key);
  auto item = std::make_shared<fiscal::Cls_NotaFiscal_Item>(doc.Item_Document());
  item->Prod_Pkey(product_key);
  item->Quantidade(vb::Currency::from_double(1));
  item->Unitario(100);
  item->ICMS_Aliquota(vb::Currency::from_double(p.icms));
  item->ICMS_BaseCalculo_Aliquota(vb::Currency::from_double(p.icms_base));
  item->IPI_Aliquota(vb::Currency::from_double(p.ipi));
  item->ISS_Aliquota(vb::Currency::from_double(p.iss));
  item->Situacao_Tributaria_A(p.trib_a);
  item->Situacao_Tributaria_B(p.trib_b);
  doc.Add_Item(item);
  doc.CalculateBuffer(true, final_consumer, "", {}, true, site);
  return doc.Item(1)->DIFAL_Aliquota_Especifica();
}

}  // namespace sales
