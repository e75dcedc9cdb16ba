#include "fiscal/icms_st/Cls_ICMS_ST.h"

#include "fiscal/item_tax/item_tax_decimal.h"

namespace fiscal {

namespace {

TaxDecimal dec(double value) { return TaxDecimal::from_double(value); }

// Four decimals, halves away from zero.
TaxDecimal round4(TaxDecimal x) { return (x * 100).round2() / 100; }

TaxDecimal adjusted_iva(const Cls_ICMS_ST& st) {
  const TaxDecimal one = 1;
  return ((one - dec(st.dAliq_ICMS_Origem) / 100) * (one + dec(st.dAliq_IVA) / 100) /
              (one - dec(st.dAliq_ICMS_Destino) / 100) -
          one) *
         100;
}

}  // namespace

double Cls_ICMS_ST::Get_IVA_Ajustado() const { return round4(adjusted_iva(*this)).to_double(); }

double Cls_ICMS_ST::Get_Valor_ICMS_ST(bool bIPI_Na_Base_ICMS, bool bDespesas_Na_Base_ICMS,
                                      bool bAjustar_IVA, double& dRET_Base_ICMS_ST) const {
  const TaxDecimal iva = bAjustar_IVA ? round4(adjusted_iva(*this)) : dec(dAliq_IVA);
  const TaxDecimal total = dec(dValor_Total_Produtos);
  const TaxDecimal expenses = dec(dValor_Demais_Despesas);
  const TaxDecimal b = total + expenses;
  const TaxDecimal ipi = b * dec(dALIQ_IPI) / 100;
  const TaxDecimal st_base = (iva / 100 + 1) * (b + ipi);
  const TaxDecimal destination_icms = st_base * dec(dAliq_ICMS_Destino) / 100;
  TaxDecimal own_base = total;
  if (bIPI_Na_Base_ICMS) own_base += ipi;
  if (bDespesas_Na_Base_ICMS) own_base += expenses;
  const TaxDecimal own_icms = own_base * dec(dAliq_ICMS_Origem) / 100;
  dRET_Base_ICMS_ST = st_base.round2().to_double();
  return (destination_icms - own_icms).round2().to_double();
}

}  // namespace fiscal
