#include "fiscal/formula/cost_formula.h"

#include <fmt/format.h>

#include "core/money/price_expression.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/dates.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"
#include "registers/movement_type/moviment_type_lookups.h"
#include "stock/posting/Cls_Stock.h"

namespace mod_Fiscal {

namespace {

std::string cost_rule(const std::string& moty_pkey) {
  return vb::UCase(
      vb::Trim(registers::moviment_type_cost_formula(Session().Connection(), moty_pkey)));
}

}  // namespace

vb::Currency Get_Custo_Movimento(const std::string& sMoty_Pkey, const std::string& sProd_Pkey,
                                 const std::string& sAlmx_Pkey, vb::DateTime dData,
                                 vb::Currency cUnitario_Nota, bool& bRET_Unitario_Usado) {
  const std::string rule = cost_rule(sMoty_Pkey);
  if (rule == "@UNITARIO_NOTA") {
    bRET_Unitario_Usado = true;
    return cUnitario_Nota;
  }
  if (!rule.empty() && rule != "@CUSTO_MEDIO") return vb::Currency();
  stock::Cls_Stock stock;
  double average = 0;
  if (vb::Year(dData) == 1900 && vb::Month(dData) == 1 && vb::Day(dData) == 1) {
    double last = 0;
    stock.GetCusto(sProd_Pkey, sAlmx_Pkey, average, last);
  } else {
    double cost = 0;
    stock.GetTotal_Qty_Retroative(sProd_Pkey,
                                  vb::DateSerial(vb::Year(dData), vb::Month(dData), vb::Day(dData)),
                                  sAlmx_Pkey, cost, average, "", "23:59:59");
  }
  bRET_Unitario_Usado = false;
  return vb::Currency::from_double(average);
}

vb::Currency Resolver_Formula_Custo(const std::string& sFormula, vb::Currency cFallback,
                                    const CostFormulaAmounts& a) {
  const std::string rule = vb::UCase(vb::Trim(sFormula));
  if (rule.empty() || rule == "@CUSTO_MEDIO") return cFallback;
  vb::Currency icms;
  for (vb::Currency c : a.icms) icms += c;
  const core::PriceFormulaValues values = {
      {"@TOTAL_PRODUTO", a.total_produto.to_double()},
      {"@ICMS_ST", a.icms_st.to_double()},
      {"@ICMS", icms.to_double()},
      {"@IPI", a.ipi.to_double()},
      {"@FRETE", a.frete.to_double()},
      {"@FINANCEIRO", a.financeiro.to_double()},
      {"@SEGURO", a.seguro.to_double()},
      {"@DESCONTO", a.desconto.to_double()},
      {"@PIS_COFINS", a.pis_cofins.to_double()},
  };
  try {
    return core::evaluate_price_formula(vb::Trim(sFormula), values);
  } catch (const vb::RuntimeError& e) {
    throw vb::RuntimeError(
        core::kPriceFormulaError,
        fmt::format("Fórmula de custo \"{}\" inválida. {}", vb::Trim(sFormula), e.description()),
        "mod_Fiscal.Resolver_Formula_Custo");
  }
}

}  // namespace mod_Fiscal
