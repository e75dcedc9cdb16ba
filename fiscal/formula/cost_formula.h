// Movement cost formulas: the cost rule of a movement type (`moty_mov_custo_formula`) decides
// the unit cost a stock movement records. Get_Custo_Movimento gives it for outgoing, manual and
// dispatched documents: the document's unit price ("@UNITARIO_NOTA") or the moving average
// cost of the product in the warehouse (empty or "@CUSTO_MEDIO"), now or at the end of a day.
// Resolver_Formula_Custo evaluates a free arithmetic rule for an inbound item with the shared
// formula evaluator (core/money/price_expression.h): the item's amounts stand for the placeholders,
// and no text of the rule ever reaches the server.
#pragma once

#include <array>
#include <string>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace mod_Fiscal {

// The unit cost to post. A day of 1900-01-01 (any time) asks for the cost now, any other date
// for the cost at the end of that day. `bRET_Unitario_Usado` becomes true for the unit-price
// rule, false when an average cost was read, and is left alone for a formula rule, which gives
// 0 here. Failures of the look-ups reach the caller.
vb::Currency Get_Custo_Movimento(const std::string& sMoty_Pkey, const std::string& sProd_Pkey,
                                 const std::string& sAlmx_Pkey, vb::DateTime dData,
                                 vb::Currency cUnitario_Nota, bool& bRET_Unitario_Usado);

// The amounts of an inbound item that a cost formula names.
struct CostFormulaAmounts {
  vb::Currency total_produto;          // @TOTAL_PRODUTO
  std::array<vb::Currency, 5> icms{};  // their sum is @ICMS
  vb::Currency ipi;                    // @IPI
  vb::Currency frete;                  // @FRETE
  vb::Currency financeiro;             // @FINANCEIRO
  vb::Currency seguro;                 // @SEGURO
  vb::Currency desconto;               // @DESCONTO
  vb::Currency icms_st;                // @ICMS_ST
  vb::Currency pis_cofins;             // @PIS_COFINS
};

// The formula's value, four decimals. An average-cost rule (empty or "@CUSTO_MEDIO") has no
// formula to evaluate for an inbound item, which then keeps `cFallback`. A formula that cannot
// be evaluated (a misspelled placeholder, a division by zero, a syntax error) raises run-time
// error core::kPriceFormulaError naming the formula, so no wrong cost is recorded.
vb::Currency Resolver_Formula_Custo(const std::string& sFormula, vb::Currency cFallback,
                                    const CostFormulaAmounts& amounts);

}  // namespace mod_Fiscal
