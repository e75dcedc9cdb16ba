/*
 * Lists the default values of one dictionary field and adds or removes them one at a time. VoqLoad
 * stores the field's key and fills the list; both commands work from that key or from the key
 * hidden in the selected row, ask for the Edit right, write to the store and call fill again.
 * There is nothing to confirm at the end, so closing simply unloads the form.
 */
#include "production/screens/routings/frmOperations_and_Activities_Add_Padroes.h"

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "production/routings/operations_store.h"
#include "production/routings/routing_rights.h"

namespace routings = production::routings;

frmOperations_and_Activities_Add_Padroes::frmOperations_and_Activities_Add_Padroes()
    : ui::Form("frmOperations_and_Activities_Add_Padroes") {
  SetCaption("Valores Padrões de Atributo");
  txtAtributo.SetMaxLength(100);
  rptDicionario.SetView(ui::lvwReport);
  rptDicionario.SetFullRowSelect(true);
  rptDicionario.AddColumn(-1, {}, "Valor", 5000);
  // The value's key sits in a zero-width column as sub-item 1, where the remove command finds it.
  rptDicionario.AddColumn(-1, {}, "cadf_pkey", 0);
  cmdAdicionar.Click = [this] { cmdAdicionar_Click(); };
  cmdRemover.Click = [this] { cmdRemover_Click(); };
  cmdFechar.Click = [this] { Unload(); };
  ui::Placement form(*this);
  form.row().field("Valor:", txtAtributo).field(cmdAdicionar);
  form.wide(rptDicionario).buttons({cmdRemover, cmdFechar});
}

void frmOperations_and_Activities_Add_Padroes::Form_Load() { Voq_Proc::CenterForm(*this); }

// Must be called before the commands are of use: without a field key, adding returns silently.
void frmOperations_and_Activities_Add_Padroes::VoqLoad(const std::string& field_key) {
  field_key_ = field_key;
  fill();
}

// Clears first and then reads everything again, so repeated calls do not duplicate rows.
void frmOperations_and_Activities_Add_Padroes::fill() {
  rptDicionario.ClearItems();
  try {
    for (const routings::DefaultValue& v : routings::default_values(field_key_)) {
      rptDicionario.AddItem(-1, {}, v.value).SetSubItems(1, v.key);
    }
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmOperations_and_Activities_Add_Padroes.VoqLoad()");
  }
}

void frmOperations_and_Activities_Add_Padroes::cmdAdicionar_Click() {
  const std::string value = vb::Trim(txtAtributo.Text());
  // Text made only of spaces counts as empty after trimming and is not stored.
  if (value.empty() || field_key_.empty()) return;
  if (!routings::may_change_operations(security::RecordChange::Edit)) return;
  try {
    routings::add_default_value(field_key_, value);
  } catch (...) {
    Marn_Generic::HandleError(true, false,
                              "frmOperations_and_Activities_Add_Padroes.cmdAdicionar_Click()");
  }
  txtAtributo.SetText("");
  fill();
}

void frmOperations_and_Activities_Add_Padroes::cmdRemover_Click() {
  ui::ListItem* item = rptDicionario.SelectedItem();
  // A row without a key cannot be matched to a stored value, so it is left alone before any
  // question is asked.
  if (item == nullptr || item->SubItems(1).empty()) return;
  if (ui::MsgBox("Confirma a exclusão?", ui::vbYesNo + ui::vbQuestion, core::kAppTitle) !=
      ui::vbYes) {
    return;
  }
  if (!routings::may_change_operations(security::RecordChange::Edit)) return;
  try {
    routings::remove_default_value(item->SubItems(1));
  } catch (...) {
    Marn_Generic::HandleError(true, false,
                              "frmOperations_and_Activities_Add_Padroes.cmdRemover_Click()");
  }
  fill();
}
