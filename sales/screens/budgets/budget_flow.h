// The budget commands of the sales flow screen, as one object the screen hosts: new, open,
// delete, print, position, customer, branch and request-date changes, approval, acceptance,
// rooms, CRM events, and above all generating an order from a budget ("Empenho": its checks,
// the installations' checks and interception, one release of everything pending, the choice
// of lines, the conversion and its follow-ups); the handlers of the budget and order list
// tabs, the resize timer and the goals search; and the position colour legend. Each command
// takes the budget the screen has selected; what belongs to the screen itself (its grids,
// permissions, other dialogs) is reached through the callbacks it sets, each skipped (or said
// not available) while unset.
#pragma once

#include <functional>
#include <memory>
#include <string>

class Cls_Security;
namespace ui {
class ReportControl;
}

namespace sales {

class frmBudget_ToSellOrder;
namespace budgets {
struct ConversionResult;
}

// The budget the screen has selected (empty key for none) and what its summary row shows.
struct BudgetSelection {
  std::string key, number, trade_name, total;
};

class BudgetFlow {
 public:
  // Runs a command of the budget bar (its parameter text) for the selected budget; a text it
  // does not know does nothing. The permissions are applied again after a command that ended
  // normally.
  void CommandBars_Orc_Execute(const std::string& command, const BudgetSelection& selected);
  // The same with the row texts read from the stored budget.
  void CommandBars_Orc_Execute(const std::string& command, const std::string& budget_key);
  // "Alterar_Data_Solicitacao": asks the new request date; true when it was written.
  bool Alterar_Data_Solicitacao(const std::string& budget_key);
  // Deletes the budget with what hangs on it, in one transaction.
  bool Excluir_Orcamento(const std::string& budget_key);

  // The checks and releases of "Empenho", then Gerar_Pedido. False when refused or stopped.
  bool Empenho_Command(const std::string& budget_key);
  bool Empenho_Command(const BudgetSelection& selected);
  // The installation's procedure for a budget about to become an order: warnings shown, the
  // rest added as pendencies. False (with the reason shown) when it could not run: the order
  // is then not generated, as the installation's rules were not applied.
  bool Interceptar_Fluxo_Orcamento_Pedido(Cls_Security& security, const std::string& budget_key);
  // The choice of lines (or the automatic one after a confirmation) and the conversion. The
  // new order's key, empty when none was made.
  std::string Gerar_Pedido(const std::string& budget_key, const std::string& owner = {});
  // Opens the approval dialog; true when the budget was approved.
  bool Aprovar_Orcamento(const std::string& budget_key);

  // --- the screen's tabs, timer, search and legend ---
  // Raised by the loaders while they select a page themselves: the list-tab handlers then
  // load nothing.
  bool bCarregando = false;
  // The budget list's and the order list's page becoming selected (0 synthetic, 1 analytic):
  // the column chooser closed, the page's grid loaded, permissions and layout applied again.
  void tabOrcamento_Click(int index);
  void tabPedido_Click(int index);
  // Another order position: both order grids emptied until the user refreshes.
  void tabPosicaoPedidos_Click();
  void tmrResize_Timer();
  // Focuses the first row of the goals grid with a cell whose shown text holds the text
  // (letter case aside); nothing moves when none does.
  void txtLocalizar_Change(ui::ReportControl& rptMeta, const std::string& text);
  // The colour legend of the budget positions (main tab 0) or of the order positions.
  void cmdLegend_Click(int main_tab);

  std::function<void(const std::string&key)> Carregar_Orcamentos, Carregar_Pedidos;
  std::function<void()> Carregar_Itens_Orcamentos, Carregar_Itens_Pedidos, Form_Resize,
      Limpar_Pedidos, CloseFieldChooser;

  // What the screen refreshes after a command: the order made (its key; empty when the order
  // was split into several of one number: every order of the filters), the budget changed,
  // the order list to be shown.
  std::function<void(const std::string& order_key)> OrderCreated;
  std::function<void(const std::string& budget_key)> BudgetChanged;
  std::function<void()> ShowOrders;
  // The screen's own routines the commands call.
  std::function<void()> Aplicar_Permissoes, RefreshGrid, RemoveSelectedBudget, Close;
  std::function<bool()> Verifica_Proxima_Acao;
  std::function<void(const std::string&budget_key)> Print_Budget_Model_2, Enviar_Email_Modelos,
      Abrir_RUVO_API, Confirmar_Aceite;
  std::function<void(int mode, const std::string& key)> Novo_Evento_CRM;
  std::function<void(int mode)> Novo_Evento_CRM_Livre;
  // The acceptance icon of the selected summary row: accepted or not.
  std::function<void(bool accepted)> SetAcceptanceIcon;

 private:
  // The follow-ups of a committed conversion: the installations' steps, the CRM copy, the
  // refreshes. The new order's key.
  std::string after_conversion(const std::string& budget_key, const budgets::ConversionResult& r);
};

}  // namespace sales
