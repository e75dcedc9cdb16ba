// The budget's follow-up entries beyond adding one: correcting an entry under the position
// rules, its details beside the list, its memo in a viewer and the follow-up report.
#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/dialogs/frmMemo.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "registers/screens/sales_position/frm_Budget_Position.h"
#include "sales/budgets/budget_store.h"
#include "sales/screens/order_entry/frmPedVenda.h"

namespace sales {
namespace {

void refuse(const char* text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

// An empty key stands for nothing chosen; ItemKey is not asked for a negative index.
std::string chosen_key(const ui::ComboBox& combo) {
  return combo.ListIndex() < 0 ? std::string() : combo.ItemKey(combo.ListIndex());
}

}  // namespace

void frmPedVenda::wire_follow_up_history() {
  cmdEditar_Follow_Up.Click = [this] { cmdEditar_Follow_Up_Click(); };
  cmdPrint.Click = [this] { cmdPrint_Click(); };
  lvwHistory.Click = [this] { lvwHistory_Click(); };
  // Moving through the list with the keyboard must refresh the details just as a click does.
  lvwHistory.KeyUp = [this](int&, int) { lvwHistory_Click(); };
  lvwHistory.DblClick = [this] { lvwHistory_DblClick(); };
  // These boxes only display the selected entry; corrections go through the dialog of
  // cmdEditar_Follow_Up_Click.
  for (ui::TextBox* box : {&txtCRM_Historico, &txtCRM_Email, &txtCRM_Telefone, &txtCRM_Concorrente,
                           &txtCRM_Motivo_Perda})
    box->SetLocked(true);
  txtCRM_Historico.SetMultiLine(true);
}

void frmPedVenda::lay_out_follow_up_history() {
  ui::Placement history(grpHistorico_Posicao);
  history.wide(lvwHistory);
  history.row().field("Histórico:", txtCRM_Historico);
  history.row().field("E-mail:", txtCRM_Email).field("Telefone:", txtCRM_Telefone);
  history.row()
      .field("Concorrente:", txtCRM_Concorrente)
      .field("Motivo da Perda:", txtCRM_Motivo_Perda);
  history.buttons({cmdNovo_Follow_Up, cmdEditar_Follow_Up, cmdPrint});
}

// An entry can be corrected only if the setting allows it, the current user made it and it was
// registered today by the server's clock. The checks run in that order and the first that fails
// gives its message and ends the edit.
void frmPedVenda::cmdEditar_Follow_Up_Click() {
  const ui::ListItem* selected = lvwHistory.SelectedItem();
  if (!selected) return;
  if (Marn_Generic::GetSetting("SEBU_ALTERAR_POSICAO_FOLLOWUP") != "1") {
    refuse("As configurações atuais impedem que a opção de alteração seja utilizada.");
    return;
  }
  // The sixth column of the list carries the entry's key, which both the reading and the update
  // need.
  const std::string entry_key = selected->SubItems(5);
  const budgets::HistoryEntry entry = budgets::history_entry(entry_key);
  // User keys are compared without regard to case. An entry that names no user is refused as well,
  // since nobody can be shown to own it.
  if (entry.user.empty() || vb::UCase(entry.user) != vb::UCase(Session().UserKey)) {
    refuse("Não é possível alterar registro gerado por outro usuário.");
    return;
  }
  // Both moments are cut down to their day before comparing: an entry made at 08:00 can still be
  // edited at 23:50 but not after midnight. An entry without a registration date is refused.
  const std::string today = vb::Format(Marn_Generic::GetServerDate(), "yyyy-MM-dd");
  if (!entry.registered || vb::Format(*entry.registered, "yyyy-MM-dd") != today) {
    refuse("Somente registros criados no mesmo dia podem ser editados.");
    return;
  }
  auto dialog = std::make_unique<registers::frm_Budget_Position>();
  dialog->Load();
  dialog->Bupo_Atual = entry.destination;
  dialog->VoqLoad(CurrentKey());
  dialog->ShowPosition();
  // The position itself is fixed in a correction; HistoryEdit is given no position either, so
  // moving the budget stays with the new-entry dialog.
  dialog->cboPosition.SetEnabled(false);
  dialog->txtMemo.SetText(entry.memo);
  dialog->txtEmail.SetText(entry.email);
  dialog->txtTelefone.SetText(entry.phone);
  dialog->ShowModal();
  // Nothing is written unless the dialog reports success, but the list is reloaded in either case.
  if (dialog->Sucess()) {
    budgets::HistoryEdit edit;
    edit.memo = vb::Trim(dialog->txtMemo.Text());
    edit.email = vb::Trim(dialog->txtEmail.Text());
    edit.phone = vb::Trim(dialog->txtTelefone.Text());
    edit.competitor_id = chosen_key(dialog->cboConcorrente);
    edit.loss_reason_id = chosen_key(dialog->cboMotivo_Perda);
    edit.next_action = dialog->dtpProxima_Acao.Value();
    budgets::update_history(entry_key, edit);
  }
  Load_Follow_Up_History();
}

// Shows the details of the selected entry. The boxes are emptied first, so with no selection, or
// an entry that is not found, they stay blank instead of showing the previous one.
void frmPedVenda::lvwHistory_Click() {
  ui::TextBox* boxes[] = {&txtCRM_Historico, &txtCRM_Email, &txtCRM_Telefone, &txtCRM_Concorrente,
                          &txtCRM_Motivo_Perda};
  for (ui::TextBox* box : boxes) {
    box->SetText({});
    box->SetBackColor(BackColor());
  }
  const ui::ListItem* selected = lvwHistory.SelectedItem();
  if (!selected) return;
  const budgets::HistoryEntry e = budgets::history_entry(selected->SubItems(5));
  if (!e.found) return;
  // Must keep the same order as boxes, because text n goes into box n; a new field needs a place
  // in both arrays and a higher loop limit.
  const std::string* texts[] = {&e.memo, &e.email, &e.phone, &e.competitor, &e.loss_reason};
  for (int n = 0; n < 5; ++n) boxes[n]->SetText(*texts[n]);
}

void frmPedVenda::lvwHistory_DblClick() {
  const ui::ListItem* selected = lvwHistory.SelectedItem();
  if (!selected) return;
  // Unloading first makes get supply a fresh viewer, without the text or settings of an earlier
  // use.
  Forms().unload<frmMemo>();
  frmMemo& viewer = Forms().get<frmMemo>();
  viewer.Load();
  viewer.txtMemo.SetBackColor(BackColor());
  viewer.txtMemo.SetText(selected->SubItems(4));
  // With the save button hidden the viewer serves for reading only; the text shown comes from the
  // list's fifth column, not from a new read of the entry.
  viewer.cmdSave.SetVisible(false);
  viewer.ShowModal();
  Forms().unload<frmMemo>();
}

// Builds the report's record filter. The braces are taken off the key because the formula compares
// the bare value: "{AB12}" gives {Sell_Order_Budget.sebu_pkey} = 'AB12'.
std::string frmPedVenda::follow_up_selection(const std::string& budget_key) {
  return "{Sell_Order_Budget.sebu_pkey} = '" +
         vb::Replace(vb::Replace(budget_key, "{", ""), "}", "") + "'";
}

void frmPedVenda::cmdPrint_Click() {
  if (CurrentKey().empty()) return;
  print_follow_up(CurrentKey());
}

// Takes the key as a parameter, so it does not depend on the budget open in the form; only the
// window title comes from the form.
void frmPedVenda::print_follow_up(const std::string& key) {
  // A local object, so the busy notice is tied to this method's scope and ends when it returns.
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  Cls_Crystal report;
  report.WindowTitle(Caption() + " - PREVIEW");
  report.WindowState(ui::vbMaximized);
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.Report_Filename("Sell_Order_Budget_Followup.rpt");
  report.SelectionFormula(follow_up_selection(key));
  report.ShowReport(false, false, false);
}

}  // namespace sales
