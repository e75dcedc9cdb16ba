/*
 * Merges the texts of several release requests into three editable boxes and writes them back to
 * one document. VoqLoad has to run before the save, because it stores the document key that
 * cmdOk_Click saves under. Saving unloads the form at once, while the close button and the
 * window's own close box both go through close_confirmed.
 */
#include "invoicing/screens/workbench/dialogs/frmFaturamento_Consolidacao_Solicitacoes.h"

#include "core/data/marn_generic_work.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "invoicing/workbench/dialogs/request_consolidation_store.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"

namespace invoicing {

frmFaturamento_Consolidacao_Solicitacoes::frmFaturamento_Consolidacao_Solicitacoes()
    : ui::Form("frmFaturamento_Consolidacao_Solicitacoes") {
  SetCaption("Consolidação de Informações em Solicitações de Faturamento Agrupadas");
  lblHelp.SetCaption(
      "A relação abaixo exibe a consolidação das informações de cada campo entre todas as "
      "solicitações envolvidas no processo. Ao editar e/ou confirmar o conteúdo, elas serão "
      "salvas na nota fiscal que acabou de ser gerada.");
  txtMemo.SetMultiLine(true);
  ui::Placement(*this)
      .wide(lblHelp)
      .field("Observações:", txtMemo)
      .field("Espécie:", txtEspecie)
      .field("Números:", txtNumeros)
      .buttons({cmdOk, cmdFechar});
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
}

void frmFaturamento_Consolidacao_Solicitacoes::Form_Load() { Voq_Proc::CenterForm(*this); }

// Closing the window asks as "&Fechar" does.
void frmFaturamento_Consolidacao_Solicitacoes::Form_QueryUnload(int& Cancel, int UnloadMode) {
  // Only the window's close box is questioned here. The buttons call Unload themselves, which
  // arrives with another mode, so the user is not asked a second time. Setting Cancel to 1 keeps
  // the form open.
  if (UnloadMode == ui::vbFormControlMenu && !close_confirmed()) Cancel = 1;
}

bool frmFaturamento_Consolidacao_Solicitacoes::close_confirmed() {
  return ui::MsgBox(kConsolidationCloseQuestion, ui::vbYesNo | ui::vbQuestion, core::kAppTitle) ==
         ui::vbYes;
}

void frmFaturamento_Consolidacao_Solicitacoes::VoqLoad(const std::vector<std::string>& solbp_ids,
                                                       const std::string& fiou_pkey) {
  fiou_pkey_ = fiou_pkey;
  // The document's own memo is read afresh and passed apart from the requests' notes; nothing is
  // stored by this step.
  const workbench::ConsolidatedTexts texts = workbench::consolidate(
      workbench::new_document_memo(fiou_pkey), workbench::request_notes(solbp_ids));
  txtMemo.SetText(texts.memo);
  txtEspecie.SetText(texts.species);
  txtNumeros.SetText(texts.numbers);
}

void frmFaturamento_Consolidacao_Solicitacoes::cmdOk_Click() {
  {
    // The inner block ends the busy state before the form unloads. If the save throws, Unload is
    // not reached and the edited texts stay in the boxes.
    Marn_Generic::BusyWork busy("Aguarde...");
    workbench::save_consolidated(fiou_pkey_,
                                 {txtMemo.Text(), txtEspecie.Text(), txtNumeros.Text()});
  }
  Unload();
}

void frmFaturamento_Consolidacao_Solicitacoes::cmdFechar_Click() {
  if (close_confirmed()) Unload();
}

}  // namespace invoicing
