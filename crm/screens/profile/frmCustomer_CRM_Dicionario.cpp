/*
 * Turns a customer's profile items into an editable grid and hands the edited answers back to the
 * store as one set. VoqLoad must run before a save, since it sets both the customer and the items_
 * list that cmdSave_Click writes against. Each grid record carries its position in items_ in a
 * hidden column, which ties an answer to its item however the grid arranges the records.
 */
#include "crm/screens/profile/frmCustomer_CRM_Dicionario.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "forms/screens/search/picker_grid.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"

namespace {

// Each value serves both as a column number and as the position of the matching AddItem call in
// VoqLoad, so the two orders must change together.
enum Column { kItem, kAnswer, kGroup, kIndex };

}  // namespace

frmCustomer_CRM_Dicionario::frmCustomer_CRM_Dicionario() : ui::Form("frmCustomer_CRM_Dicionario") {
  SetCaption("CRM - Ficha Perfil do Cliente");
  TabControl1.SetTabCaption(0, "Dicionário Personalizado");
  TabControl1.SetTabCaption(1, "Dicionário Fixo");
  rptCheck.SetAllowEdit(true);
  rptCheck.SetEditOnClick(true);
  cmdSave.Click = [this] { cmdSave_Click(); };
  cmdClose.Click = [this] { Unload(); };
  ui::Placement(TabControl1, 0).wide(rptCheck);
  ui::Placement(TabControl1, 1).wide(lblFixo);
  ui::Placement(*this).wide(TabControl1).buttons({cmdSave, cmdClose});
}

void frmCustomer_CRM_Dicionario::Form_Load() {
  Voq_Proc::CenterForm(*this);
  forms::search::shared_grid_look(rptCheck);
}

void frmCustomer_CRM_Dicionario::VoqLoad(const std::string& cust_pkey) {
  customer_ = cust_pkey;
  items_ = store_.load(cust_pkey);
  rptCheck.Records().DeleteAll();
  rptCheck.Columns().DeleteAll();
  rptCheck.GroupsOrder().DeleteAll();
  rptCheck.Columns().Add(kItem, "Item", 300);
  rptCheck.Columns().Add(kAnswer, "Verificação", 700);
  rptCheck.Columns().Add(kGroup, "Grupo", 0).SetVisible(false);
  rptCheck.Columns().Add(kIndex, "", 0).SetVisible(false);
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const crm::ProfileItem& item = items_[i];
    ui::ReportRecord& r = rptCheck.Records().Add();
    r.AddItem(db::Value(item.name)).SetEditable(false);
    ui::ReportRecordItem& answer = r.AddItem(db::Value(crm::shown_answer(item.type, item.answer)));
    // A check item shows a box instead of text: an answer of " 1 " trims to "1" and is ticked,
    // anything else is left unticked.
    if (vb::UCase(item.type) == "OK") {
      answer.SetValue(db::Value(std::string()));
      answer.SetHasCheckbox(true);
      answer.SetChecked(vb::Trim(item.answer) == "1");
      answer.SetEditable(false);
    }
    r.AddItem(db::Value(item.group));
    r.AddItem(db::Value(static_cast<long>(i)));
  }
  rptCheck.GroupsOrder().Add(rptCheck.Columns().Column(kGroup));
  rptCheck.Populate();
}

void frmCustomer_CRM_Dicionario::cmdSave_Click() {
  // An entry stays empty unless a grid record supplies it.
  std::vector<std::optional<std::string>> answers(items_.size());
  for (int i = 0; i < rptCheck.Records().Count(); ++i) {
    const ui::ReportRecord& r = rptCheck.Records().Record(i);
    const auto index = static_cast<std::size_t>(r.Item(kIndex).Value().to_long());
    // A negative index becomes a huge size_t in the cast, so this one test rejects both ends of
    // the range.
    if (index >= items_.size()) continue;
    const ui::ReportRecordItem& answer = r.Item(kAnswer);
    const std::string typed = vb::UCase(items_[index].type) == "OK"
                                  ? std::string(answer.Checked() ? "1" : "0")
                                  : answer.Value().text_or_empty();
    answers[index] = crm::stored_answer(items_[index].type, typed);
  }
  try {
    store_.save(customer_, items_, answers);
  } catch (const std::exception& e) {
    // Returning before Unload keeps the form open, with the typed answers still in the grid for
    // another try.
    ui::MsgBox(std::string("A ficha perfil não foi salva.\n") + e.what(), ui::vbExclamation,
               core::kAppTitle);
    return;
  }
  ui::MsgBox("Ficha perfil salva com sucesso.", ui::vbInformation, core::kAppTitle);
  Unload();
}
