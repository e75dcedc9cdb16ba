/*
 * Keeps the equipment records on a master form and opens that form on one given record for other
 * screens. The record in hand is identified by sCurrentKey: load, save and delete pass it to the
 * equipment store, and an empty key means a record not yet stored. Store errors are caught here
 * and turned into a false result. The code box is what the look-up hooks answer for, and Search
 * turns its text into a key before loading.
 */
#include "products/screens/equipment/frmCadEquipments.h"

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "products/equipment/equipment_store.h"
#include "registers/common/finance_register_support.h"

namespace products::equipment {

frmCadEquipments_Report::frmCadEquipments_Report()
    : PartyListReportForm("frmCadEquipments_Report", "Equipamentos",
                          {"Equipments",
                           {{"equi_code", "Código", 70},
                            {"equi_desc", "Equipamento", 250},
                            {"equi_memo", "Observações", 250}},
                           "equi_pkey"}) {}

frmCadEquipments::frmCadEquipments() : forms::MasterForm("frmCadEquipments") {
  SetCaption("Equipamentos");
  txtCode.SetTag("FMUN");
  txtCode.SetMaxLength(4);
  txtCode.SetBackColor(0xC0FFC0);
  txtName.SetTag("LMRO");
  txtName.SetMaxLength(60);
  txtName.SetBackColor(0xCEFDFD);
  txtMemo.SetTag("LMRS");
  txtMemo.SetMaxLength(255);
  txtMemo.SetMultiLine(true);
  txtMemo.LostFocus = [this] { txtMemo_LostFocus(); };
  cmdClose.Click = [this] { cmdClose_Click(); };
  ui::Placement form(*this);
  form.wide(tlbToolBar)
      .field("&Código:", txtCode)
      .field("Equipamento:", txtName)
      .field("Observações:", txtMemo)
      .buttons({cmdClose});
}

// Loading the form clears sCurrentKey, so a caller that wants a given record must set the key
// after the load.
void frmCadEquipments::Form_Load() {
  Voq_Proc::CenterForm(*this);
  sTable = "Equipments";
  ReportForm = &Forms().get<frmCadEquipments_Report>();
  sCurrentKey.clear();
  bIsEditing = false;
  bDefaultEscHandler = true;
  StartMasterForm();
  bDefaultF3Search = true;
}

// A missing record and a store error both return false, and the boxes then keep the text they had.
// The code goes through ZeroFill at width 4 in either case.
bool frmCadEquipments::VoqLoad() {
  bool found = false;
  try {
    if (const std::optional<Equipment> e = load_equipment(sCurrentKey)) {
      txtCode.SetText(e->code);
      txtName.SetText(e->desc);
      txtMemo.SetText(e->memo);
      found = true;
    }
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmCadEquipments.VoqLoad()");
  }
  Voq_Proc::FocusFirstControl(*this, false);
  Voq_Proc::SafeSetFocus(ActiveControl());
  txtCode.SetText(Voq_Proc::ZeroFill(txtCode.Text(), 4));
  return found;
}

bool frmCadEquipments::VoqSave() {
  try {
    // Zero from the store is a conflict, not an exception: with an empty key the code was taken
    // meanwhile, with a key the record has gone. The blank first member leaves the key to
    // sCurrentKey.
    if (save_equipment(sCurrentKey, {"", txtCode.Text(), txtName.Text(), txtMemo.Text()}) == 0) {
      ui::MsgBox(sCurrentKey.empty() ? "Já existe um equipamento com este código: foi gravado por "
                                       "outra estação de trabalho."
                                     : "O equipamento foi excluído por outra estação de trabalho.",
                 ui::vbExclamation, core::kAppTitle);
      return false;
    }
    return true;
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmCadEquipments.VoqSave()");
    return false;
  }
}

bool frmCadEquipments::VoqDelete() {
  try {
    // A record already removed elsewhere gives 0, hence false, with no message from here.
    return delete_equipment(sCurrentKey) > 0;
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmCadEquipments.VoqDelete()");
    return false;
  }
}

std::string frmCadEquipments::ValuesValidation() {
  std::vector<std::string> invalid;
  // Trimming makes a box holding only spaces count as missing; both boxes are tested so one
  // message can name them together.
  if (vb::Trim(txtCode.Text()).empty()) invalid.push_back("Código");
  if (vb::Trim(txtName.Text()).empty()) invalid.push_back("Equipamento");
  return registers::validation_message(invalid);
}

// The next three hooks must agree on the control: for the code box they give table, shown column
// and returned column, for another control an empty string.
std::string frmCadEquipments::FindTableName(ui::Control* active) {
  return active == &txtCode ? "Equipments" : "";
}
std::string frmCadEquipments::FindFieldName(ui::Control* active) {
  return active == &txtCode ? "equi_desc" : "";
}
std::string frmCadEquipments::FindReturnFieldName(ui::Control* active) {
  return active == &txtCode ? "equi_PKey" : "";
}

std::string frmCadEquipments::NewByCodeKey() { return equipment_key(txtCode.Text()); }

bool frmCadEquipments::Search(const std::string& sCode) {
  if (ActiveControl() != &txtCode) return false;
  // The key is replaced before the load, so it stays on the typed code even when no record is
  // found.
  sCurrentKey = equipment_key(sCode);
  return VoqLoad();
}

void frmCadEquipments::ReportSortFields() {
  auto* report = dynamic_cast<registers::PartyListReportForm*>(ReportForm);
  if (!report) return;
  // The third sort list is cleared but gets no items; the other two carry the column name behind
  // the padded caption.
  for (ui::ComboBox* list : {&report->cboOrd1, &report->cboOrd2, &report->cboOrd3}) list->Clear();
  for (ui::ComboBox* list : {&report->cboOrd1, &report->cboOrd2}) {
    list->AddItem(Voq_Proc::PadText("Código", 50, 1) + "equi_pkey");
    list->AddItem(Voq_Proc::PadText("Equipamento", 50, 1) + "equi_desc");
  }
}

void frmCadEquipments::txtMemo_LostFocus() {
  // Each line break becomes one space, so "a\r\nb" is kept as "a b".
  txtMemo.SetText(vb::Replace(txtMemo.Text(), "\r\n", " "));
}

void show_equipment(const std::string& key) {
  frmCadEquipments& f = Forms().get<frmCadEquipments>();
  // Load must come before the key is set, because Form_Load would clear it.
  if (!f.loaded()) f.Load();
  f.sCurrentKey = key;
  f.VoqLoad();
  f.Show();
}

}  // namespace products::equipment
