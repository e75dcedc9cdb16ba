/*
 * Lists the postponements of one order line and lets the user add or remove them through the
 * postponement store. SetSeli_Pkey is the entry point: it keeps the line's key, has the form
 * loaded so that Form_Load fills the reasons and default dates, and then lists the records. After
 * an addition the whole list is read again, while a removal takes away just the selected row. Each
 * row carries its record's key in a zero-width column, which is how a removal finds the record.
 */
#include "sales/screens/deliveries/frmSell_Order_Prorrogation_New.h"

#include <exception>

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/deliveries/postponement_store.h"

namespace sales {
namespace {

// Must match the column order set in the constructor: the item's own text is column 0, so the
// sixth AddColumn is sub-item 5.
constexpr int kKeyColumn = 5;  // the hidden "soip_pkey", as a sub-item

}  // namespace

frmSell_Order_Prorrogation_New::frmSell_Order_Prorrogation_New()
    : ui::Form("frmSell_Order_Prorrogation_New") {
  SetCaption("Prorrogações");
  SSPanel1.SetCaption("Registro de Prorrogações");
  txtMemo.SetMultiLine(true);
  lvwProrrogacao.SetView(ui::lvwReport);
  lvwProrrogacao.SetFullRowSelect(true);
  lvwProrrogacao.AddColumn(-1, {}, "Prorrogado em", 2434);
  lvwProrrogacao.AddColumn(-1, {}, "Motivo", 3678);
  lvwProrrogacao.AddColumn(-1, {}, "Entrega Prevista", 2540);
  lvwProrrogacao.AddColumn(-1, {}, "Observações", 4577);
  lvwProrrogacao.AddColumn(-1, {}, "Prorrogado por", 2540);
  lvwProrrogacao.AddColumn(-1, {}, "soip_pkey", 0);
  ui::Placement(*this).wide(SSPanel1).wide(grpLabel).wide(lvwProrrogacao).buttons({cmdSair});
  ui::Placement(grpLabel)
      .field("Motivo:", cboReason)
      .row()
      .field("Entrega:", dtpDeli_Date)
      .field("Emissão:", dtpEmissao)
      .done()
      .field("Observações:", txtMemo)
      .field(chkLembrete)
      .buttons({cmdAdd, cmdRemove});
  cmdAdd.Click = [this] { cmdAdd_Click(); };
  cmdRemove.Click = [this] { cmdRemove_Click(); };
  cmdSair.Click = [this] { cmdSair_Click(); };
}

void frmSell_Order_Prorrogation_New::Form_Load() {
  Voq_Proc::CenterForm(*this);
  fill_reasons();
  dtpDeli_Date.SetValue(vb::Date());
  dtpEmissao.SetValue(vb::Date());
  chkLembrete.SetValue(Marn_Generic::GetSetting("VIVI_PRORROGACAO_LEMBRETE") == "1" ? 1 : 0);
}

// The key is stored before anything is listed because fill_list queries by seli_; a later call
// with another key lists that line instead.
void frmSell_Order_Prorrogation_New::SetSeli_Pkey(std::string key) {
  seli_ = std::move(key);
  Load();
  fill_list();
}

void frmSell_Order_Prorrogation_New::fill_reasons() {
  // Clearing the combo could drop a reason being typed, so the text is saved and put back around
  // the refill.
  const std::string typed = cboReason.Text();
  cboReason.Clear();
  for (const std::string& r : deliveries::postponement_reasons()) cboReason.AddItem(r);
  cboReason.SetText(typed);
}

void frmSell_Order_Prorrogation_New::fill_list() {
  lvwProrrogacao.ClearItems();
  for (const deliveries::Postponement& p : deliveries::postponements(seli_)) {
    ui::ListItem& item = lvwProrrogacao.AddItem(-1, {}, vb::Format(p.regi_date, "dd/MM/yyyy"));
    item.SetSubItems(1, p.reason);
    item.SetSubItems(2, vb::Format(p.deli_date, "dd/MM/yyyy"));
    item.SetSubItems(3, p.memo);
    item.SetSubItems(4, p.user_name);
    item.SetSubItems(kKeyColumn, p.key);
  }
}

void frmSell_Order_Prorrogation_New::cmdAdd_Click() {
  const std::string reason = vb::Trim(cboReason.Text());
  if (reason.empty()) {
    ui::MsgBox("Preencha corretamente o campo de motivo.", ui::vbOKOnly | ui::vbExclamation,
               core::kAppTitle);
    return;
  }
  if (ui::MsgBox("Confirma registro de prorrogação?", ui::vbYesNo | ui::vbQuestion,
                 core::kAppTitle) != ui::vbYes)
    return;
  deliveries::NewPostponement p;
  p.seli_pkey = seli_;
  // Only the day is taken from both pickers, whatever time of day they hold.
  p.regi_date = dtpEmissao.Date().date_part();
  p.deli_date = dtpDeli_Date.Date().date_part();
  p.reason = reason;
  p.memo = txtMemo.Text();
  p.reminder = chkLembrete.Value() == ui::vbChecked;
  try {
    // When this throws, the early return leaves the list and the entered fields as they were, so
    // the user can try again.
    deliveries::add_postponement(p);
  } catch (const std::exception&) {
    // Neither the postponement nor its reminder was kept.
    Marn_Generic::HandleError(true, false, "frmSell_Order_Prorrogation_New.cmdAdd_Click()");
    return;
  }
  fill_list();
  fill_reasons();
}

void frmSell_Order_Prorrogation_New::cmdRemove_Click() {
  ui::ListItem* selected = lvwProrrogacao.SelectedItem();
  if (selected == nullptr) return;
  if (ui::MsgBox("Confirma exclusão do evento?", ui::vbYesNo | ui::vbQuestion, core::kAppTitle) ==
      ui::vbNo)
    return;
  // The record goes before its row: if the store throws, the row stays listed. The key also has to
  // be read while the row still exists.
  deliveries::remove_postponement(selected->SubItems(kKeyColumn));
  lvwProrrogacao.RemoveItem(selected->Index());
  fill_reasons();
}

void frmSell_Order_Prorrogation_New::cmdSair_Click() { Unload(); }

}  // namespace sales
