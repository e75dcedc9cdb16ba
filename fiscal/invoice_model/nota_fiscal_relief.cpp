#include "fiscal/invoice_model/nota_fiscal_relief.h"

#include <cstdio>

#include "fiscal/invoice_model/nota_fiscal_frame.h"
#include "platform/vb/error.h"

namespace fiscal::nf {

void apply_icms_relief(Cls_NotaFiscal& doc, const CalculationFrame& frame) {
  if (!frame.moty_desconto_icms) return;
  doc.Desconto_ICMS(doc.ICMS_Valor());
  for (long i = 1; i <= doc.Count(); ++i) doc.Item(i)->MOTY_DescontoICMS(true);
}

void apply_free_zone_discounts(Cls_NotaFiscal& doc, const CalculationFrame& frame) {
  if (frame.moty_desconto_zfm_icms) {
    doc.Desconto_ZFM_ICMS_Ativo(true);
    for (long i = 1; i <= doc.Count(); ++i) doc.Item(i)->MOTY_Desconto_ZFM_ICMS(true);
  }
  if (frame.moty_desconto_zfm_pis) {
    doc.Desconto_ZFM_PIS_Ativo(true);
    for (long i = 1; i <= doc.Count(); ++i) doc.Item(i)->MOTY_Desconto_ZFM_PIS(true);
  }
  if (frame.moty_desconto_zfm_cofins) {
    doc.Desconto_ZFM_COFINS_Ativo(true);
    for (long i = 1; i <= doc.Count(); ++i) doc.Item(i)->MOTY_Desconto_ZFM_COFINS(true);
  }
}

double Get_Fator_Liquido(const Cls_NotaFiscal& doc, std::shared_ptr<Cls_NotaFiscal_Item>& objItem,
                         double& dValor_ICMS, const std::string& sFilial,
                         const std::string& sProd_Pkey, double /*dUnitario_Digitado*/) {
  Cls_NotaFiscal scratch;
  scratch.Moty_Pkey(doc.Moty_Pkey());
  scratch.Estado_Destino(doc.Estado_Destino());
  scratch.Pais_Destino(doc.Pais_Destino());
  scratch.Frete_Valor(doc.Frete_Valor());
  scratch.Desconto_Nota_Valor(doc.Desconto_Nota_Valor());
  objItem->Quantidade(vb::Currency::from_units(1));
  objItem->Unitario(100);
  objItem->Prod_Pkey(sProd_Pkey);
  scratch.Add_Item(objItem);
  scratch.CalculateBuffer(true, false, "", vb::Currency(), true, sFilial);
  dValor_ICMS = scratch.ICMS_Valor().to_double();
  const double unit = objItem->Unitario();
  if (unit - dValor_ICMS == 0) {
    throw vb::RuntimeError(vb::kDivisionByZero, "Divisão por zero");
  }
  // Written with nine decimals, then cut (not rounded) to two as every register number.
  char text[64];
  std::snprintf(text, sizeof text, "%.9f", unit / (unit - dValor_ICMS));
  return CalculationFrame::register_number(db::Value(std::string(text)));
}

}  // namespace fiscal::nf

namespace fiscal {

double Cls_NotaFiscal::Get_Fator_Liquido(ItemPtr& objItem, double& dValor_ICMS,
                                         const std::string& sFilial, const std::string& sProd_Pkey,
                                         double dUnitario_Digitado) const {
  return nf::Get_Fator_Liquido(*this, objItem, dValor_ICMS, sFilial, sProd_Pkey,
                               dUnitario_Digitado);
}

}  // namespace fiscal
