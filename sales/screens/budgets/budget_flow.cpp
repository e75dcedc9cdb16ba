/*
 * Takes a budget through to a sales order and opens its approval dialog. Empenho_Command first
 * refuses what may not be converted, then gathers the objections that can be released in one
 * Cls_Security object, to which the installation's procedure may add, and asks a single release
 * for them all. Gerar_Pedido then gets the choice of lines from a dialog, hands it to
 * budgets::Empenho as a callback and passes the committed result to after_conversion. An empty
 * order key coming back means that no order was made.
 */
#include "sales/screens/budgets/budget_flow.h"

#include <exception>
#include <memory>

#include "core/clock/marn_generic_server_date.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/vb/convert.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"
#include "sales/budgets/budget_rights.h"
#include "sales/budgets/budget_store.h"
#include "sales/order_entry/store/interception_store.h"
#include "sales/screens/budgets/budget_conversion.h"
#include "sales/screens/budgets/frmAprovacao_Orcamento.h"
#include "sales/screens/budgets/frmBudget_ToSellOrder.h"
#include "sales/sell_orders/Cls_Sell_Order.h"
#include "sales/sell_orders/Cls_Sell_Validation.h"
#include "sales/sell_orders/sell_order_guard.h"
#include "security/rights/Cls_Security.h"

namespace sales {
namespace {

void refuse(const std::string& text) {
  vb::MsgBox(text, vb::vbOKOnly | vb::vbExclamation, core::kAppTitle);
}

// Whole days of the validity setting, halves to even ("10,5" is 10, "11,5" is 12); 0 when
// the setting is empty or no number.
long validity_days() {
  const std::string text = vb::Trim(Marn_Generic::GetSetting("SEBU_VALIDADE_ORCAMENTO"));
  // IsNumeric is asked before CLng, so a mistyped setting turns the validity check off instead of
  // stopping the command with a conversion error.
  if (text.empty() || !vb::IsNumeric(db::Value(text))) return 0;
  return vb::CLng(db::Value(text));
}

}  // namespace

// A key that matches no budget is not caught here; the other overload reads the state again and
// returns false.
bool BudgetFlow::Empenho_Command(const std::string& budget_key) {
  const auto [trade_name, total] = budgets::budget_row_texts(budget_key);
  return Empenho_Command(
      BudgetSelection{budget_key, budgets::budget_state(budget_key).number, trade_name, total});
}

bool BudgetFlow::Empenho_Command(const BudgetSelection& selected) {
  const std::string& budget_key = selected.key;
  if (vb::Trim(budget_key).empty()) return false;
  const budgets::BudgetState b = budgets::budget_state(budget_key);
  if (!b.found) return false;
  // From here to the closed position the checks are final: each shows its reason and ends the
  // command, with no release offered.
  if (!b.approved) {
    refuse("Não é possível gerar pedido a partir de um orçamento não aprovado.");
    return false;
  }
  if (!b.next_revision.empty()) {
    refuse(
        "Este orçamento foi revisionado e uma versão superior foi gerada, impedindo novas "
        "gerações de pedido de venda partindo dele.");
    return false;
  }
  if (!b.prospect.empty()) {
    refuse(
        "O Orçamento não está configurado para um Cliente Cadastrado, mas sim para um Cliente "
        "Potencial. Confirme o cliente no orçamento e tente novamente.");
    return false;
  }
  if (b.position_closed) {
    refuse("Este orçamento encontra-se em uma posição encerrada e não pode gerar pedido.");
    return false;
  }
  std::unique_ptr<Cls_Security> security;
  // Validate has to leave an object in `security`, since the lines below add to it without testing
  // the pointer.
  Cls_Sell_Validation().Validate(1, security, "", budget_key);
  if (vb::Val(Marn_Generic::GetSetting("PASS_TO_GENERATE_SELL_ORDER")) == 1) {
    security->AddPendencia(
        "A geração de Pedido de Venda através de um Orçamento exige autorização do gerente.", 1,
        "");
  }
  if (const long days = validity_days(); days > 0) {
    // The time of day is dropped on both sides, so only whole days count. With 10 days and today
    // 20 March the limit is 10 March: a budget issued on the 10th passes, one of the 9th needs the
    // release.
    const vb::DateTime limit = vb::DateAdd("d", -days, Marn_Generic::GetServerDate()).date_part();
    if (b.issued.date_part() < limit) {
      security->AddPendencia("O orçamento está com emissão anterior à validade máxima de " +
                                 std::to_string(days) + " dias, exigindo liberação.",
                             1, "LIBERA ORCAMENTO VENCIDO");
    }
  }
  const std::string database = Session().DatabaseUpper();
  if (database == "HALDOR_SUPR") {
    // One pendency per item returned, so the person releasing sees each item named.
    for (const std::string& item : budgets::items_with_changed_taxpayer(budget_key)) {
      security->AddPendencia(
          "Situação de Contribuinte e/ou UF do cliente diverge entre o existente no lançamento "
          "do item e o atual. " +
              item,
          2, "");
    }
  } else if (database == "QUENDA_CAMBUI") {
    if (budgets::line_needs_second_seller(budget_key))
      security->AddPendencia("A linha de um ou mais itens exige participação de um Vendedor 2.", 2,
                             "");
    // An earlier order does not forbid another; it only adds a pendency naming that order.
    if (const std::string order = budgets::order_from_budget(b.id); !order.empty())
      security->AddPendencia("Este orçamento já gerou um PV anteriormente: " + order, 2, "");
  }
  // Runs after the built-in checks and before the count, so what the procedure adds falls under
  // the same release. False means it could not run, and its message is already shown.
  if (!Interceptar_Fluxo_Orcamento_Pedido(*security, budget_key)) return false;
  if (security->CountPendencias() > 0) {
    const std::string memo =
        "Autorização para Geração de Pedido Baseado em Orçamento.\r\n"
        "Orçamento: " +
        selected.number + "\r\nCliente: " + selected.trade_name + "\r\nTotal: " + selected.total;
    std::string event;
    if (!security->VerifyPendencias(memo, selected.number, "", event, false, "")) return false;
  }
  // Gerar_Pedido's key is the only sign of success: cancelling, a failure and no line converted
  // all come back empty.
  return !Gerar_Pedido(budget_key).empty();
}

bool BudgetFlow::Interceptar_Fluxo_Orcamento_Pedido(Cls_Security& security,
                                                    const std::string& budget_key) {
  const std::string procedure = Marn_Generic::GetSetting("ERP_SP_INTERCEPTACAO_FLUXO_SEBU_TO_VIVI");
  if (procedure.empty()) return true;
  try {
    // The tag is new for each run and is given to the procedure, so that the events read back by
    // it are those of this call.
    const std::string tag = order_entry::new_run_tag();
    budgets::call_budget_to_order_hook(procedure, Session().SessionId, budget_key, tag);
    for (const order_entry::FlowEvent& e : order_entry::flow_events(tag)) {
      // Type "0" is only shown and does not stop the flow. Of the rest, "1" is added with level 1
      // and any other type with level 2, so an unknown type still needs a release.
      if (e.tipo == "0")
        refuse(e.descricao);
      else
        security.AddPendencia(e.descricao, e.tipo == "1" ? 1 : 2, e.diretiva);
    }
  } catch (const std::exception& e) {
    sales::budgets::show_interception_failure(procedure, e.what());
    return false;
  }
  return true;
}

// The checks and releases belong to Empenho_Command and are not repeated here.
std::string BudgetFlow::Gerar_Pedido(const std::string& budget_key, const std::string& owner) {
  const budgets::BudgetState b = budgets::budget_state(budget_key);
  const bool automatic = Marn_Generic::GetSetting("SEBU_GERAR_AUTOMATICO") == "1";
  // The question is asked only in automatic mode, where no dialog appears in which the user could
  // still cancel.
  if (automatic && vb::MsgBox("Confirma geração do pedido?", vb::vbYesNo | vb::vbQuestion,
                              core::kAppTitle) != vb::vbYes)
    return {};
  auto dialog = std::make_unique<frmBudget_ToSellOrder>();
  dialog->Load();
  dialog->VoqLoad(budget_key, b.movement, automatic);
  if (automatic) {
    // The dialog is loaded but not shown in automatic mode; ChecaEmpenho still answers for each
    // line, with this flag set in place of the user's choice.
    dialog->TotalConverted = true;
  } else {
    dialog->ShowModal();
    if (!dialog->Sucess) return {};
  }
  budgets::ConversionResult r;
  try {
    // The callback reads the dialog by reference, so the dialog has to live until Empenho returns.
    r = budgets::Empenho(
        budget_key,
        [&](const std::string& key, double& q, double& l, double& w) {
          return dialog->ChecaEmpenho(key, q, l, w);
        },
        owner);
  } catch (const std::exception& e) {
    // The conversion's transaction was rolled back whole: no order, no mark on the budget.
    vb::MsgBox("O pedido não foi gerado.\r\n\r\n" + std::string(e.what()),
               vb::vbOKOnly | vb::vbCritical, core::kAppTitle);
    return {};
  }
  // Empenho has already shown its own message when `ok` is false, so nothing more is said here.
  if (!r.ok) return {};
  if (r.items_added < 1) {
    refuse("Não foi possível empenhar nenhum item do pedido devido a falta de saldo em estoque!");
    return {};
  }
  return after_conversion(budget_key, r);
}

std::string BudgetFlow::after_conversion(const std::string& budget_key,
                                         const budgets::ConversionResult& r) {
  // The order is committed: what follows may fail without undoing it, and says so.
  const budgets::ConversionServices& services = budgets::conversion_services();
  // Two copies of the new key, because a split order makes them differ: one tells the grid what to
  // refresh, the other receives the CRM events.
  std::string order_key = r.order_key;
  std::string crm_order = r.order_key;
  try {
    const std::string database = Session().DatabaseUpper();
    if (database == "QUENDA_CAMBUI") {
      Cls_Sell_Order order;
      order.QUENDA_Transferir_Pagtos_Terceiros(order_key, budget_key);
      // The number is read before the split, then used to reach the orders that share it.
      const std::string number = sales::order_identity(order_key).number;
      order.QUENDA_Separar_Pedidos(order_key);
      if (services.delivery_dates_by_number) services.delivery_dates_by_number(number, order_key);
      const budgets::NumberedOrder first = budgets::first_order_of_number(number);
      static constexpr const char* kNoReceivables[] = {"010057", "010072", "010093", "010094"};
      bool receivables = !first.key.empty();
      // One matching type is enough to turn the flag off for good: with 010072 the second pass
      // gives false and the later ones keep it.
      for (const char* type : kNoReceivables) receivables = receivables && first.movement != type;
      if (receivables && services.generate_receivables) services.generate_receivables(first.key);
      // The split orders share the number: the grid shows them all, the CRM events go to the
      // first of them.
      crm_order = first.key;
      // OrderCreated takes an empty key as a refresh of every order within the filters.
      order_key.clear();
    } else if (database == "GANDREL" && services.delivery_dates) {
      services.delivery_dates(order_key);
    }
    if (OrderCreated) OrderCreated(order_key);
    if (Marn_Generic::GetSetting("SEBU_COPY_CRM_TO_VIVI") == "1" && services.copy_crm &&
        !crm_order.empty())
      services.copy_crm(budget_key, crm_order);
  } catch (const std::exception& e) {
    vb::MsgBox("O pedido foi gerado, mas as etapas seguintes não foram concluídas.\r\n\r\n" +
                   std::string(e.what()),
               vb::vbOKOnly | vb::vbExclamation, core::kAppTitle);
  }
  // Outside the try, so the screen is refreshed even when a follow-up failed. A deleted budget has
  // no row left to update, hence the removal instead of BudgetChanged.
  if (r.deleted) {
    if (RemoveSelectedBudget) RemoveSelectedBudget();
    if (Aplicar_Permissoes) Aplicar_Permissoes();
  } else if (BudgetChanged) {
    BudgetChanged(budget_key);
  }
  if (ShowOrders) ShowOrders();
  // Returns the key from the result, not the local copy: that one may have been cleared, and the
  // caller would read it as no order made.
  return r.order_key;
}

bool BudgetFlow::Aprovar_Orcamento(const std::string& budget_key) {
  auto dialog = std::make_unique<frmAprovacao_Orcamento>();
  dialog->Load();
  dialog->VoqLoad(budget_key);
  dialog->ShowModal();
  return dialog->Success();
}

}  // namespace sales
