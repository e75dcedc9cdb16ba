/*
 * Records the acceptance of an order or a budget through the standard dialog, adding a choice of
 * purchase branch for orders. Form_Load fills the branch list, VoqLoad selects the stored branch
 * in it, and save() hands the chosen one to the store. The base's sebu_ decides the path: when it
 * holds a key, the branch plays no part and the standard save runs.
 */
#include "custom/screens/quenda_forms/frmSebu_Vivi_Confirmacao_QUENDA.h"

#include <memory>

#include "core/screens/forms/branch_combo.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "sales/order_dialogs/order_dialogs_store.h"

namespace custom {
namespace {

// The firm's database, the only one whose accepted orders move their items' position.
constexpr const char* kFirmDatabase = "QUENDA_CAMBUI";

namespace od = sales::order_dialogs;

}  // namespace

frmSebu_Vivi_Confirmacao_QUENDA::frmSebu_Vivi_Confirmacao_QUENDA()
    : sales::frmSebu_Vivi_Confirmacao("frmSebu_Vivi_Confirmacao_QUENDA") {
  ui::Placement(*this)
      .wide(fraData)
      .wide(fraMemo)
      .field("Filial de Compra:", cboFilial_Faturamento)
      .buttons({cmdSave, cmdClose});
}

void frmSebu_Vivi_Confirmacao_QUENDA::Form_Load() {
  sales::frmSebu_Vivi_Confirmacao::Form_Load();
  mod_Shared::FillBranchCombo(cboFilial_Faturamento, false);
}

void frmSebu_Vivi_Confirmacao_QUENDA::VoqLoad(const std::string& sVivi_Pkey,
                                              const std::string& sSebu_Pkey) {
  sales::frmSebu_Vivi_Confirmacao::VoqLoad(vb::Trim(sVivi_Pkey), vb::Trim(sSebu_Pkey));
  if (!sebu_.empty()) return;
  if (const auto branch = od::purchase_branch(vivi_)) {
    // The order's own site stands in when no purchase site is stored; a code missing from the list
    // leaves the combo's selection as it was.
    const std::string code = branch->purchase_site.empty() ? branch->site : branch->purchase_site;
    for (int i = 0; i < cboFilial_Faturamento.ListCount(); ++i)
      if (mod_Shared::BranchCodeOf(cboFilial_Faturamento, i) == code) {
        cboFilial_Faturamento.SetListIndex(i);
        break;
      }
  }
}

void frmSebu_Vivi_Confirmacao_QUENDA::save() {
  if (!sebu_.empty()) return sales::frmSebu_Vivi_Confirmacao::save();
  // The last argument is true only in kFirmDatabase; elsewhere the acceptance is saved without
  // moving the items.
  od::save_order_acceptance(vivi_, {dtpDate.Value(), txtMemo.Text()},
                            mod_Shared::BranchCodeOf(cboFilial_Faturamento),
                            Session().DatabaseUpper() == kFirmDatabase);
}

void confirm_quenda_acceptance(const std::string& vivi_pkey) {
  auto dialog = std::make_unique<frmSebu_Vivi_Confirmacao_QUENDA>();
  // Load comes first because Form_Load fills the list that VoqLoad searches; the empty budget key
  // then selects the order path.
  dialog->Load();
  dialog->VoqLoad(vivi_pkey, "");
  dialog->ShowModal();
  if (dialog->loaded()) dialog->Unload();
}

}  // namespace custom
