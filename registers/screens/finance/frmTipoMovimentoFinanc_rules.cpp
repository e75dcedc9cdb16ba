// The switch rules of the financial codes register: they keep the six pre-configured special
// movements exclusive with their fixed operations, tie settlement and reversal to the operation
// on the net value and interest to an added net value. A rule runs when its box's value
// changes, and a box it changes runs its own rule at once, before it goes on.
#include "core/session/app_title.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "registers/screens/finance/frmTipoMovimentoFinanc.h"

namespace registers {

namespace {

// Positions in the four operation lists. The rules select and compare by position, so the lists
// must be filled in the order subtract, neutral, add.
constexpr int kSubtraiIndex = 0;
constexpr int kNeutroIndex = 1;
constexpr int kSomaIndex = 2;

constexpr const char* kCashFlowReversalDesc =
    "ESTORNO DE AJUSTE NO FLUXO DE CAIXA - JUROS/MULTA EM TÍTULO AVULSO";

}  // namespace

void frmTipoMovimentoFinanc::chkEmissao_Click() { special_switch_changed(chkEmissao); }
void frmTipoMovimentoFinanc::chkRenegociacao_Click() { special_switch_changed(chkRenegociacao); }
void frmTipoMovimentoFinanc::chkDevolucaoCheque_Click() {
  special_switch_changed(chkDevolucaoCheque);
}
void frmTipoMovimentoFinanc::chkLiberacaoComissao_Click() {
  special_switch_changed(chkLiberacaoComissao);
}
void frmTipoMovimentoFinanc::chkCredito_Click() { special_switch_changed(chkCredito); }
void frmTipoMovimentoFinanc::chkEstornoFluxoCaixa_Click() {
  special_switch_changed(chkEstornoFluxoCaixa);
}

// Shared entry of the six special boxes. While rules_muted_ is set nothing runs, so filling the
// controls does not rewrite what is being shown.
void frmTipoMovimentoFinanc::special_switch_changed(ui::CheckBox& box) {
  if (rules_muted_) return;
  if (box.Value() == ui::vbChecked) {
    special_switch_ticked(box);
  } else {
    special_switch_unticked(box);
  }
}

// Values change first and enabled states last, because a value change can run another rule that
// enables what this one has to disable. Ticking chkEmissao ends with nominal 2, net 2, additions 1
// and discounts 1, all four lists locked.
void frmTipoMovimentoFinanc::special_switch_ticked(ui::CheckBox& box) {
  box.SetEnabled(true);
  if (&box == &chkEstornoFluxoCaixa) txtDesc.SetText(kCashFlowReversalDesc);
  for (ui::CheckBox* other : special_switches()) {
    if (other != &box) other->SetValue(ui::vbUnchecked);
  }
  // A second pass is needed: unticking the box that was on runs special_switch_unticked, which
  // enables all the special switches again.
  for (ui::CheckBox* other : special_switches()) {
    if (other != &box) other->SetEnabled(false);
  }

  // Read before chkEstorno is cleared below: credit ticked over a reversal gets net 1 (neutral)
  // instead of 2 (add).
  const bool reversal_was_ticked = chkEstorno.Value() == ui::vbChecked;
  cboAcrescimo.SetListIndex(kNeutroIndex);
  cboDesconto.SetListIndex(kNeutroIndex);
  int nominal = kNeutroIndex;
  int net = kNeutroIndex;
  if (&box == &chkEmissao) {
    nominal = kSomaIndex;
    net = kSomaIndex;
  } else if (&box == &chkRenegociacao) {
    net = kSubtraiIndex;
  } else if (&box == &chkDevolucaoCheque) {
    net = kSomaIndex;
  } else if (&box == &chkCredito) {
    net = reversal_was_ticked ? kNeutroIndex : kSomaIndex;
  }
  cboValorNominal.SetListIndex(nominal);
  cboValorLiquido.SetListIndex(net);

  chkCodQuitacao.SetValue(ui::vbUnchecked);
  chkGerarBanco.SetValue(ui::vbUnchecked);
  // When this turns chkEstorno on, its rule ticks the settlement box too and, seeing
  // chkEstornoFluxoCaixa ticked, accepts the neutral net value without a warning. chkCodQuitacao
  // therefore has to be cleared before this line.
  chkEstorno.SetValue(&box == &chkEstornoFluxoCaixa ? ui::vbChecked : ui::vbUnchecked);

  if (&box == &chkLiberacaoComissao) {
    // The tick comes before the choice of kind, since chkGeraComissao_Click empties the selection.
    chkGeraComissao.SetValue(ui::vbChecked);
    cboComissao.SetListIndex(0);  // CRÉDITO
  } else {
    chkGeraComissao.SetValue(ui::vbUnchecked);
  }

  for (ui::ComboBox* list : operation_lists()) list->SetEnabled(false);
  chkCodQuitacao.SetEnabled(false);
  chkGerarBanco.SetEnabled(false);
  chkGeraComissao.SetEnabled(false);
  // Credit leaves the reversal box open, so the user can still turn the net value neutral through
  // chkEstorno_Click.
  if (&box != &chkCredito) chkEstorno.SetEnabled(false);

  chkPrintDupl.SetValue(ui::vbUnchecked);
  chkPrintDupl.SetEnabled(false);
  chkJuros.SetValue(ui::vbUnchecked);
  chkJuros.SetEnabled(false);
}

// Unticking enables what ticking disabled; the operations and the settlement and reversal
// switches keep their values.
void frmTipoMovimentoFinanc::special_switch_unticked(ui::CheckBox& box) {
  box.SetEnabled(true);
  for (ui::CheckBox* other : special_switches()) other->SetEnabled(true);
  for (ui::ComboBox* list : operation_lists()) list->SetEnabled(true);
  chkCodQuitacao.SetEnabled(true);
  chkGerarBanco.SetEnabled(true);
  chkGeraComissao.SetEnabled(true);
  if (&box != &chkCredito) chkEstorno.SetEnabled(true);
  // The commission rule runs only if the box was ticked, so the two cases below put the kind list
  // in its state themselves.
  chkGeraComissao.SetValue(ui::vbUnchecked);
  if (&box == &chkCredito || &box == &chkLiberacaoComissao) {
    cboComissao.SetListIndex(-1);
    cboComissao.SetEnabled(false);
  }
  chkPrintDupl.SetEnabled(true);
  chkJuros.SetEnabled(true);
  if (&box == &chkEstornoFluxoCaixa) txtDesc.SetText("");
}

void frmTipoMovimentoFinanc::chkEstorno_Click() {
  if (rules_muted_) return;
  const bool credit = chkCredito.Value() == ui::vbChecked;
  if (chkEstorno.Value() == ui::vbChecked) {
    if (credit) {
      // A reversal under credit leaves the settlement box alone, and unticking it later does not
      // bring the add operation back.
      cboValorLiquido.SetListIndex(kNeutroIndex);
      return;
    }
    // chkEstorno already reads as ticked here, so chkCodQuitacao_Click returns without asking
    // about the net value.
    chkCodQuitacao.SetValue(ui::vbChecked);
    chkCodQuitacao.SetEnabled(false);
    if (chkEstornoFluxoCaixa.Value() == ui::vbChecked ||
        cboValorLiquido.ListIndex() == kSomaIndex) {
      return;
    }
    ui::MsgBox(
        "ATENÇÃO! Você indicou que o movimento é de estorno de quitação, mas a operação no Valor "
        "Líquido é diferente de SOMA.",
        ui::vbExclamation + ui::vbOKOnly, core::kAppTitle);
    chkCodQuitacao.SetValue(ui::vbUnchecked);
    chkCodQuitacao.SetEnabled(true);
    // This runs the same rule again through its untick branch, which also leaves chkCodQuitacao
    // unticked and enabled.
    chkEstorno.SetValue(ui::vbUnchecked);
  } else if (!credit) {
    chkCodQuitacao.SetValue(ui::vbUnchecked);
    chkCodQuitacao.SetEnabled(true);
  }
}

// For a tick that is not part of a reversal, net 0 passes silently, while 1 or 2 brings the
// question and No takes the tick back.
void frmTipoMovimentoFinanc::chkCodQuitacao_Click() {
  if (rules_muted_ || bLoading) return;
  if (chkCodQuitacao.Value() != ui::vbChecked || chkEstorno.Value() == ui::vbChecked ||
      cboValorLiquido.ListIndex() == kSubtraiIndex) {
    return;
  }
  const int answer = ui::MsgBox(
      "ATENÇÃO! Você indicou que o movimento é de quitação, mas a operação no Valor Líquido é "
      "diferente de SUBTRAI. Confirma essa posição?",
      ui::vbYesNo + ui::vbQuestion, core::kAppTitle);
  if (answer == ui::vbNo) chkCodQuitacao.SetValue(ui::vbUnchecked);
}

// Interest is refused, not asked about: with net 0 or 1 the tick is undone after the message.
void frmTipoMovimentoFinanc::chkJuros_Click() {
  if (rules_muted_ || bLoading) return;
  if (chkJuros.Value() != ui::vbChecked || cboValorLiquido.ListIndex() == kSomaIndex) return;
  ui::MsgBox(
      "ATENÇÃO! Você indicou que o movimento é de juros, mas a operação no Valor Líquido é "
      "diferente de Soma.",
      ui::vbExclamation, core::kAppTitle);
  chkJuros.SetValue(ui::vbUnchecked);
}

// The kind is emptied on ticking as well as on unticking, so a caller that needs one must select
// it afterwards.
void frmTipoMovimentoFinanc::chkGeraComissao_Click() {
  if (rules_muted_) return;
  cboComissao.SetEnabled(chkGeraComissao.Value() == ui::vbChecked);
  cboComissao.SetListIndex(-1);
}

}  // namespace registers
