/*
 * Keeps an acceptance date and its memo consistent while the user sets, changes or withdraws them:
 * the memo can be edited only while a date is ticked. Form_Load starts with no date, VoqLoad
 * remembers the keys and shows what is stored for them, and cmdSave_Click passes the controls'
 * contents to the store. Form_Load clears the controls, so it has to run before VoqLoad, or the
 * loaded acceptance would be wiped.
 */
#include "sales/screens/order_dialogs/frmSebu_Vivi_Confirmacao.h"

#include <exception>

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "sales/order_dialogs/order_dialogs_store.h"

namespace sales {
namespace {

constexpr ui::Color kButtonFace = ui::RGB(0xF0, 0xF0, 0xF0);

}  // namespace

frmSebu_Vivi_Confirmacao::frmSebu_Vivi_Confirmacao()
    : frmSebu_Vivi_Confirmacao("frmSebu_Vivi_Confirmacao") {
  ui::Placement(*this).wide(fraData).wide(fraMemo).buttons({cmdSave, cmdClose});
}

frmSebu_Vivi_Confirmacao::frmSebu_Vivi_Confirmacao(const char* form_name) : ui::Form(form_name) {
  SetCaption("Confirmar Aceite");
  dtpDate.SetCheckBox(true);
  txtMemo.SetMultiLine(true);
  txtMemo.SetMaxLength(1000);
  ui::Placement(fraData).field(dtpDate);
  ui::Placement(fraMemo).wide(txtMemo);
  dtpDate.Change = [this] { dtpDate_Change(); };
  cmdSave.Click = [this] { cmdSave_Click(); };
  cmdClose.Click = [this] { cmdClose_Click(); };
}

void frmSebu_Vivi_Confirmacao::Form_Load() {
  Voq_Proc::CenterForm(*this);
  // Ticking the empty picker then offers today.
  dtpDate.SetValue(vb::Date());
  dtpDate.SetValue(std::nullopt);
  dtpDate_Change();
}

// Without a date there is no memo to keep.
void frmSebu_Vivi_Confirmacao::dtpDate_Change() {
  const bool dated = dtpDate.Value().has_value();
  if (!dated) txtMemo.SetText("");
  txtMemo.SetEnabled(dated);
  txtMemo.SetBackColor(dated ? ui::kDefaultColor : kButtonFace);
}

void frmSebu_Vivi_Confirmacao::VoqLoad(const std::string& sVivi_Pkey,
                                       const std::string& sSebu_Pkey) {
  vivi_ = sVivi_Pkey;
  sebu_ = sSebu_Pkey;
  const auto stored = order_dialogs::acceptance({vivi_, sebu_});
  // With nothing stored, the picker and the memo stay as they were before the call.
  if (!stored) return;
  if (stored->date) {
    dtpDate.SetValue(*stored->date);
    txtMemo.SetText(stored->memo);
  } else {
    dtpDate.SetValue(std::nullopt);
  }
  // Called directly so that the memo's state follows the loaded date without relying on SetValue
  // to raise Change.
  dtpDate_Change();
}

void frmSebu_Vivi_Confirmacao::save() {
  // A cleared date goes with an empty memo, because dtpDate_Change empties the text when the date
  // is removed.
  order_dialogs::save_acceptance({vivi_, sebu_}, {dtpDate.Value(), txtMemo.Text()});
}

void frmSebu_Vivi_Confirmacao::cmdSave_Click() {
  try {
    save();
  } catch (const std::exception&) {
    // Nothing was saved; the dialog stays open on what was typed.
    Marn_Generic::HandleError(true, false, Name() + ".cmdSave_Click()");
    return;
  }
  Hide();
}

void frmSebu_Vivi_Confirmacao::cmdClose_Click() { Hide(); }

}  // namespace sales
