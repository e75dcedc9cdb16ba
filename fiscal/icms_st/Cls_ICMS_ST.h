// Cls_ICMS_ST: the ICMS tax-substitution calculation of one item without a screen, with the
// adjusted IVA/MVA of interstate operations. Rates are in percent (12 means 12 %). Everything is
// computed in exact decimal and only the two outputs are rounded (two decimals, halves away from
// zero); the adjusted IVA carries four. A destination rate of 100 raises the division error
// (run-time error 11). Unlike the calculator dialog, the own ICMS base takes the IPI and the
// expenses only on request, the IVA may be adjusted, and a negative result is returned as such.
#pragma once

namespace fiscal {

class Cls_ICMS_ST {
 public:
  double dValor_Total_Produtos = 0;
  double dValor_Demais_Despesas = 0;
  double dAliq_ICMS_Origem = 0;
  double dAliq_ICMS_Destino = 0;
  double dAliq_IVA = 0;
  double dALIQ_IPI = 0;

  double Get_IVA_Ajustado() const;
  // The ST value; the ST base comes back in dRET_Base_ICMS_ST.
  double Get_Valor_ICMS_ST(bool bIPI_Na_Base_ICMS, bool bDespesas_Na_Base_ICMS, bool bAjustar_IVA,
                           double& dRET_Base_ICMS_ST) const;
};

}  // namespace fiscal
