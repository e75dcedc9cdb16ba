/*
 * Lets the user enter or change the acceptance of an order or a budget in a modal dialog.
 * confirm_quenda_acceptance loads the form, which fills the branch list; VoqLoad then keeps the
 * two keys and shows what is stored, and cmdSave_Click hands the entries to the order_dialogs
 * store. A non-empty budget key in sebu_ steers both loading and saving away from the order. The
 * date picker governs the remark: without a date it is empty and locked.
 */
#include "custom/quenda_forms/frmSebu_Vivi_Confirmacao_QUENDA.h"

#include <exception>
#include <memory>

#include "core/data/marn_generic_error.h"
#include "core/forms/voq_proc_forms.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"
#include "sales/order_dialogs/order_dialogs_store.h"

namespace custom {
namespace {

constexpr ui::Color kButtonFace = ui::RGB(0xF0, 0xF0, 0xF0);
// The firm's database, the only one whose accepted orders move their items' position.
constexpr const char* kFirmDatabase = "QUENDA_CAMBUI";

namespace od = sales::order_dialogs;

}  // namespace

frmSebu_Vivi_Confirmacao_QUENDA::frmSebu_Vivi_Confirmacao_QUENDA()
    : ui::Form("frmSebu_Vivi_Confirmacao_QUENDA") {
  SetCaption("Confirmar Aceite");
  // Unticked, the picker holds no value, which is how a missing date reaches the save.
  dtpDate.SetCheckBox(true);
  txtMemo.SetMultiLine(true);
  txtMemo.SetMaxLength(1000);
  ui::Placement(*this)
      .wide(fraData)
      .wide(fraMemo)
      .field("Filial de Compra:", cboFilial_Faturamento)
      .buttons({cmdSave, cmdClose});
  ui::Placement(fraData).field(dtpDate);
  ui::Placement(fraMemo).wide(txtMemo);
  dtpDate.Change = [this] { dtpDate_Change(); };
  cmdSave.Click = [this] { cmdSave_Click(); };
  cmdClose.Click = [this] { cmdClose_Click(); };
}

void frmSebu_Vivi_Confirmacao_QUENDA::Form_Load() {
  Voq_Proc::CenterForm(*this);
  // Ticking the empty picker then offers today.
  dtpDate.SetValue(vb::Date());
  dtpDate.SetValue(std::nullopt);
  mod_Shared::FillBranchCombo(cboFilial_Faturamento, false);
  // Called directly, so the remark starts disabled whether or not setting the value raised Change.
  dtpDate_Change();
}

// Without a date there is no remark to keep.
void frmSebu_Vivi_Confirmacao_QUENDA::dtpDate_Change() {
  const bool dated = dtpDate.Value().has_value();
  if (!dated) txtMemo.SetText("");
  txtMemo.SetEnabled(dated);
  txtMemo.SetBackColor(dated ? ui::kDefaultColor : kButtonFace);
}

void frmSebu_Vivi_Confirmacao_QUENDA::VoqLoad(const std::string& sVivi_Pkey,
                                              const std::string& sSebu_Pkey) {
  vivi_ = vb::Trim(sVivi_Pkey);
  sebu_ = vb::Trim(sSebu_Pkey);
  const auto stored = od::acceptance({vivi_, sebu_});
  // With nothing stored, the form stays as Form_Load left it.
  if (!stored) return;
  if (stored->date) {
    dtpDate.SetValue(*stored->date);
    txtMemo.SetText(stored->memo);
  } else {
    dtpDate.SetValue(std::nullopt);
  }
  dtpDate_Change();
  if (!sebu_.empty()) return;
  if (const auto branch = od::purchase_branch(vivi_)) {
    // The purchase site wins over the order's own: with purchase site "02" and site "01" the entry
    // coded "02" is selected; with an empty purchase site, "01". A code absent from the list
    // leaves the selection alone.
    const std::string code = branch->purchase_site.empty() ? branch->site : branch->purchase_site;
    for (int i = 0; i < cboFilial_Faturamento.ListCount(); ++i)
      if (mod_Shared::BranchCodeOf(cboFilial_Faturamento, i) == code) {
        cboFilial_Faturamento.SetListIndex(i);
        break;
      }
  }
}

void frmSebu_Vivi_Confirmacao_QUENDA::cmdSave_Click() {
  const od::Acceptance a{dtpDate.Value(), txtMemo.Text()};
  try {
    if (!sebu_.empty())
      od::save_acceptance({"", sebu_}, a);
    else
      od::save_order_acceptance(vivi_, a, mod_Shared::BranchCodeOf(cboFilial_Faturamento),
                                Session().DatabaseUpper() == kFirmDatabase);
  } catch (const std::exception&) {
    // Nothing was saved; the dialog stays open on what was typed.
    Marn_Generic::HandleError(true, false, "frmSebu_Vivi_Confirmacao_QUENDA.cmdSave_Click()");
    return;
  }
  Hide();
}

void frmSebu_Vivi_Confirmacao_QUENDA::cmdClose_Click() { Hide(); }

void confirm_quenda_acceptance(const std::string& vivi_pkey) {
  auto dialog = std::make_unique<frmSebu_Vivi_Confirmacao_QUENDA>();
  dialog->Load();
  // Must follow Load: Form_Load empties the date and fills the branch list that VoqLoad searches.
  dialog->VoqLoad(vivi_pkey, "");
  dialog->ShowModal();
  // Both buttons merely hide the form, so unloading falls to this function.
  if (dialog->loaded()) dialog->Unload();
}

}  // namespace custom
