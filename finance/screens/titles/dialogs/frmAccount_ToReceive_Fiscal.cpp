/*
 * Looks up one outgoing fiscal document by series and number and keeps its key for whoever showed
 * the dialog. Loading fills the series list and clears the earlier result. A search that finds a
 * document fills the panels and stores the key, and cmdSelect_Click confirms only when a key is
 * stored. Both closing buttons hide the form instead of unloading it, so the key and the success
 * flag can still be read afterwards.
 */
#include "finance/screens/titles/dialogs/frmAccount_ToReceive_Fiscal.h"

#include "core/screens/forms/mod_shared_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "finance/titles/dialogs/title_dialogs_store.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

frmAccount_ToReceive_Fiscal::frmAccount_ToReceive_Fiscal()
    : ui::Form("frmAccount_ToReceive_Fiscal") {
  SetCaption("Associação de Documento Fiscal");
  txtSaida_Docu_Numb.SetMaxLength(10);
  ui::Placement form(*this);
  form.wide(lblAviso)
      .row()
      .field("Série Interna:", cboSerie)
      .field("Nº Nota Fiscal:", txtSaida_Docu_Numb)
      .field(cmdBuscar)
      .done()
      .field("Destinatário:", panCust_Desc)
      .row()
      .field("Emissão:", panEmissao)
      .field("Total da Nota:", panTotal)
      .done()
      .field("Chave Acesso:", panChave)
      .row()
      .field("N° Protocolo SEFAZ:", panProtocolo)
      .field("", panProtocolo_Data)
      .done()
      .buttons({cmdSelect, cmdCancelar});
  panTotal.SetAlignment(ui::vbRightJustify);
  cmdBuscar.Click = [this] { cmdBuscar_Click(); };
  cmdSelect.Click = [this] { cmdSelect_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
}

void frmAccount_ToReceive_Fiscal::Form_Load() {
  Voq_Proc::CenterForm(*this);
  mod_Shared::FillSeriesComboByBranch(cboSerie, false, Session().BranchCode);
  // Clearing flag and key together means cmdSelect_Click refuses to confirm until a search has
  // found a document.
  sucess_ = false;
  fiou_pkey_.clear();
}

void frmAccount_ToReceive_Fiscal::cmdBuscar_Click() {
  const std::string series = vb::Left(cboSerie.Text(), 1);
  // The number is searched at its full width of ten digits, so "1234" typed by the user becomes
  // "0000001234". Of the series entry only the first character is used.
  const std::string number = Voq_Proc::ZeroFill(vb::Trim(txtSaida_Docu_Numb.Text()), 10);
  const auto found = finance::titles::outgoing_document(series, number);
  if (!found) {
    ui::MsgBox(
        "A nota fiscal não foi encontrada. Confirme se os dados foram digitados corretamente.",
        ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  panCust_Desc.SetCaption(found->recipient);
  // A default DateTime stands for a document without an issue date; it shows as blank instead of
  // as a formatted zero date.
  panEmissao.SetCaption(
      found->issued == vb::DateTime() ? "" : vb::Format(db::Value(found->issued), "dd/MM/yyyy"));
  panTotal.SetCaption(vb::Format(db::Value(found->total), "Currency"));
  panChave.SetCaption(found->access_key);
  panProtocolo.SetCaption(found->protocol);
  panProtocolo_Data.SetCaption(found->protocol_time);
  fiou_pkey_ = found->key;
  sucess_ = true;
  Voq_Proc::SafeSetFocus(&cmdSelect);
}

void frmAccount_ToReceive_Fiscal::cmdSelect_Click() {
  if (fiou_pkey_.empty()) {
    ui::MsgBox("Nenhuma nota foi selecionada.", ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  sucess_ = true;
  Hide();
}

void frmAccount_ToReceive_Fiscal::cmdCancelar_Click() {
  sucess_ = false;
  Hide();
}
