// The budget deletion the screen's commands call, and the order's separation print.
#include "sales/screens/budgets/budget_flow.h"
#include "sales/screens/sales_flow/frmFluxoVendas_New.h"
#include "sales/sell_orders/separation_print.h"

namespace sales {

bool frmFluxoVendas_New::Excluir_Orcamento(const std::string& budget_key) {
  return BudgetFlow().Excluir_Orcamento(budget_key);
}

void frmFluxoVendas_New::Imprimir_Separacao(const std::string& order_key) {
  PrintSeparationOrder(order_key);
}

}  // namespace sales
