/*
 * Shows a budget's customer and records the approval with the user's remarks. VoqLoad fills the
 * panels and has to run before the dialog is shown, because saving uses the budget key it keeps
 * and reads the customer's state and taxpayer status back from the panels. The dialog only hides
 * itself on closing, so the caller can still ask Success afterwards.
 */
#include "sales/screens/budgets/frmAprovacao_Orcamento.h"

#include <exception>
#include <memory>

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "registers/screens/customer/frmCustomer.h"
#include "sales/budgets/budget_rights.h"
#include "sales/budgets/budget_store.h"

namespace sales {

frmAprovacao_Orcamento::frmAprovacao_Orcamento() : ui::Form("frmAprovacao_Orcamento") {
  SetCaption("Aprovação de Orçamento");
  txtObservacoes.SetMultiLine(true);
  ui::Placement(*this).wide(fraCliente).wide(fraObservacoes).buttons({cmdSalvar, cmdSair});
  ui::Placement(fraCliente)
      .row()
      .field(lblCodigo, panCodigo)
      .field(lblCliente, panCliente)
      .done()
      .row()
      .field(lblUF, panUF)
      .field(lblContribuinte, panContribuinte)
      .done()
      .buttons({cmdDetalhes});
  ui::Placement(fraObservacoes).wide(txtObservacoes);
  // Stays disabled until VoqLoad finds a customer to show.
  cmdDetalhes.SetEnabled(false);
  cmdDetalhes.Click = [this] { cmdDetalhes_Click(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdSair.Click = [this] { cmdSair_Click(); };
}

void frmAprovacao_Orcamento::Form_Load() { Voq_Proc::CenterForm(*this); }

void frmAprovacao_Orcamento::VoqLoad(const std::string& sSebu_Pkey) {
  budget_ = sSebu_Pkey;
  const budgets::BudgetCustomer c = budgets::budget_customer(sSebu_Pkey);
  if (!c.found) return;
  customer_ = c.key;
  cmdDetalhes.SetEnabled(true);
  panCodigo.SetCaption(c.code);
  panCliente.SetCaption(c.alias);
  panUF.SetCaption(c.state);
  // The panel states whether the customer is a taxpayer, the reverse of the stored flag: a final
  // consumer shows "NÃO".
  panContribuinte.SetCaption(c.final_consumer ? "NÃO" : "SIM");
}

void frmAprovacao_Orcamento::cmdDetalhes_Click() {
  if (customer_.empty()) {
    ui::MsgBox("Nenhum cliente selecionado!", ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  auto card = std::make_unique<registers::frmCustomer>();
  card->VoqLoad(customer_);
  // Disabled after the card is loaded, so the customer can be looked at from here but not edited,
  // added or deleted.
  card->cmdEditar.SetEnabled(false);
  card->cmdNovo.SetEnabled(false);
  card->cmdExcluir.SetEnabled(false);
  card->ShowModal();
}

void frmAprovacao_Orcamento::cmdSair_Click() {
  success_ = false;
  Hide();
}

void frmAprovacao_Orcamento::cmdSalvar_Click() {
  const budgets::BudgetState b = budgets::budget_state(budget_);
  // Without the release the dialog stays open with the remarks kept, and the user may try again.
  if (!budgets::released("Aprovação de orçamento exige usuário autorizado.",
                         "PODE APROVAR ORCAMENTO", "", b.number)) {
    ui::MsgBox("Aprovação não autorizada.", ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  try {
    // Declared inside the try, so it is destroyed before the catch block shows its message.
    ui::BusyPointer busy;
    // Turns the caption back into the final consumer flag: "NÃO" gives true, any other text false.
    // Changing the panel's wording in VoqLoad means changing this comparison too.
    budgets::approve(budget_, vb::Trim(txtObservacoes.Text()), panContribuinte.Caption() == "NÃO",
                     panUF.Caption());
  } catch (const std::exception& e) {
    // Neither write stays: the approval's transaction was rolled back whole.
    ui::MsgBox("O orçamento não foi aprovado.\r\n\r\n" + std::string(e.what()),
               ui::vbOKOnly | ui::vbCritical, core::kAppTitle);
    return;
  }
  // Reached only when approve returned without an exception, so success is never reported for an
  // approval rolled back.
  success_ = true;
  Hide();
}

}  // namespace sales
