// The statement screen's commands: new movement, compensation of one or several movements and
// its undoing, recalculation, deletion, transfer, move, report, export, francesinha, and the
// account's lock date.
#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_error.h"
#include "core/screens/dialogs/frmGeneric_DateTime.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/Cls_Trevandolio.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/screens/banks/Cls_Bank_Account.h"
#include "finance/screens/banks/bank_commands.h"
#include "finance/screens/banks/frmBank_Account_Conciliation.h"
#include "finance/screens/banks/frmBank_Report.h"
#include "finance/screens/banks/frmBank_Transfer.h"
#include "finance/screens/reconciliation/frmBank_Conciliation.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace finance::reconciliation {
namespace {

// Routes each command-bar click to a handler chosen by the control's Parameter text. A handler
// checks its selection, the user's right and, for some commands, a confirmation. It then passes
// the account key and the movement keys read from the grid to store_, and the Outcome that comes
// back decides which message appears. Keys are copied out of the grid records before the store is
// called, because the grid is loaded again afterwards. The store has the last word: a row shown in
// the grid may have changed since it was loaded.
constexpr const char* kCreditView =
    "Esta função não está disponível para contas de crédito de cliente ou fornecedor. Utilize as "
    "telas e funções criadas especificamente para o controle de crédito.";
constexpr const char* kLocked =
    "A conta bancária está bloqueada neste período, não sendo possível movimentá-la.";
constexpr const char* kNoRight = "Você não possui permissão para alterar movimentos bancários.";
// Shared by several outcomes: the movement no longer exists, or its compensation state is no
// longer the one the grid showed.
constexpr const char* kGone = "Este movimento foi excluído ou alterado por outro usuário.";

// The store knows a movement by this trimmed text, so every command that names a movement to the
// store takes its key from here.
std::string key_of(const ui::ReportRecord& r) {
  return vb::Trim(r.Item(col::kKey).Value().text_or_empty());
}

}  // namespace

void frmBank_Conciliation::CommandBars_Execute(ui::CommandBarControl& control) {
  const std::string key = control.Parameter();
  // No selection becomes a null pointer, which the handlers that work on one row test for before
  // doing anything else.
  const std::optional<ui::ReportRecord*> chosen = selected_record();
  ui::ReportRecord* selected = chosen ? *chosen : nullptr;
  // These commands are refused while a customer or supplier credit account is shown.
  // Recalculation, reports, export and francesinha are not in the list and stay available there.
  const bool needs_current = key == "Novo" || key == "Conciliar" || key == "Excluir" ||
                             key == "Transferencia" || key == "Mover";
  if (needs_current && credit_view()) return warn(kCreditView);
  try {
    if (key == "Novo") return command_novo();
    if (key == "Conciliar") return command_conciliar(selected);
    if (key == "Recalcular") return command_recalcular(selected);
    if (key == "Excluir") return command_excluir(selected);
    if (key == "Transferencia") {
      if (!selected) return;
      if (!may('I')) return warn("Você não possui permissão para lançar movimentos bancários.");
      banks::frmBank_Transfer& transfer = Forms().get<banks::frmBank_Transfer>();
      // Its "&Lançar" asks the statement's right again when it posts.
      transfer.set_rights_form(Name());
      transfer.Show();
      return;
    }
    if (key == "Mover") {
      if (!selected) return;
      if (!may('E')) return warn(kNoRight);
      // The grid is loaded again only when the move reports true; otherwise it stays as it was.
      if (banks::move_bank_movement(key_of(*selected))) cmdRefreshGrid_Click();
      return;
    }
    if (key == "Relatorios") return command_relatorios();
    if (key == "Exportar") return Exportar_Lancamentos();
    if (key == "Francesinha") return Gerar_Francesinha();
    if (key == "Sair") Unload();
  } catch (...) {
    // Store and form errors raised in the handlers called above end here, so a handler that throws
    // also skips its own refresh and closing message.
    Marn_Generic::HandleError(true, false, "frmBank_Conciliation.CommandBars_Execute()");
  }
}

void frmBank_Conciliation::command_novo() {
  const std::string account = account_key();
  // With no account chosen, or with the summary entry, the key is empty and the command ends
  // without a message.
  if (account.empty()) return;
  if (!may('I')) return warn("Você não possui permissão para lançar movimentos bancários.");
  banks::Cls_Bank_Account bank;
  bank.Load_Account = account;
  bank.Load_Bank_Pkey = store_.movement_bank(account);
  bank.Lock_Bank_In_Interface = true;
  const std::optional<BankMovementParameters> p = bank.GetMovimentParameters(
      0, "", 1, false, "", vb::Currency(), false, "", false, vb::DateTime::from_parts(1900, 1, 1));
  // Without parameters there is nothing to post, so the command ends silently.
  if (!p) return;
  bool posted = false;
  // An empty result and an exception both count as a failed posting. The exception is swallowed
  // here, so the user gets the one message below and the general error handler is not reached.
  try {
    posted = !banks::post_bank_movement(*p).empty();
  } catch (...) {
    posted = false;
  }
  if (!posted) return warn("Ocorreu uma falha ao tentar lançar o movimento.");
  if (cboBank_Account.ListIndex() >= 0) cmdRefreshGrid_Click();
}

void frmBank_Conciliation::command_conciliar(ui::ReportRecord* selected) {
  if (!selected) return;
  // Marked rows take precedence over the selected one, though a row must still be selected to get
  // this far. With three rows marked and a fourth selected, the three are compensated and the
  // fourth is left alone.
  const std::vector<ui::ReportRecord*> marked = marked_records();
  if (!may('E')) return warn(kNoRight);
  if (!marked.empty()) {
    // One row already compensated refuses the whole batch before a date is asked, so marked rows
    // are never partly processed from here.
    for (ui::ReportRecord* r : marked)
      if (r->Item(col::kC).Value().text_or_empty() == "S")
        return warn(
            "Um ou mais movimentos marcados estão conciliados. A opção de conciliar movimentos "
            "múltiplos só estará disponível se todos os movimentos não estiverem conciliados. "
            "Para retirar uma conciliação, é necessário acessas este comando um a um para cada "
            "movimento.");
    // The dialog gets a fixed word in place of a document number and the marked total as the panel
    // shows it; one bank date then applies to all the rows.
    const std::optional<vb::DateTime> day =
        banks::ask_compensation_date("MÚLTIPLOS", panTotalMarcado.Caption());
    if (!day) return;
    std::vector<std::string> keys;
    for (ui::ReportRecord* r : marked) keys.push_back(key_of(*r));
    Conciliar(keys, *day);
    return;
  }
  // At list index 0 the row is never taken as compensated, so it goes on to the date question. At
  // other entries, any value but "N" leads to the offer to undo.
  const bool compensated =
      cboBank_Account.ListIndex() != 0 && selected->Item(col::kC).Value().text_or_empty() != "N";
  if (compensated) {
    if (!ask("Este movimento já foi conciliado! Deseja cancelar a conciliação ?")) return;
    Cancelar_Conciliacao(key_of(*selected));
    return;
  }
  const std::optional<vb::DateTime> day =
      banks::ask_compensation_date(selected->Item(col::kDocumento).Value().text_or_empty(),
                                   selected->Item(col::kValor).Caption());
  if (!day) return;
  // A single movement goes through the same path as a batch, as a list of one key.
  Conciliar({key_of(*selected)}, *day);
}

void frmBank_Conciliation::Conciliar(const std::vector<std::string>& keys, vb::DateTime bank_day) {
  Outcome outcome;
  {
    // The inner block ends the busy pointer before any message box opens.
    ui::BusyPointer busy;
    outcome = store_.compensate(account_key(), keys, bank_day);
  }
  if (outcome == Outcome::Locked) warn(kLocked);
  // Compensated means another user got there first: the grid still showed the movement as open.
  // For the user it is the same as a changed movement.
  if (outcome == Outcome::Gone || outcome == Outcome::Compensated) warn(kGone);
  if (outcome == Outcome::Returned)
    warn(
        "Um cheque deste movimento foi devolvido: o movimento não pode ser compensado, e nada "
        "foi conciliado.");
  // Runs for every outcome, refusals included, because a refusal often means that the rows on
  // screen are out of date.
  cmdRefreshGrid_Click();
}

void frmBank_Conciliation::Cancelar_Conciliacao(const std::string& key) {
  Outcome outcome;
  {
    ui::BusyPointer busy;
    outcome = store_.cancel_compensation(account_key(), key);
  }
  if (outcome == Outcome::Locked) warn(kLocked);
  // NotCompensated is the mirror case: the compensation was already undone after the grid was
  // loaded.
  if (outcome == Outcome::Gone || outcome == Outcome::NotCompensated) warn(kGone);
  cmdRefreshGrid_Click();
}

void frmBank_Conciliation::command_recalcular(ui::ReportRecord* selected) {
  if (!selected) return;
  // The starting day comes from the selected row's reference date. A row whose cell holds no date
  // cannot give one, so the command ends there.
  const db::Value when = selected->Item(col::kDataRef).Value();
  if (when.kind() != db::Value::Kind::Date) return;
  const vb::DateTime day = when.as_date();
  if (!ask("Confirma recálculo de saldos partindo do dia " + vb::Format(when, "dd/mm/yyyy") +
           " ?\r\n\r\nANTENÇÃO! Esta operação poderá levar alguns minutos dependendo do número de "
           "movimentos entre o dia inicial de recálculo e o último dia existente na conta. O "
           "acesso aos extratos estará bloqueado a todos os usuários até que o processamento "
           "termine."))
    return;
  if (!may('E')) return warn(kNoRight);
  Outcome outcome;
  {
    ui::BusyPointer busy;
    outcome = store_.recalculate(account_key(), day);
  }
  // A locked account leaves the grid as it was; the reload and the closing message are skipped.
  if (outcome == Outcome::Locked) return warn(kLocked);
  cmdRefreshGrid_Click();
  inform(
      "Recálculo finalizado com sucesso! Verifique o extrato e confirme se não há necessidade de "
      "reprocessar partindo de uma data mais antiga.");
}

void frmBank_Conciliation::command_excluir(ui::ReportRecord* selected) {
  if (!selected) return;
  if (!ask("Confirma exclusão do movimento ? ATENÇÃO, esta ação é irreversível.")) return;
  if (!may('X')) return warn("Você não possui permissão para excluir movimentos bancários.");
  const std::string key = key_of(*selected);
  // The movement is read again from the store rather than trusted from the grid. Its stored
  // reference date is the one tested against the financial period below.
  const std::optional<MovementState> m = store_.movement(key);
  if (!m) {
    warn(kGone);
    return cmdRefreshGrid_Click();
  }
  // A movement created by settling a title is refused here: 2 is a receivable, 1 a payable.
  // Deleting only the bank side would leave the title settled with no movement behind it.
  if (store_.settled_by(key) == 2)
    return warn(
        "Este lançamento foi criado através da baixa de um título a receber. Para excluí-lo, é "
        "necessário cancelar o movimento de baixa diretamente no título, não sendo possível "
        "excluir apenas o movimento bancário.");
  if (store_.settled_by(key) == 1)
    return warn(
        "Este lançamento foi criado através da baixa de um título a pagar. Para excluí-lo, é "
        "necessário cancelar o movimento de baixa diretamente no título, não sendo possível "
        "excluir apenas o movimento bancário.");
  // The permitted periods are refreshed just before the test, so it does not rest on an earlier
  // state. This check comes before the store is asked to delete.
  Cls_Trevandolio period(Cls_Trevandolio::NoConnections{});
  period.Atualizar_Periodos();
  if (!period.Eh_Periodo_Permitido(Cls_Trevandolio::kModuloFinanceiro, m->reference))
    return warn("A data no extrato bancário está fora do Período Financeiro Permitido.");
  Outcome outcome;
  {
    ui::BusyPointer busy;
    outcome = store_.delete_movement(account_key(), key);
  }
  // Locked returns without a reload, since the rows shown are still there. Done reloads before its
  // message so that the new balances are already visible behind it, and the remaining outcomes are
  // treated as a movement that has gone.
  switch (outcome) {
    case Outcome::Locked:
      return warn(kLocked);
    case Outcome::Done:
      cmdRefreshGrid_Click();
      return inform(
          "Movimento excluído e saldo recalculado com sucesso! Verifique o extrato e confirme se "
          "não há necessidade de reprocessar partindo de uma data mais antiga.");
    default:
      warn(kGone);
      return cmdRefreshGrid_Click();
  }
}

void frmBank_Conciliation::command_relatorios() {
  banks::frmBank_Report& report = Forms().get<banks::frmBank_Report>();
  // The form is loaded first because the loop below searches its account list, and the dates and
  // options are set after that.
  report.Load();
  const std::string account = account_key();
  // Accounts are matched by trimmed key, not by position, as the two lists may differ in order. If
  // no account is chosen here, the report form keeps its own selection.
  for (int i = 0; i < report.cboBank_Account.ListCount(); ++i) {
    if (!account.empty() && vb::Trim(report.cboBank_Account.ItemKey(i)) == account) {
      report.cboBank_Account.SetListIndex(i);
      break;
    }
  }
  report.dtpInicio.SetValue(dtpInicio.Date());
  // An open period has no final date, so the report receives today's date instead.
  report.dtpFinal.SetValue(dtpFinal.Value() ? dtpFinal.Date() : vb::Date());
  report.optConciliado.SetValue(optConciliado.Value());
  report.optNaoConciliado.SetValue(optNaoConciliado.Value());
  report.optAmbos.SetValue(optAmbos.Value());
  report.Show();
}

void frmBank_Conciliation::Gerar_Francesinha() {
  const std::vector<ui::ReportRecord*> marked = marked_records();
  if (marked.empty())
    return warn("Nenhum movimento foi marcado para identificação de francesinha.");
  const auto value = [](const ui::ReportRecord* r) {
    return Cls_CodeJock::cell_number(&r->Item(col::kValor));
  };
  // The first marked row sets the side and the others must not have the opposite sign. For
  // example, 150.00 with 30.00 passes, 150.00 with -20.00 is refused, and a zero value after
  // either is accepted.
  const bool credit = value(marked.front()) > vb::Currency();
  for (const ui::ReportRecord* r : marked) {
    const vb::Currency v = value(r);
    if ((credit && v < vb::Currency()) || (!credit && v > vb::Currency()))
      return warn("Não é possível misturar lançamentos de CRÉDTO e DÉBITO na mesma francesinha.");
  }
  // One numbered row is enough to ask, and the question is asked once for the whole set.
  bool numbered = false;
  for (const ui::ReportRecord* r : marked)
    numbered = numbered || !vb::Trim(r->Item(col::kFrancesinha).Value().text_or_empty()).empty();
  if (numbered && !ask("ATENÇÃO! Um ou mais movimentos já possuem francesinha identificada. "
                       "Deseja substituir mesmo assim?"))
    return;
  if (!ask("Confirma geração da francesinha?")) return;
  if (!may('E')) return warn(kNoRight);
  std::vector<std::string> keys;
  for (const ui::ReportRecord* r : marked) keys.push_back(key_of(*r));
  // All the keys go in one call and share its result. An empty result means that no number was
  // given, and is reported as a changed movement after the reload.
  const std::optional<long long> number = store_.francesinha(keys);
  Carregar_Extrato();
  if (!number) return warn(kGone);
  inform(
      "Francesinha identificada com sucesso. Para visualizar a numeração, arraste a coluna "
      "\"Francesinha\" na opção que permite adicionar colunas ao grid.");
}

void frmBank_Conciliation::cmdConciliacao_Alterar_Click() {
  const std::string account = account_key();
  if (account.empty()) return;
  if (!may('E')) return warn("Você não possui permissão para alterar o bloqueio da conta.");
  // Unloading first gives a fresh dialog, without the caption, date or result left by an earlier
  // use.
  Forms().unload<frmGeneric_DateTime>();
  frmGeneric_DateTime& f = Forms().get<frmGeneric_DateTime>();
  f.Load();
  f.dtpHora.SetVisible(false);
  f.panMessage.SetCaption("Conta com movimento bloqueado até:");
  f.SetCaption("Periodo Bloquado");
  f.dtpData.SetValue(Marn_Generic::GetServerDate());
  f.ShowModal();
  // The answer and the date are copied before the unload below, because f refers to the form that
  // the unload discards.
  const bool saved = f.Sucess();
  const vb::DateTime day = f.dtpData.Date();
  Forms().unload<frmGeneric_DateTime>();
  if (!saved) return;
  if (!store_.set_lock_date(account, day)) warn(kGone);
  // Runs after success and failure alike, so the label shows the stored lock date rather than the
  // one typed.
  show_lock_date();
}

}  // namespace finance::reconciliation
