// The rule set that keeps the switches consistent, and the handlers that act beside it.
#include <fmt/format.h>

#include "core/screens/forms/voq_proc_forms.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "registers/screens/movement_type/frmTipoMovimento.h"
#include "registers/screens/movement_type/frmTipoMovimento_controls.h"

namespace registers {

using namespace tipo_movimento;

// --- Withholding and ECF --------------------------------------------------------------------

void frmTipoMovimento::withholding_click(ui::CheckBox& box, ui::NumericEdit& rate,
                                         ui::NumericEdit& limit, ui::ComboBox& history) {
  // The handlers test bRefreshing because Ajustar_Campos changes controls itself. A click raised
  // by such a change must not be treated as the user's own.
  if (bRefreshing) return;
  const bool on = box.Value() != 0;
  // Switching off wipes rate, limit and history, so no leftover values sit behind a disabled
  // group. Switching on only unlocks the three controls and leaves their contents alone.
  if (!on) {
    rate.SetValue(0);
    limit.SetValue(0);
    history.SetListIndex(-1);
  }
  rate.SetEnabled(on);
  limit.SetEnabled(on);
  history.SetEnabled(on);
}

// The full rule pass has to come first, because it enables chkMovEstoque in its opening step and
// would undo the lock set here.
void frmTipoMovimento::chkECF_Click() {
  if (!bRefreshing) Ajustar_Campos();
  // The flag is put back to its earlier value instead of false, so a click that arrives in the
  // middle of a rule pass leaves that pass still marked as refreshing.
  const bool was = bRefreshing;
  bRefreshing = true;
  if (ticked(chkECF))
    clear_disable(chkMovEstoque);
  else
    chkMovEstoque.SetEnabled(true);
  bRefreshing = was;
}

// --- The rule set ---------------------------------------------------------------------------

void frmTipoMovimento::Ajustar_Campos() {
  // Raised for the whole pass and set to false at the end, not restored, so this method must not
  // be called from inside another pass.
  bRefreshing = true;
  // The pass starts by unlocking these controls. The rules that follow then lock what the current
  // switches rule out, which is why the order of the steps matters.
  enable_all({optEntrada, optSaida, chkMovEstoque, chkGeraNota, optISSQN_Fonte_Memo_1,
              optISSQN_Fonte_Memo_2, chkFonte_PIS_Servico, chkFonte_COFINS_Servico,
              chkFonte_CSLL_Servico});
  if (ticked(chkGeraNota))
    invoice_rules();
  else
    no_invoice_rules();
  // no_invoice_rules only moves this list back to its first entry. Whether it can be used is
  // decided here, for both branches.
  cboIBSCBS_cClassTrib.SetEnabled(ticked(chkGeraNota));
  // Direction rules run after the invoice rules and have the last word on the switches both touch.
  // With neither option chosen, both sets are skipped.
  if (optSaida.Value())
    exit_rules();
  else if (optEntrada.Value())
    entry_rules();
  quarantine_rules();
  // Tested this late because the invoice rules may just have cleared the tick: it survives only on
  // an exit with an invoice and calculated ICMS. While it stands, the operation is fixed at the
  // second entry.
  if (ticked(chkConsumidorFinal)) {
    cboOperacao.SetListIndex(1);
    cboOperacao.SetEnabled(false);
  } else {
    cboOperacao.SetEnabled(true);
  }
  bRefreshing = false;
}

void frmTipoMovimento::invoice_rules() {
  const bool is_exit = optSaida.Value();
  FraNF.SetEnabled(true);
  // The background colour changes together with the enabled state, so the user can see which CFOP
  // boxes take input.
  for (ui::TextBox* t : {&txtCFOP_Code, &txtCFOP_Desc, &txtCFOP_Secundario}) {
    t->SetEnabled(true);
    t->SetBackColor(kEnabledBack);
  }
  // The IPI lists are unlocked here first and locked again below when an exit calculates IPI.
  // Swapping the steps would leave them open.
  enable_all({chkBalcao, chkOrcPV, chkOrcPV_Padrao, chkPV, chkPV_Padrao, chkInclusao_Manual,
              chkCalcIPI, cboCST_IPI, cboCod_Enqu_IPI, chkDesconto_ZFM_ICMS,
              chkDesconto_ZFM_PIS_COFINS});
  if (ticked(chkCalcIPI)) {
    insert_from_item(cboCST_IPI);
    // On an exit with IPI the code is not a choice: both lists are set to their first entry and
    // locked. An entry leaves them open.
    if (is_exit) {
      cboCST_IPI.SetListIndex(0);
      cboCST_IPI.SetEnabled(false);
      cboCod_Enqu_IPI.SetListIndex(0);
      cboCod_Enqu_IPI.SetEnabled(false);
    }
    chkFreteBaseIPI.SetEnabled(true);
  } else {
    remove_from_item(cboCST_IPI);
    clear_disable(chkFreteBaseIPI);
  }
  enable_all({chkGeraDuplicata, chkCalcICMS, cboCST_ICMS});
  if (ticked(chkCalcICMS)) {
    insert_from_item(cboCST_ICMS);
    if (is_exit) {
      cboCST_ICMS.SetListIndex(0);
      cboCST_ICMS.SetEnabled(false);
    }
    // Unlike cboCST_ICMS, this list is fixed at its first entry for both directions as long as
    // ICMS is calculated, and opens when it is not.
    insert_from_item(cboCSOSN);
    cboCSOSN.SetListIndex(0);
    cboCSOSN.SetEnabled(false);
    enable_all({chkFreteBaseICMS, chkDescontarICMS});
    if (is_exit)
      chkConsumidorFinal.SetEnabled(true);
    else
      clear_disable(chkConsumidorFinal);
    // This switch needs both taxes. With ICMS ticked and IPI unticked it is cleared here; with
    // ICMS unticked the other branch clears it whatever IPI says.
    if (ticked(chkCalcIPI))
      chkIPIBaseICMS.SetEnabled(true);
    else
      clear_disable(chkIPIBaseICMS);
    chkSubst_Tributaria.SetEnabled(true);
  } else {
    remove_from_item(cboCST_ICMS);
    remove_from_item(cboCSOSN);
    cboCSOSN.SetEnabled(true);
    clear_disable_all({chkFreteBaseICMS, chkIPIBaseICMS, chkDescontarICMS, chkConsumidorFinal});
    chkSubst_Tributaria.SetEnabled(false);
  }
  chkCalcISS.SetEnabled(true);
  if (ticked(chkCalcISS))
    chkIssTotal.SetEnabled(true);
  else
    clear_disable(chkIssTotal);
  enable_all({cboHistorico, optHifs_Sempre, optHifs_Consumidor_Final});
  clear_disable_all({chkMoty_OP, chkMoty_Inventario});
  enable_all({optVivi_Memo_Off, optVivi_Memo_1, optVivi_Memo_2, optVivi_Memo_Interno});
  // PIS and COFINS follow one pattern: an unticked box leaves its list open, a ticked one on an
  // exit fixes the list at the first entry. The box is enabled in either case, so the user can
  // change it back.
  auto pis_cofins = [&](ui::CheckBox& box, ui::ComboBox& list) {
    box.SetEnabled(true);
    list.SetEnabled(true);
    if (ticked(box)) {
      insert_from_item(list);
      if (is_exit) {
        list.SetListIndex(0);
        list.SetEnabled(false);
      }
    } else {
      remove_from_item(list);
    }
  };
  pis_cofins(chkCalcPIS, cboCST_Pis);
  pis_cofins(chkCalcCOFINS, cboCST_Cofins);
  chkECF.SetEnabled(true);
  clear_disable(chkMoty_Almx);
  // Depends on stock movement in both invoice branches, so a movement that leaves stock alone
  // cannot keep this tick.
  if (ticked(chkMovEstoque))
    chkMoty_Remessa_Retorno.SetEnabled(true);
  else
    clear_disable(chkMoty_Remessa_Retorno);
  enable_all({chkLei_Transparencia, txtFormula_Custo, cbo_motDesICMS});
  // "9 - Outros." only stands in for no choice: a stored or chosen motive stays as it is.
  if (cbo_motDesICMS.ListIndex() < 0) cbo_motDesICMS.SetListIndex(kOutros);
  enable_all({chkCalcCBS, chkCalcIBS, cboIBSCBS_CST});
}

// Mirror of invoice_rules: what only makes sense on an invoice is emptied or reset before it is
// locked, so hidden choices do not linger.
void frmTipoMovimento::no_invoice_rules() {
  for (ui::TextBox* t : {&txtCFOP_Code, &txtCFOP_Desc, &txtCFOP_Secundario}) {
    t->SetText("");
    t->SetEnabled(false);
    t->SetBackColor(kDisabledBack);
  }
  clear_disable_all({chkBalcao, chkOrcPV, chkOrcPV_Padrao, chkPV, chkPV_Padrao, chkInclusao_Manual,
                     chkCalcICMS, chkFreteBaseICMS, chkIPIBaseICMS, chkConsumidorFinal});
  cboOperacao.SetListIndex(0);
  cboOperacao.SetEnabled(false);
  clear_disable_all({chkFreteBaseIPI, chkCalcISS, chkIssTotal, chkCalcIPI, chkGeraDuplicata});
  // Index 0 exists only once the list has been filled, hence the count test here and on the two
  // lists at the end.
  if (cboHistorico.ListCount() > 0) cboHistorico.SetListIndex(0);
  cboHistorico.SetEnabled(false);
  // The group falls back to this option before all of it is locked, so exactly one known choice
  // remains.
  optHifs_Sempre.SetValue(true);
  optHifs_Sempre.SetEnabled(false);
  optHifs_Consumidor_Final.SetEnabled(false);
  chkMoty_OP.SetEnabled(true);
  optVivi_Memo_Off.SetValue(true);
  for (ui::OptionButton* o :
       {&optVivi_Memo_Off, &optVivi_Memo_1, &optVivi_Memo_2, &optVivi_Memo_Interno})
    o->SetEnabled(false);
  for (auto [box, list] :
       {std::pair{&chkCalcPIS, &cboCST_Pis}, std::pair{&chkCalcCOFINS, &cboCST_Cofins}}) {
    clear_disable(*box);
    // No entry is selected, unlike the lists that return to their first one.
    list->SetListIndex(-1);
    list->SetEnabled(false);
  }
  clear_disable(chkECF);
  // These three apply to stock movements without an invoice. Chaining them to chkMovEstoque clears
  // them once stock is no longer moved.
  if (ticked(chkMovEstoque)) {
    enable_all({chkMoty_Almx, chkMoty_Inventario, chkMoty_Remessa_Retorno});
  } else {
    clear_disable_all({chkMoty_Almx, chkMoty_Inventario, chkMoty_Remessa_Retorno});
  }
  chkDesconto_ZFM_ICMS.SetEnabled(false);
  chkDesconto_ZFM_PIS_COFINS.SetEnabled(false);
  clear_disable(chkLei_Transparencia);
  txtFormula_Custo.SetText("");
  txtFormula_Custo.SetEnabled(false);
  // Locked without touching the selection, so a chosen motive is still there if the invoice is
  // switched on again.
  cbo_motDesICMS.SetEnabled(false);
  clear_disable_all({chkCalcCBS, chkCalcIBS});
  if (cboIBSCBS_CST.ListCount() > 0) cboIBSCBS_CST.SetListIndex(0);
  cboIBSCBS_CST.SetEnabled(false);
  if (cboIBSCBS_cClassTrib.ListCount() > 0) cboIBSCBS_cClassTrib.SetListIndex(0);
}

void frmTipoMovimento::exit_rules() {
  clear_disable(chkQuarentena_Ignorar);
  chkEstoque_Negativo.SetEnabled(true);
  // Clears every way of dealing with missing stock. Used when negative stock is not ticked, or
  // when the movement lacks an invoice or a stock movement.
  auto shortage = [this] {
    clear_disable_all({chkForcar_Negativo, chkOrdemProducao, chkForcar_OP, chkRequisicaoCompra,
                       chkForcar_Requisicao});
  };
  if (ticked(chkGeraNota) && ticked(chkMovEstoque)) {
    if (ticked(chkEstoque_Negativo)) {
      chkForcar_Negativo.SetEnabled(true);
      // The three forcing switches exclude each other, and the order of the tests decides the
      // winner: negative stock, then requisition, then production order. With chkForcar_Negativo
      // and chkForcar_OP both ticked, this step clears the production order, so the later test
      // finds nothing to force.
      if (ticked(chkForcar_Negativo))
        clear_disable_all(
            {chkOrdemProducao, chkForcar_OP, chkRequisicaoCompra, chkForcar_Requisicao});
      chkRequisicaoCompra.SetEnabled(true);
      if (ticked(chkRequisicaoCompra)) {
        chkForcar_Requisicao.SetEnabled(true);
        if (ticked(chkForcar_Requisicao))
          clear_disable_all({chkOrdemProducao, chkForcar_OP, chkForcar_Negativo});
      } else {
        clear_disable(chkForcar_Requisicao);
      }
      chkOrdemProducao.SetEnabled(true);
      if (ticked(chkOrdemProducao)) {
        chkForcar_OP.SetEnabled(true);
        if (ticked(chkForcar_OP))
          clear_disable_all({chkRequisicaoCompra, chkForcar_Requisicao, chkForcar_Negativo});
      } else {
        clear_disable(chkForcar_OP);
      }
    } else {
      shortage();
    }
  } else {
    shortage();
  }
  clear_disable_all({chkEntradaNotas, chkPedidoCompra, chkMoty_Exigir_Lote, chkMoty_Exigir_Pedido,
                     chkAuto_Update_Custo, chkForcar_Custo_Medio_Entrada, chkForcar_Custo_Zero,
                     chkShow_Upd_Custo});
  enable_all({chkConferencia, chkVivi_Saldo_Fisico, chkVale});
  clear_disable_all({chkCompra, chkDevolucaoVenda});
  // The two tests name the values 1 and 0, so a check box in any other state gets neither
  // treatment.
  if (chkGeraNota.Value() == 1) {
    enable_all({fraTax, chkVenda, chkDevolucaoCompra});
    // Sale wins over purchase return. If both are ticked, this line clears the return and the next
    // test no longer holds.
    if (ticked(chkVenda)) clear_disable(chkDevolucaoCompra);
    if (ticked(chkDevolucaoCompra)) clear_disable(chkVenda);
  } else if (chkGeraNota.Value() == 0) {
    fraTax.SetEnabled(false);
    clear_disable_all({chkVenda, chkDevolucaoCompra});
  }
  enable_all({chkMoty_Solbp_Memo, chkMoty_Solbp_Memo_Interno});
}

void frmTipoMovimento::entry_rules() {
  // Shortage handling, checking and sale switches belong to exits, so turning a movement into an
  // entry drops them.
  clear_disable_all({chkEstoque_Negativo, chkForcar_Negativo, chkRequisicaoCompra,
                     chkForcar_Requisicao, chkOrdemProducao, chkForcar_OP, chkConferencia,
                     chkVivi_Saldo_Fisico, chkVale, chkVenda, chkDevolucaoCompra});
  if (chkGeraNota.Value() == 1) {
    enable_all({chkQuarentena_Ignorar, chkCompra, chkDevolucaoVenda});
    // Same pattern as for exits: with both ticked, the purchase stays and the sales return is
    // cleared.
    if (ticked(chkCompra)) clear_disable(chkDevolucaoVenda);
    if (ticked(chkDevolucaoVenda)) clear_disable(chkCompra);
    enable_all({chkEntradaNotas, chkPedidoCompra, chkMoty_Exigir_Lote, chkMoty_Exigir_Pedido,
                chkAuto_Update_Custo, chkForcar_Custo_Medio_Entrada, chkForcar_Custo_Zero});
    // One cost rule applies at a time, in this order: average cost, zero cost, automatic update.
    // With average and zero both ticked, average stays and zero is cleared. chkShow_Upd_Custo is
    // open only when none of the three is ticked.
    if (ticked(chkForcar_Custo_Medio_Entrada)) {
      clear_disable_all({chkShow_Upd_Custo, chkForcar_Custo_Zero});
    } else if (ticked(chkForcar_Custo_Zero)) {
      clear_disable_all({chkShow_Upd_Custo, chkForcar_Custo_Medio_Entrada});
    } else if (ticked(chkAuto_Update_Custo)) {
      clear_disable(chkShow_Upd_Custo);
    } else {
      chkShow_Upd_Custo.SetEnabled(true);
    }
  } else if (chkGeraNota.Value() == 0) {
    clear_disable_all({chkQuarentena_Ignorar, chkEntradaNotas, chkPedidoCompra, chkMoty_Exigir_Lote,
                       chkMoty_Exigir_Pedido, chkAuto_Update_Custo, chkCompra, chkDevolucaoVenda,
                       chkForcar_Custo_Medio_Entrada, chkForcar_Custo_Zero, chkShow_Upd_Custo});
  }
  clear_disable_all({chkMoty_Solbp_Memo, chkMoty_Solbp_Memo_Interno});
}

// A quarantine switch is open only for its own direction and only when stock moves; the opposite
// one is always cleared. Without a direction, both stay as they are.
void frmTipoMovimento::quarantine_rules() {
  const bool stock = ticked(chkMovEstoque);
  if (optSaida.Value()) {
    if (stock) {
      chkQuarentena_Saida.SetEnabled(true);
      clear_disable(chkQuarentena_Entrada);
    } else {
      clear_disable_all({chkQuarentena_Saida, chkQuarentena_Entrada});
    }
  } else if (optEntrada.Value()) {
    if (stock) {
      chkQuarentena_Entrada.SetEnabled(true);
      clear_disable(chkQuarentena_Saida);
    } else {
      clear_disable_all({chkQuarentena_Saida, chkQuarentena_Entrada});
    }
  }
}

}  // namespace registers
