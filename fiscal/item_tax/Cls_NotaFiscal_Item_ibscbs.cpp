// IBS (state and municipal parts) and CBS of an item.
#include "fiscal/item_tax/Cls_NotaFiscal_Item.h"

namespace fiscal {
namespace {
const TaxDecimal kIbsState = TaxDecimal::from_double(0.1);
const TaxDecimal kCbs = TaxDecimal::from_double(0.9);

double effective(TaxDecimal rate, double reduction) {
  return (rate * (TaxDecimal(1) - TaxDecimal::from_double(reduction) / TaxDecimal(100)))
      .to_double();
}
}  // namespace

double Cls_NotaFiscal_Item::IBSCBS_vBC() {
  if (cst_reg_.empty() && !calc_ibs_ && !calc_cbs_) return 0;
  const D base = D(Total_Produto()) + D(Total_Servico()) + D(frete_) + D(seguro_) + D(despesas_) -
                 D(desconto_) - D(PIS_Valor()) - D(COFINS_Valor()) - D(ICMS_Valor()) -
                 D::from_double(ICMS_Partilha_vICMSUFDest()) - D::from_double(ICMS_vFCP()) -
                 D::from_double(ICMS_Partilha_vFCPUFDest());
  return D(base.to_currency()).round2().to_double();
}

TaxDecimal Cls_NotaFiscal_Item::ibscbs_value(double effective_rate) {
  return (D::from_double(IBSCBS_vBC()) * D::from_double(effective_rate) / D(100)).round2();
}

double Cls_NotaFiscal_Item::IBSCBS_pIBSUF() const { return calc_ibs_ ? kIbsState.to_double() : 0; }
double Cls_NotaFiscal_Item::IBSCBS_gTribRegular_pAliqEfetRegIBSUF() const {
  return cst_reg_.empty() ? 0 : kIbsState.to_double();
}
double Cls_NotaFiscal_Item::IBSCBS_gIBSUF_gRed_pAliqEfet() const {
  return effective(calc_ibs_ ? kIbsState : D(), pRedIBS_);
}
double Cls_NotaFiscal_Item::IBSCBS_vIBSUF() {
  return ibscbs_value(IBSCBS_gIBSUF_gRed_pAliqEfet()).to_double();
}
double Cls_NotaFiscal_Item::IBSCBS_gTribRegular_vTribRegIBSUF() {
  return ibscbs_value(IBSCBS_gTribRegular_pAliqEfetRegIBSUF()).to_double();
}
double Cls_NotaFiscal_Item::IBSCBS_gIBSMun_gRed_pAliqEfet() const {
  return effective(D(), pRedIBS_);
}
double Cls_NotaFiscal_Item::IBSCBS_vIBSMun() {
  return ibscbs_value(IBSCBS_gIBSMun_gRed_pAliqEfet()).to_double();
}
double Cls_NotaFiscal_Item::IBSCBS_gTribRegular_vTribRegIBSMun() {
  return ibscbs_value(IBSCBS_gTribRegular_pAliqEfetRegIBSMun()).to_double();
}
double Cls_NotaFiscal_Item::IBSCBS_vIBS() {
  return (D::from_double(IBSCBS_vIBSMun()) + D::from_double(IBSCBS_vIBSUF())).to_double();
}
double Cls_NotaFiscal_Item::IBSCBS_pCBS() const { return calc_cbs_ ? kCbs.to_double() : 0; }
double Cls_NotaFiscal_Item::IBSCBS_gTribRegular_pAliqEfetRegCBS() const {
  return cst_reg_.empty() ? 0 : kCbs.to_double();
}
double Cls_NotaFiscal_Item::IBSCBS_gCBS_gRed_pAliqEfet() const {
  return effective(calc_cbs_ ? kCbs : D(), pRedCBS_);
}
double Cls_NotaFiscal_Item::IBSCBS_vCBS() {
  return ibscbs_value(IBSCBS_gCBS_gRed_pAliqEfet()).to_double();
}
double Cls_NotaFiscal_Item::IBSCBS_gTribRegular_vTribRegCBS() {
  return ibscbs_value(IBSCBS_gTribRegular_pAliqEfetRegCBS()).to_double();
}

}  // namespace fiscal
