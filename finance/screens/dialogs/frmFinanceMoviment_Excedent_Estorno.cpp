/*
 * Lets the user choose a posting code for an excess amount and answers through its controls and a
 * success flag. Estorno_GeraBanco loads the form and fills both code lists; after that, toggling
 * the bank checkbox refills them and picking an option rewrites the help text. Confirming and
 * cancelling only hide the form, so the caller can still read the selection once ShowModal
 * returns, and it does the unloading.
 */
#include "finance/screens/dialogs/frmFinanceMoviment_Excedent_Estorno.h"

#include "core/screens/dialogs/frmGeneric_Common.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "finance/dialogs/movement_dialog_store.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"

frmFinanceMoviment_Excedent_Estorno::frmFinanceMoviment_Excedent_Estorno()
    : ui::Form("frmFinanceMoviment_Excedent_Estorno") {
  SetCaption("Estorno Maior do que o Valor Quitado");
  lblHelp.SetCaption(std::string(10, ' ') + "<< SELECIONE UMA DAS OPÇÃOS ABAIXO >>");
  ui::Placement form(*this);
  form.wide(lblExplicacao)
      .wide(fraDiferenca)
      .field(chkBank)
      .wide(Label1)
      .wide(fraOpcoes)
      .wide(lblHelp)
      .buttons({cmdOk, cmdCancelar});
  ui::Placement(fraDiferenca).field(panDiferenca);
  ui::Placement options(fraOpcoes);
  options.field(optJuros)
      .field("Código de Juros:", cboJuros)
      .field(optOutro)
      .field("Movimento:", cboMofi);
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
  chkBank.Click = [this] { chkBank_Click(); };
  optJuros.Click = [this] {
    help(
        "será lançado como AUMENTO POR JUROS no título movimentado. É útil por exemplo quando há "
        "um desconto de duplicata não liquidado posteriormente pelo sacado, causando retorno do "
        "título acrescido de juros bancário.");
  };
  optOutro.Click = [this] {
    help(
        "será lançado conforme o movimento selecionado abaixo. Vale ressaltar que abaixo "
        "aparecem somente os movimentos que causam acréscimo no valor líquido do título.");
  };
}

// Call before ShowModal. The checkbox must have its value before fill_lists runs, because that
// value decides which codes are asked for.
void frmFinanceMoviment_Excedent_Estorno::Estorno_GeraBanco(bool bank) {
  Load();
  Voq_Proc::CenterForm(*this);
  chkBank.SetValue(bank ? 1 : 0);
  chkBank.SetEnabled(bank);
  fill_lists();
}

// A refill puts both lists back on their first entry, so a code picked before the toggle is not
// kept.
void frmFinanceMoviment_Excedent_Estorno::chkBank_Click() { fill_lists(); }

void frmFinanceMoviment_Excedent_Estorno::fill_lists() {
  using finance::dialogs::CodeList;
  // When checked, the bank movement already carries the difference, so only codes without a bank
  // movement are wanted; another kind would debit it twice.
  const bool without_bank = chkBank.Value() == 1;
  cboJuros.Clear();
  for (const std::string& e :
       finance::dialogs::code_entries(CodeList::InterestNoSettlement, without_bank))
    cboJuros.AddItem(e);
  // Enabled is decided before the placeholder goes in: with no codes the count is 0 here, but 1
  // after the next line. cmdOk_Click relies on this state to tell a real code from the
  // placeholder.
  optJuros.SetEnabled(cboJuros.ListCount() > 0);
  if (cboJuros.ListCount() == 0) cboJuros.AddItem("<< NENHUM MOVIMENTO DE JUROS ENCONTRADO >>");
  cboJuros.SetListIndex(0);
  cboMofi.Clear();
  for (const std::string& e : finance::dialogs::code_entries(CodeList::NoSettlement, without_bank))
    cboMofi.AddItem(e);
  // Here the list itself is disabled, while for interest it is the option button; cmdOk_Click
  // tests each one accordingly.
  cboMofi.SetEnabled(cboMofi.ListCount() > 0);
  if (cboMofi.ListCount() == 0) cboMofi.AddItem("<< NENHUM MOVIMENTO PERMITIDO ENCONTRADO >>");
  cboMofi.SetListIndex(0);
}

void frmFinanceMoviment_Excedent_Estorno::help(const char* explanation) {
  // Quotes the amount from panDiferenca, so the caller has to set that caption before showing the
  // dialog.
  lblHelp.SetCaption("O valor de " + panDiferenca.Caption() + " " + explanation);
}

void frmFinanceMoviment_Excedent_Estorno::cmdOk_Click() {
  if (!optJuros.Value() && !optOutro.Value()) {
    ui::MsgBox("Especifique o destino da diferença primeiro.", ui::vbExclamation, core::kAppTitle);
    return;
  }
  // The placeholder of an empty list names no code: nothing could be posted with it.
  if ((optOutro.Value() && !cboMofi.Enabled()) || (optJuros.Value() && !optJuros.Enabled())) {
    ui::MsgBox("Não há movimento financeiro permitido para lançar a diferença.", ui::vbExclamation,
               core::kAppTitle);
    return;
  }
  sucess_ = true;
  Hide();
}

void frmFinanceMoviment_Excedent_Estorno::cmdCancelar_Click() {
  sucess_ = false;
  Hide();
}

// The close box takes the cancel path, so the caller reads Sucess as false.
void frmFinanceMoviment_Excedent_Estorno::Form_QueryUnload(int& Cancel, int UnloadMode) {
  if (generic_dialogs::close_box_is_close_button(Cancel, UnloadMode)) cmdCancelar_Click();
}
