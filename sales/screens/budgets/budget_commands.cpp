// The commands of the budget bar of the sales flow screen, dispatched by their parameter text.
#include <memory>

#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/interop/Cls_Interop.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/dialogs/frmGeneric_DateTime.h"
#include "core/session/app_title.h"
#include "core/settings/marn_generic_settings.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "platform/vb/dates.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"
#include "sales/budgets/Cls_Sell_Order_Budget.h"
#include "sales/budgets/budget_print.h"
#include "sales/budgets/budget_rights.h"
#include "sales/budgets/budget_store.h"
#include "sales/screens/budgets/budget_flow.h"
#include "sales/screens/budgets/budget_position_move.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_entry/frmPedVenda_rooms.h"
#include "sales/screens/order_entry/order_entry_commands.h"

namespace sales {
namespace {

namespace store = budgets;

void refuse(const std::string& text) {
  vb::MsgBox(text, vb::vbOKOnly | vb::vbExclamation, core::kAppTitle);
}
void inform(const std::string& text) {
  vb::MsgBox(text, vb::vbOKOnly | vb::vbInformation, core::kAppTitle);
}
void unavailable() { refuse("Este recurso ainda não está disponível nesta versão."); }

constexpr const char* kSupersededChange =
    "Este orçamento foi revisionado e uma versão superior foi gerada, impedindo alterações.";

// Report files are recognised by their ending in either case, so "orc_a.rpt" and "ORC_A.RPT" both
// match. The length is tested first because size() is unsigned: for "CRM", which reaches this test
// before its own branch, size() - 4 would wrap to a huge position and substr would throw.
bool is_report_entry(const std::string& command) {
  return command.size() >= 4 && vb::UCase(command.substr(command.size() - 4)) == ".RPT";
}

}  // namespace

// For callers that hold only the key: the number, trade name and total are fetched from the store
// and handed to the overload below. That overload reads the budget state again for its approval
// and revision checks, so the texts gathered here do not decide them.
void BudgetFlow::CommandBars_Orc_Execute(const std::string& command,
                                         const std::string& budget_key) {
  const auto [trade_name, total] = store::budget_row_texts(budget_key);
  CommandBars_Orc_Execute(
      command,
      BudgetSelection{budget_key, store::budget_state(budget_key).number, trade_name, total});
}

// The fixed names are compared exactly, case included, while report entries are caught by their
// ending in the middle of the chain. A text that matches no branch does nothing, not even the
// refresh of the permissions.
void BudgetFlow::CommandBars_Orc_Execute(const std::string& command,
                                         const BudgetSelection& selected) {
  const std::string& key = selected.key;
  // With a blank key the store is not asked and b keeps its defaults. Each branch that needs a
  // budget tests none for itself, because commands such as "Novo", "CRM_LIVRE" and "Sair" must
  // work with no budget selected.
  const bool none = vb::Trim(key).empty();
  const store::BudgetState b = none ? store::BudgetState{} : store::budget_state(key);
  const bool superseded = !b.next_revision.empty();
  // Every command that ends normally re-applies the permissions; a refusal, an empty key, a
  // "No" or a refused release returns before.
  const auto done = [this] {
    if (Aplicar_Permissoes) Aplicar_Permissoes();
  };
  // Shared path of the commands that only pass the key to a function the installation may or may
  // not supply. An unset function gives the "not available" message instead of a call on an empty
  // std::function, which would throw; the permissions are re-applied in both cases.
  const auto call = [&](const std::function<void(const std::string&)>& f) {
    if (none) return;
    if (f)
      f(key);
    else
      unavailable();
    done();
  };

  if (command == "Novo") {
    // With the setting at "1" a new budget is blocked while the next-action check returns false.
    // If no check is connected the command goes ahead.
    if (Marn_Generic::GetSetting("SEBU_BLOCK_NOVO_DT_PROX_ACAO") == "1" && Verifica_Proxima_Acao &&
        !Verifica_Proxima_Acao())
      return;
    auto form = make_entry_form();
    form->SetTipoDocumento(1);
    form->Load();
    form->SetStatusOrcamento(1);
    form->VoqNew();
    // A window beside the menu: the screen's list takes the budget once it is closed saved.
    open_entry_window(std::move(form),
                      [changed = BudgetChanged, permissions = Aplicar_Permissoes](frmPedVenda& f) {
                        // The handler runs when the window closes, which can be after this command
                        // has returned, so it works on copies of the callbacks and not through
                        // this. An empty key means nothing was saved and the list is left alone.
                        const std::string saved = f.CurrentKey();
                        if (!saved.empty() && changed) changed(saved);
                        if (permissions) permissions();
                      });
    done();
  } else if (command == "Detalhes") {
    if (none) return;
    auto form = make_entry_form();
    {
      // The inner block ends the busy pointer before the window opens, so the user does not work
      // in the form under an hourglass.
      vb::BusyPointer busy;
      form->SetTipoDocumento(1);
      form->Load();
      form->SetCurrentKey(key);
      form->SetStatusOrcamento(1);
      if (superseded) {
        inform(
            "Este orçamento já foi revisado e uma versão superior foi gerada, portanto ele não "
            "poderá sofrer alterações.");
        // A superseded budget can still be opened, but only for reading; deleting it or changing
        // its customer or branch is refused outright in those branches.
        form->SetUpdatable(false);
      }
      form->VoqLoad(key);
      Marn_Generic::EndWork();
    }
    // A duplicated budget is a new row of the screen's list once the window closes.
    open_entry_window(std::move(form),
                      [changed = BudgetChanged, permissions = Aplicar_Permissoes](frmPedVenda& f) {
                        if (f.HeaderChange() && changed) changed("");
                        if (permissions) permissions();
                      });
    done();
  } else if (command == "Excluir") {
    if (none) return;
    if (superseded) {
      refuse(
          "Este orçamento foi revisionado e uma versão superior foi gerada, portanto não pode "
          "mais sofrer alterações ou ser excluído.");
      return;
    }
    if (vb::MsgBox("Confirma exclusão do Orçamento ?", vb::vbYesNo | vb::vbQuestion,
                   core::kAppTitle) != vb::vbYes)
      return;
    // The release is asked only where the setting is "1", and after the user's own confirmation,
    // so that nobody is asked to authorise a deletion the user then gives up. The number and
    // customer in the text tell the person releasing it which budget is meant.
    if (Marn_Generic::GetSetting("DELETE_SEBU_VALIDATE") == "1" &&
        !budgets::released("Exclusão de Orçamento não autorizada!", "LIBERA EXCLUSÃO DE ORÇAMENTO",
                           "Tentativa de Exclusão de Orçamento\r\nOrçamento: " + selected.number +
                               "\r\nCliente: " + selected.trade_name,
                           selected.number))
      return;
    // The row leaves the list only after Excluir_Orcamento has committed; a refused deletion keeps
    // it on screen.
    if (Excluir_Orcamento(key) && RemoveSelectedBudget) RemoveSelectedBudget();
    done();
  } else if (command == "Imprimir" || command == "Modelo_1") {
    if (none) return;
    // Both commands print through PrintBudget, but approval is demanded only for "Imprimir";
    // "Modelo_1" also prints a budget that is not yet approved.
    if (command == "Imprimir" && !b.approved) {
      refuse("Não é possível imprimir um orçamento não aprovado.");
      return;
    }
    // A print the installation refused does not count as printed.
    if (!VoqMarn_Specific::PrintBudget(key, "", "")) return;
    store::set_printed(key);
    done();
  } else if (command == "Modelo_2") {
    if (none) return;
    if (!Print_Budget_Model_2) {
      unavailable();
      return;
    }
    Print_Budget_Model_2(key);
    store::set_printed(key);
    done();
  } else if (is_report_entry(command)) {
    Cls_Crystal crystal;
    Marn_Generic::BeginWork("Imprimindo o Relatório ...");
    std::string report = command;
    std::string formula = VoqMarn_Specific::budget_selection(key);
    // The installation can stop the print here. BeginWork has already run, so this way out needs
    // its own EndWork, just as the normal end does.
    if (!VoqMarn_Specific::InterceptBudgetPrint(key, report, formula)) {
      Marn_Generic::EndWork();
      return;
    }
    crystal.WindowTitle("Orçamento - PREVIEW");
    crystal.WindowState(2);
    crystal.Report_Filename(report);
    crystal.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
    crystal.SelectionFormula(formula);
    crystal.Mail_FileName("ORC_" + vb::Trim(b.number));
    crystal.ShowReport(false, false, false);
    Marn_Generic::EndWork();
    done();
  } else if (command == "Posicao") {
    if (none) return;
    if (const std::string refusal = budgets::position_change_refusal(key); !refusal.empty()) {
      refuse(refusal);
      return;
    }
    budgets::ask_new_position(key);
    done();
  } else if (command == "Empenho") {
    if (Empenho_Command(selected)) done();
  } else if (command == "CRM") {
    if (none) return;
    if (Novo_Evento_CRM)
      Novo_Evento_CRM(5, key);
    else
      unavailable();
    done();
  } else if (command == "CRM_LIVRE") {
    if (Novo_Evento_CRM_Livre)
      Novo_Evento_CRM_Livre(1);
    else
      unavailable();
    done();
  } else if (command == "Ambientes") {
    if (none) return;
    frmPedVenda_Ambientes rooms;
    rooms.Load();
    rooms.VoqLoad(key);
    rooms.ShowModal();
    if (rooms.loaded()) rooms.Unload();
    done();
  } else if (command == "Aprovacao_Orc") {
    if (Aprovar_Orcamento(key)) {
      inform("Orçamento aprovado com sucesso.");
      if (BudgetChanged) BudgetChanged(key);
    }
    done();
  } else if (command == "Confirmar_Envio") {
    if (!none) {
      if (!b.approved) {
        refuse("Não é possível confirmar um orçamento que não foi aprovado.");
        return;
      }
      if (!Confirmar_Aceite) {
        unavailable();
        return;
      }
      Confirmar_Aceite(key);
      // The icon follows what the store says after the call, not an assumption that the acceptance
      // went through.
      if (SetAcceptanceIcon) SetAcceptanceIcon(store::budget_accepted(key));
    }
    done();
  } else if (command == "Alterar_Cliente") {
    if (none) return;
    if (superseded) {
      refuse(kSupersededChange);
      return;
    }
    Cls_Search_Customer search;
    search.ShowSearch(false);
    // An empty key means no customer was picked in the search: the command ends without a change
    // and without a message.
    if (search.CustomerKey().empty()) return;
    // The budget object asks the release of its right, then writes.
    if (!Cls_Sell_Order_Budget().Alterar_Cliente(key, search.CustomerKey())) return;
    if (RefreshGrid) RefreshGrid();
    done();
  } else if (command == "Alterar_Filial") {
    if (none) return;
    if (superseded) {
      refuse(kSupersededChange);
      return;
    }
    auto dialog = std::make_unique<frmGeneric_Combo>();
    dialog->Load();
    for (const std::string& entry : store::other_branches(b.site))
      dialog->cboGeneric.AddItem(entry);
    if (dialog->cboGeneric.ListCount() > 0) dialog->cboGeneric.SetListIndex(0);
    dialog->ShowModal();
    // An empty branch list leaves nothing selected, so confirming it counts as not chosen. The
    // selection and its first three characters, which are the branch code, are read before Unload
    // discards the dialog.
    const bool chosen = dialog->Sucess() && dialog->cboGeneric.ListIndex() >= 0;
    const std::string branch = chosen ? vb::Left(dialog->cboGeneric.Text(), 3) : std::string();
    if (dialog->loaded()) dialog->Unload();
    if (!chosen) return;
    if (!Cls_Sell_Order_Budget().Alterar_Filial(key, branch)) return;
    if (RefreshGrid) RefreshGrid();
    done();
  } else if (command == "Alterar_Data_Solicitacao") {
    if (none) return;
    if (Alterar_Data_Solicitacao(key)) inform("Data alterada com sucesso.");
    done();
  } else if (command == "Sair") {
    // The permissions are not re-applied here, since the screen is being closed.
    if (Close) Close();
  } else if (command == "RUVO_Enviar_Email_Modelo_1_e_2") {
    call(Enviar_Email_Modelos);
  } else if (command == "RUVO_API") {
    call(Abrir_RUVO_API);
  } else if (command == "QVR_Proposta_Tecnica_Completa") {
    call([](const std::string& k) { VoqMarn_Specific::SendBudgetPDF(k); });
  } else if (command == "Central_Info_Orcamento") {
    Cls_Interop interop;
    std::string message_id, error;
    // An error box appears only when the call fails and also returns a text; the permissions are
    // refreshed whatever the outcome.
    if (!interop.Send_Message(Cls_Interop::kModuloConector, "ORC_CENTRAL_INFO", message_id, "", key,
                              error, "", true) &&
        !vb::Trim(error).empty())
      refuse("Ocorreu um erro durante a chamada:\r\n\r\n" + error);
    done();
  }
}

// Returns true only when a new date was written, which is what the caller's success message relies
// on. An unknown budget, a cancelled dialog, an empty date or a "No" all return false with nothing
// stored. The dialog starts on the stored day, or on today when there is none.
bool BudgetFlow::Alterar_Data_Solicitacao(const std::string& budget_key) {
  const store::RequestDate stored = store::request_date(budget_key);
  if (!stored.found) return false;
  auto dialog = std::make_unique<frmGeneric_DateTime>();
  dialog->Load();
  dialog->SetCaption("Alterar Data de Solicitação");
  dialog->dtpData.SetValue(stored.date ? stored.date->date_part() : vb::Date());
  // Only the day is being asked, so the time box shows midnight of the date type's day zero and is
  // disabled.
  dialog->dtpHora.SetValue(vb::DateTime::from_parts(1899, 12, 30, 0, 0, 0));
  dialog->dtpHora.SetEnabled(false);
  dialog->panMessage.SetCaption("Informe a nova data.");
  dialog->ShowModal();
  const bool confirmed = dialog->Sucess();
  const std::optional<vb::DateTime> day = dialog->dtpData.Value();
  if (dialog->loaded()) dialog->Unload();
  if (!confirmed || !day) return false;
  if (vb::MsgBox("Confirma alteração?", vb::vbYesNo | vb::vbQuestion, core::kAppTitle) != vb::vbYes)
    return false;
  vb::BusyPointer busy;
  store::set_request_date(budget_key, *day);
  return true;
}

// Returns true only after the deletion is committed. The refusal text is declared outside the
// transaction's block so that it outlives it: with a refusal, the scope ends without commit, which
// undoes the transaction, and only then is the message box opened.
bool BudgetFlow::Excluir_Orcamento(const std::string& budget_key) {
  std::string refusal;
  {
    // The guards are checked again under the budget's lock; a refusal is shown after the
    // rollback, never while the transaction is open.
    Marn_Generic::TransactionScope tx("frmFluxoVendas_New.Excluir_Orcamento()");
    refusal = store::deletion_refusal(budget_key);
    if (refusal.empty()) {
      store::delete_budget(budget_key);
      tx.commit();
    }
  }
  if (!refusal.empty()) {
    vb::MsgBox(refusal, vb::vbExclamation, core::kAppTitle);
    return false;
  }
  return true;
}

}  // namespace sales
