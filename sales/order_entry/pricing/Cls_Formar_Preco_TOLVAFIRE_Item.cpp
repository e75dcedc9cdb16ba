#include "sales/order_entry/pricing/Cls_Formar_Preco_TOLVAFIRE_Item.h"

#include <cmath>
#include <memory>

#include "core/text/voq_proc_text.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/item_tax/interstate_rate.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/store/price_formation_store.h"
#include "sales/price_formation/gross_up.h"

namespace sales {

namespace {
double round2(double v) { return Voq_Proc::RoundValue(v, 2); }
using price_formation::below_whole;
const char* const kSharesRefusal =
    "A margem de negociação somada às comissões atinge 100% do preço";
}  // namespace

void Cls_Formar_Preco_TOLVAFIRE_Item::Atualizar_Limites_Alteracao() {
  if (Entrada_Autorizado_Livre) {
    mvarMarkup_Minimo = mvarCotacao_Minimo = mvarMargem_Neg_Minimo = 0;
    mvarMarkup_Maximo = mvarCotacao_Maximo = mvarMargem_Neg_Maximo = 999999;
  } else if (Entrada_Autorizado_Restrito) {
    mvarMarkup_Minimo = Entrada_Markup_Base - 5;
    mvarMarkup_Maximo = Entrada_Markup_Base + 5;
    mvarCotacao_Minimo = Entrada_Cotacao_Base * 0.95;
    mvarCotacao_Maximo = Entrada_Cotacao_Base * 1.05;
    mvarMargem_Neg_Minimo = 0;
    mvarMargem_Neg_Maximo = 5;
  } else {
    mvarMarkup_Minimo = mvarMarkup_Maximo = Entrada_Markup_Base;
    mvarCotacao_Minimo = mvarCotacao_Maximo = Entrada_Cotacao_Base;
    mvarMargem_Neg_Minimo = mvarMargem_Neg_Maximo = 5;
  }
}

double Cls_Formar_Preco_TOLVAFIRE_Item::commissions_and_margin() const {
  return Entrada_Margem_Negociacao + Entrada_Perc_Comissao_V1 + Entrada_Perc_Comissao_V2 +
         Entrada_Perc_Comissao_V3 + Entrada_Perc_Comissao_V4;
}

bool Cls_Formar_Preco_TOLVAFIRE_Item::Calcular_Valores_EX() {
  const double divisor = 1 - commissions_and_margin() / 100;
  if (!below_whole(commissions_and_margin())) {
    refusal_ = kSharesRefusal;
    return false;
  }
  refusal_.clear();
  Saida_Preco_Venda_EX =
      round2(Entrada_Custo_Net_Fabricante * (1 + Entrada_Markup / 100) / divisor);
  return true;
}

bool Cls_Formar_Preco_TOLVAFIRE_Item::Calcular_Valores_Nacional() {
  const order_entry::TolvaSale sale =
      order_entry::tolva_sale(Entrada_Cust_Pkey, Entrada_Moty_Pkey, Entrada_Prod_Pkey);
  double icms = Entrada_ICMS_Perc_Aliq;
  Saida_ICMS_Perc_BC = 100;
  if (!Entrada_Moty_Pkey.empty()) {
    fiscal::Cls_NotaFiscal doc;
    doc.Pais_Destino(sale.country);
    doc.Estado_Destino(sale.state);
    doc.Moty_Pkey(Entrada_Moty_Pkey);
    auto item = std::make_shared<fiscal::Cls_NotaFiscal_Item>(doc.Item_Document());
    item->Prod_Pkey(Entrada_Prod_Pkey);
    item->Quantidade(vb::Currency::from_double(1));
    item->Unitario(100);
    item->ICMS_Aliquota(vb::Currency::from_double(0));
    item->ICMS_BaseCalculo_Aliquota(vb::Currency::from_double(100));
    item->IPI_Aliquota(vb::Currency::from_double(0));
    item->ISS_Aliquota(vb::Currency::from_double(0));
    item->Situacao_Tributaria_A(Entrada_CST_Origem);
    item->Situacao_Tributaria_B("00");
    doc.Add_Item(item);
    doc.CalculateBuffer(true, sale.final_consumer, Entrada_Cust_Pkey, {}, true, "001");
    const auto& calculated = doc.Item(1);
    if (icms <= 0) icms = calculated->ICMS_Aliquota().to_double();
    Saida_ICMS_Perc_BC = calculated->ICMS_BaseCalculo_Aliquota().to_double();
  }
  if (vb::UCase(sale.state) != "SP" && sale.final_consumer) {
    icms = Entrada_ICMS_Perc_Aliq > 0
               ? Entrada_ICMS_Perc_Aliq
               : mod_Fiscal::Get_Aliquota_Interestadual(sale.state, sale.state, "");
  }
  if (Entrada_ICMS_Perc_Aliq <= 0) Entrada_ICMS_Perc_Aliq = icms;
  Saida_ICMS_Perc_IPI_Base_ICMS = sale.ipi_in_icms_base ? round2(sale.product_ipi) : 0;
  Entrada_ICMS_Perc_Aliq_Efetiva =
      round2((Saida_ICMS_Perc_BC + Saida_ICMS_Perc_IPI_Base_ICMS) * icms / 100);
  const double divisor = 1 - commissions_and_margin() / 100;
  const double taxes = Entrada_ICMS_Perc_Aliq_Efetiva + Entrada_PIS_COFINS_Perc_Aliq;
  const double tax_divisor = 1 - taxes / 100;
  if (!below_whole(commissions_and_margin()) || !below_whole(taxes)) {
    refusal_ = !below_whole(commissions_and_margin()) ? kSharesRefusal
                                                      : "Os impostos somados atingem 100% do preço";
    return false;
  }
  refusal_.clear();
  Saida_Preco_Liquido_PVL =
      round2((1 + Entrada_Fator_Importacao / 100) * Entrada_Custo_Net_Fabricante *
             Entrada_Cotacao_Moeda * (1 + Entrada_Markup / 100) / divisor);
  // One decimal with the half to the even digit, as the single-product dialog takes it.
  Saida_Preco_Venda_Nacional = vb::Round(round2(Saida_Preco_Liquido_PVL / tax_divisor), 1);
  return true;
}

}  // namespace sales
