/*
 * Edits one equipment together with its operators, activities and shifts, keeping changes in the
 * controls until the record is saved. Form_Load fills the operator and shift combos and, in step
 * with them, two vectors of keys, so that a combo position can be turned into a database key.
 * VoqLoad copies the stored record into the fields and LoadLinks rebuilds the three lists; the add
 * and remove buttons touch only those lists. VoqSave reads everything back into one Equipment.
 * sCurrentKey links these steps: it selects the record to load or delete, and when empty it marks
 * a save as a new record.
 */
#include "production/screens/routings/frmCadOurEquipments.h"

#include <memory>

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "production/routings/typed_number.h"
#include "production/screens/routings/frmOurEquipments_Report.h"
#include "production/screens/routings/link_lists.h"
#include "registers/common/finance_register_support.h"

namespace routings = production::routings;
using namespace production::routings::links;

namespace {

// Sub-item positions of the zero-width key columns; they must follow the AddColumn order in the
// constructor. For shifts the description is 0, start and end are 1 and 2, and the seven days take
// 3 to 9, which leaves 10 for the key.
enum { kOperatorKeyColumn = 3, kShiftKeyColumn = 10 };

// The operator's code as the lists show it: the key without company and branch.
std::string operator_code(const std::string& key) { return vb::Mid(key, 6); }

}  // namespace

frmCadOurEquipments::frmCadOurEquipments() : forms::MasterForm("frmCadOurEquipments") {
  SetCaption("Nossos Equipamentos e Recursos");
  txtCode.SetTag("FMUN");
  txtCode.SetMaxLength(4);
  txtName.SetTag("LMRO");
  txtName.SetMaxLength(60);
  txtMemo.SetTag("LMR");
  txtMemo.SetMaxLength(100);
  txtCusto_Hora.SetTag("LMRS");
  txtCusto_Hora.SetMaxLength(14);
  txtTripulacao.SetTag("LMRS");
  txtTripulacao.SetMaxLength(6);
  cboOperadores.SetStyle(ui::vbComboDropdownList);
  cboDefault.SetStyle(ui::vbComboDropdownList);
  cboTurnos.SetStyle(ui::vbComboDropdownList);
  TabControl1.SetTabCaption(0, "Operadores");
  TabControl1.SetTabCaption(1, "Atividades");
  TabControl1.SetTabCaption(2, "Turnos");
  report_view({&lvwOperadores, &lvwAtividades, &lvwTurnos});
  lvwOperadores.AddColumn(-1, {}, "Código", 1100);
  lvwOperadores.AddColumn(-1, {}, "Operador", 2600);
  lvwOperadores.AddColumn(-1, {}, "Relação", 1500);
  // Zero width hides the full key from the user while each row still carries it; VoqSave takes the
  // key from here, because the visible code lacks the company and branch part.
  lvwOperadores.AddColumn(-1, {}, "tcpr_pkey", 0);
  lvwAtividades.AddColumn(-1, {}, "Atividade", 5200);
  lvwAtividades.AddColumn(-1, {}, "oper_pkey", 0);
  lvwTurnos.AddColumn(-1, {}, "Descrição do Turno", 2200);
  for (const char* c : {"Hora Início", "Hora Fim"})
    lvwTurnos.AddColumn(-1, {}, c, 900, ui::lvwColumnCenter);
  // The order matters: add_shift_line writes days[0] under the first of these headings and days[6]
  // under the last.
  for (const char* d : {"Dom", "Seg", "Ter", "Qua", "Qui", "Sex", "Sab"}) {
    lvwTurnos.AddColumn(-1, {}, d, 450, ui::lvwColumnCenter);
  }
  lvwTurnos.AddColumn(-1, {}, "turn_pkey", 0);
  cmdClose.Click = [this] { cmdClose_Click(); };
  cmdAdd.Click = [this] { cmdAdd_Click(); };
  cmdRemove.Click = [this] { cmdRemove_Click(); };
  cmdBrowse.Click = [this] { cmdBrowse_Click(); };
  cmdAdd_Ativ.Click = [this] { cmdAdd_Ativ_Click(); };
  cmdRemove_Ativ.Click = [this] { cmdRemove_Ativ_Click(); };
  cmdTurno_Add.Click = [this] { cmdTurno_Add_Click(); };
  cmdTurno_Remove.Click = [this] { cmdTurno_Remove_Click(); };
  txtMemo.LostFocus = [this] { txtMemo_LostFocus(); };

  ui::Placement form(*this);
  form.wide(cmbToolbar)
      .field("Código:", txtCode)
      .field("Equipamento:", txtName)
      .field("Observações:", txtMemo);
  form.row()
      .field("Custo Hora:", txtCusto_Hora)
      .field("Tripulação Máxima (0=Infinito):", txtTripulacao);
  form.field(chkInativo).wide(TabControl1).buttons({cmdClose});
  ui::Placement(TabControl1, 0).wide(fraOperadores);
  ui::Placement operators(fraOperadores);
  operators.row().field("Operador:", cboOperadores).field("Relação:", cboDefault);
  operators.wide(lvwOperadores).buttons({cmdAdd, cmdRemove});
  ui::Placement(TabControl1, 1).wide(fraAtividades);
  ui::Placement activities(fraAtividades);
  activities.row().field("Atividade:", panOperacao).field(cmdBrowse);
  activities.wide(lvwAtividades).buttons({cmdAdd_Ativ, cmdRemove_Ativ});
  ui::Placement(TabControl1, 2).wide(fraTurnos);
  ui::Placement shifts(fraTurnos);
  shifts.field("Turno:", cboTurnos).wide(lvwTurnos).buttons({cmdTurno_Add, cmdTurno_Remove});
}

void frmCadOurEquipments::Form_Load() {
  Voq_Proc::CenterForm(*this);
  sTable = "Our_Equipments";
  ReportForm = &Forms().get<frmOurEquipments_Report>();
  sCurrentKey.clear();
  bDefaultEscHandler = true;
  bIsEditing = false;
  StartMasterForm();
  bDefaultF3Search = true;
  fill_relations(cboDefault);
  try {
    cboOperadores.Clear();
    // The vector is cleared and filled together with the combo. Entry i of one must stay entry i
    // of the other, or cmdAdd_Click would link a different operator from the one displayed.
    operator_keys_.clear();
    for (const routings::Choice& c : routings::operator_choices()) {
      cboOperadores.AddItem(operator_code(c.key) + " - " + c.text);
      operator_keys_.push_back(c.key);
    }
    cboTurnos.Clear();
    shift_keys_.clear();
    for (const routings::Shift& s : routings::shift_choices()) {
      cboTurnos.AddItem(s.desc);
      shift_keys_.push_back(s.key);
    }
    // The first shift is preselected, but only when there is one, since an empty combo has no
    // entry 0.
    if (cboTurnos.ListCount() > 0) cboTurnos.SetListIndex(0);
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmCadOurEquipments.Form_Load()");
  }
}

// Tests the key built from the code as typed, not sCurrentKey. A failed query is reported and then
// answers false, the same as a code that is not in use.
bool frmCadOurEquipments::Exist() {
  try {
    return routings::equipment_exists(NewByCodeKey());
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmCadOurEquipments.Exist()");
    return false;
  }
}

// Shared by LoadLinks and cmdTurno_Add_Click, so that stored shifts and newly added ones get the
// same columns and the same hidden key that VoqSave reads.
void frmCadOurEquipments::add_shift_line(const routings::Shift& s) {
  ui::ListItem& item = lvwTurnos.AddItem(-1, {}, s.desc);
  item.SetSubItems(1, s.start);
  item.SetSubItems(2, s.end);
  // Day d goes to sub-item 3 + d, so day 0 fills 3 and day 6 fills 9, the last one before the key
  // column.
  for (int d = 0; d < 7; ++d) item.SetSubItems(3 + d, s.days[d] ? "S" : "N");
  item.SetSubItems(kShiftKeyColumn, s.key);
}

// The lists are emptied before the lookup, so a key without a record leaves them blank instead of
// showing the links of the previous equipment.
void frmCadOurEquipments::LoadLinks(const std::string& key) {
  lvwOperadores.ClearItems();
  lvwAtividades.ClearItems();
  lvwTurnos.ClearItems();
  const auto e = routings::load_equipment(key);
  if (!e) return;
  for (const routings::EquipmentOperator& o : e->operators) {
    ui::ListItem& item = lvwOperadores.AddItem(-1, {}, operator_code(o.key));
    item.SetSubItems(1, o.alias);
    // The flag lives in the row only as this text. VoqSave turns it back by comparing with
    // kHolder, so a row with other wording is stored as not being the holder.
    item.SetSubItems(2, o.holder ? kHolder : kNotHolderLoaded);
    item.SetSubItems(kOperatorKeyColumn, o.key);
  }
  show_activities(lvwAtividades, e->activities);
  for (const routings::Shift& s : e->shifts) add_shift_line(s);
}

void frmCadOurEquipments::ClearLinks() {
  lvwOperadores.ClearItems();
  cboOperadores.SetListIndex(-1);
  lvwAtividades.ClearItems();
  panOperacao.SetCaption("");
  panOperacao.SetTag("");
  // The flag is not a link, but it is reset along with them so that a new equipment starts out
  // active.
  chkInativo.SetValue(0);
}

// Loads the record named by sCurrentKey, which the caller must set first. When there is no such
// record the fields are left as they were and the result is false.
bool frmCadOurEquipments::VoqLoad() {
  bool found = false;
  try {
    if (const auto e = routings::load_equipment(sCurrentKey)) {
      found = true;
      txtCode.SetText(e->code);
      txtName.SetText(e->desc);
      txtMemo.SetText(e->memo);
      // VoqSave parses these two texts again, so a loaded record saved without edits stores the
      // cost and crew as formatted here, with two decimals and none.
      txtCusto_Hora.SetText(vb::Format(db::Value(e->hour_cost), "#,##0.00"));
      txtTripulacao.SetText(vb::Format(db::Value(e->crew), "0"));
      chkInativo.SetValue(e->inactive ? 1 : 0);
      LoadLinks(sCurrentKey);
    }
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmCadOurEquipments.VoqLoad()");
  }
  Voq_Proc::FocusFirstControl(*this, false);
  Voq_Proc::SafeSetFocus(ActiveControl());
  // Runs after a miss as well, when the field still holds what the user typed: 12 becomes 0012.
  txtCode.SetText(Voq_Proc::ZeroFill(txtCode.Text(), 4));
  return found;
}

// Rebuilds the whole record from the controls, so the rows on screen at this moment are the links
// that get handed to the store. sCurrentKey moves to the new key only after a successful write; a
// refusal or an exception leaves it as it was.
bool frmCadOurEquipments::VoqSave() {
  routings::Equipment e;
  e.code = txtCode.Text();
  e.desc = txtName.Text();
  e.memo = txtMemo.Text();
  e.hour_cost = routings::typed_number_or_zero(txtCusto_Hora.Text());
  e.crew = routings::typed_number_or_zero(txtTripulacao.Text());
  e.inactive = chkInativo.Value() == 1;
  // List rows count from 1, not from 0, hence the inclusive upper bound.
  for (int i = 1; i <= lvwOperadores.ItemCount(); ++i) {
    ui::ListItem& line = lvwOperadores.Item(i);
    // The braces fill key, alias and holder by position, so this order must match the members of
    // EquipmentOperator.
    e.operators.push_back(
        {line.SubItems(kOperatorKeyColumn), line.SubItems(1), line.SubItems(2) == kHolder});
  }
  e.activities = listed_activities(lvwAtividades);
  for (int i = 1; i <= lvwTurnos.ItemCount(); ++i) {
    // Only the key is filled in. The times and days shown in the row are not copied, because the
    // equipment just refers to the shift.
    routings::Shift s;
    s.key = lvwTurnos.Item(i).SubItems(kShiftKeyColumn);
    e.shifts.push_back(s);
  }
  const std::string key = routings::equipment_key(txtCode.Text());
  try {
    // Zero means nothing was stored. The old key tells the two causes apart: if it is empty, a new
    // record met a code already in use; if it is set, the record being changed no longer exists.
    if (routings::save_equipment(sCurrentKey, key, e) == 0) {
      warn(sCurrentKey.empty()
               ? "Já existe um equipamento com este código: foi gravado por outra estação de "
                 "trabalho."
               : "O equipamento foi excluído por outra estação de trabalho.");
      return false;
    }
    sCurrentKey = key;
    return true;
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmCadOurEquipments.VoqSave()");
    return false;
  }
}

// An equipment still named by routes, routing sheets or appointments stays; deleting it would
// leave them pointing at nothing.
bool frmCadOurEquipments::VoqDelete() {
  if (sCurrentKey.empty()) return false;
  try {
    // The uses are checked before the delete, and a false answer ends the method with the record
    // untouched. A delete that removes no rows also returns false.
    if (!free_to_delete(routings::equipment_uses(sCurrentKey), "Este equipamento")) return false;
    return routings::delete_equipment(sCurrentKey) > 0;
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmCadOurEquipments.VoqDelete()");
    return false;
  }
}

// No action is ever blocked here, as the result is true in each case. The name is compared with
// exact case, so only "BNew" empties the link controls.
bool frmCadOurEquipments::VoqBeforeAction(const std::string& sAction) {
  if (sAction == "BNew") ClearLinks();
  return true;
}

void frmCadOurEquipments::VoqAfterAction(const std::string&) {}

// Just the code and the name are required. Both are trimmed first, so a field holding only spaces
// counts as missing.
std::string frmCadOurEquipments::ValuesValidation() {
  std::vector<std::string> invalid;
  if (vb::Trim(txtCode.Text()).empty()) invalid.push_back("Código");
  if (vb::Trim(txtName.Text()).empty()) invalid.push_back("Nome do Equipamento");
  return registers::validation_message(invalid);
}

// This method and the next two describe one lookup on the code field: the table, the field and the
// key column to return. They must agree on the control they test; for any control other than
// txtCode all three give an empty string.
std::string frmCadOurEquipments::FindTableName(ui::Control* active) {
  return active == &txtCode ? "Our_Equipments" : "";
}
std::string frmCadOurEquipments::FindFieldName(ui::Control* active) {
  return active == &txtCode ? "ouqu_desc" : "";
}
std::string frmCadOurEquipments::FindReturnFieldName(ui::Control* active) {
  return active == &txtCode ? "ouqu_PKey" : "";
}
std::string frmCadOurEquipments::FindWhereClause(ui::Control*) { return {}; }

std::string frmCadOurEquipments::NewByCodeKey() { return routings::equipment_key(txtCode.Text()); }

// A search started from another control is refused before anything changes. The key has to be
// stored before VoqLoad, which takes no argument and reads sCurrentKey.
bool frmCadOurEquipments::Search(const std::string& sCode) {
  if (ActiveControl() != &txtCode) return false;
  sCurrentKey = routings::equipment_key(sCode);
  return VoqLoad();
}

// Offers the sort choices on the report form, and does nothing if ReportForm is null or of another
// type. The third combo is emptied and left without choices.
void frmCadOurEquipments::ReportSortFields() {
  auto* report = dynamic_cast<registers::PartyListReportForm*>(ReportForm);
  if (!report) return;
  for (ui::ComboBox* list : {&report->cboOrd1, &report->cboOrd2, &report->cboOrd3}) list->Clear();
  for (ui::ComboBox* list : {&report->cboOrd1, &report->cboOrd2}) {
    // The column name follows the label padded to 50, so one entry carries both the text to read
    // and the field to sort by.
    list->AddItem(Voq_Proc::PadText("Código", 50, 1) + "ouqu_code");
    list->AddItem(Voq_Proc::PadText("Equipamento", 50, 1) + "ouqu_desc");
  }
}

void frmCadOurEquipments::cmdClose_Click() { Unload(); }

// Adds a row to the list without touching the database. chosen() receives one message for a
// missing selection and one for an operator already listed; without a key from it nothing is
// added.
void frmCadOurEquipments::cmdAdd_Click() {
  const auto key = chosen(cboOperadores, operator_keys_, lvwOperadores, kOperatorKeyColumn,
                          "Selecione corretamente o operador primeiro.",
                          "Este operador já se encontra relacionado.");
  if (!key) return;
  const std::string entry = cboOperadores.List(cboOperadores.ListIndex());
  // The entry was built as code, " - " and name. For "0000123 - Ana" the separator is found at 8,
  // and Mid from 11 yields "Ana". InStr stops at the first match, so a name with its own dash is
  // kept whole, and 0 means no separator, in which case the full entry is used.
  const long dash = vb::InStr(entry, " - ");
  ui::ListItem& item = lvwOperadores.AddItem(-1, {}, operator_code(*key));
  item.SetSubItems(1, dash > 0 ? vb::Mid(entry, dash + 3) : entry);
  item.SetSubItems(2, cboDefault.Text());
  item.SetSubItems(kOperatorKeyColumn, *key);
}

void frmCadOurEquipments::cmdRemove_Click() { remove_selected(lvwOperadores); }

void frmCadOurEquipments::cmdBrowse_Click() { pick_activity(panOperacao); }

void frmCadOurEquipments::cmdAdd_Ativ_Click() { add_picked_activity(panOperacao, lvwAtividades); }

void frmCadOurEquipments::cmdRemove_Ativ_Click() { remove_selected(lvwAtividades); }

void frmCadOurEquipments::cmdTurno_Add_Click() {
  const auto key = chosen(cboTurnos, shift_keys_, lvwTurnos, kShiftKeyColumn,
                          "Nenhum turno foi selecionado.", "Turno já adicionado.");
  if (!key) return;
  try {
    // The combo holds just the description and the vector just the key, so the times and days are
    // read from the store. If the shift no longer exists, no row is added.
    if (const auto s = routings::load_shift(*key)) add_shift_line(*s);
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmCadOurEquipments.cmdTurno_Add_Click()");
  }
}

void frmCadOurEquipments::cmdTurno_Remove_Click() { remove_selected(lvwTurnos); }

// Turns each line break into one space when the field loses focus, so pasted lines "a" and "b" are
// kept as the single line "a b".
void frmCadOurEquipments::txtMemo_LostFocus() {
  txtMemo.SetText(vb::Replace(txtMemo.Text(), "\r\n", " "));
}
