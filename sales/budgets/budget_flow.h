// The budget commands of the sales flow screen, as one object the screen hosts: generating an
// order from a budget ("Empenho": its checks, the installation's interception, one release of
// everything pending, the choice of lines and the conversion) and approving a budget. Each
// command takes the key of the budget the screen has selected.
#pragma once

#include <functional>
#include <memory>
#include <string>

class Cls_Security;

namespace sales {

class frmBudget_ToSellOrder;
namespace budgets {
struct ConversionResult;
}

class BudgetFlow {
 public:
  // Runs a command of the budget bar for the budget; commands it does not hold do nothing.
  void CommandBars_Orc_Execute(const std::string& command, const std::string& budget_key);

  // The checks and releases of "Empenho", then Gerar_Pedido. False when refused or stopped.
  bool Empenho_Command(const std::string& budget_key);
  // The installation's procedure for a budget about to become an order: warnings shown, the
  // rest added as pendencies. False (with the reason shown) when it could not run: the order
  // is then not generated, as the installation's rules were not applied.
  bool Interceptar_Fluxo_Orcamento_Pedido(Cls_Security& security, const std::string& budget_key);
  // The choice of lines (or the automatic one after a confirmation) and the conversion. The
  // new order's key, empty when none was made.
  std::string Gerar_Pedido(const std::string& budget_key, const std::string& owner = {});
  // Opens the approval dialog; true when the budget was approved.
  bool Aprovar_Orcamento(const std::string& budget_key);

  // What the screen refreshes after a command: the order made (its key; empty when the order
  // was split into several of one number: every order of the filters), the budget changed,
  // the order list to be shown.
  std::function<void(const std::string& order_key)> OrderCreated;
  std::function<void(const std::string& budget_key)> BudgetChanged;
  std::function<void()> ShowOrders;

 private:
  // The follow-ups of a committed conversion: the installations' steps, the CRM copy, the
  // refreshes. The new order's key.
  std::string after_conversion(const std::string& budget_key, const budgets::ConversionResult& r);
};

}  // namespace sales
