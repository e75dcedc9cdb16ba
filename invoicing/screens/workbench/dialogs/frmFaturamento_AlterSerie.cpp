/*
 * Changes the series of an order or of a document, depending on which key VoqLoad received.
 * VoqLoad has to come first, since it stores the keys and fills the list for the record's branch.
 * Saving checks the choice, writes it and sets the flag returned by Confirmado; a refusal leaves
 * the dialog open with nothing written.
 */
#include "invoicing/screens/workbench/dialogs/frmFaturamento_AlterSerie.h"

#include "core/screens/forms/mod_shared_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "invoicing/workbench/dialogs/series_change_store.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"

namespace invoicing {

frmFaturamento_AlterSerie::frmFaturamento_AlterSerie() : ui::Form("frmFaturamento_AlterSerie") {
  SetCaption("Alteração de Série");
  ui::Placement(*this).field("Série:", cboSerie).buttons({cmdSave, cmdCancelar});
  cmdSave.Click = [this] { cmdSave_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
}

void frmFaturamento_AlterSerie::Form_Load() { Voq_Proc::CenterForm(*this); }

void frmFaturamento_AlterSerie::VoqLoad(const std::string& vivi_pkey,
                                        const std::string& fiou_pkey) {
  vivi_pkey_ = vivi_pkey;
  fiou_pkey_ = fiou_pkey;
  mod_Shared::FillSeriesComboByBranch(cboSerie, false,
                                      workbench::series_branch(vivi_pkey, fiou_pkey));
}

void frmFaturamento_AlterSerie::cmdSave_Click() {
  auto refuse = [](const char* text) {
    ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
  };
  // With both keys empty there is no record to write, so saving skips the checks and simply
  // confirms.
  if (!vivi_pkey_.empty() || !fiou_pkey_.empty()) {
    if (cboSerie.ListIndex() < 0) {
      refuse(kChooseSeriesFirst);
      return;
    }
    // The entry carries the key in its last ten characters, whatever the key's length.
    const std::string series = vb::Trim(vb::Right(cboSerie.List(cboSerie.ListIndex()), 10));
    // The item checks apply only to a document; an order's series is written without them.
    if (vivi_pkey_.empty()) {
      const std::string model = workbench::series_model(series);
      // The flag passed to document_has_items picks the kind of item: false asks for products,
      // true for services. An NFSE series is refused when products exist, and models 55 and 59
      // when services exist.
      if (model == "NFSE" && workbench::document_has_items(fiou_pkey_, false)) {
        refuse(kNfseSeriesWithProducts);
        return;
      }
      if ((model == "55" || model == "59") && workbench::document_has_items(fiou_pkey_, true)) {
        refuse(kProductSeriesWithServices);
        return;
      }
    }
    workbench::write_series(vivi_pkey_, fiou_pkey_, series);
  }
  confirmed_ = true;
  Hide();
}

void frmFaturamento_AlterSerie::cmdCancelar_Click() {
  confirmed_ = false;
  Hide();
}

}  // namespace invoicing
