/*
 * Edits the operator record that belongs to an employee, along with its equipment and activity
 * lists. Search sets sCurrentKey, and VoqLoad then shows the operator, or just the employee's code
 * and name if there is no operator record. links_loaded_ is false while VoqLoad writes the
 * controls; once it is true, a change in the code field discards the loaded record through
 * txtCode_Change. VoqSave gathers the fields and list rows into one OperatorRecord, using
 * equipment_keys_ and status_keys_ to get from combo positions to keys. The Edit button follows
 * the result of each lookup.
 */
#include "production/screens/routings/frmCadTechinical_Production.h"

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/masterdata/mod_Cadastro.h"
#include "forms/screens/search/Cls_Search.h"
#include "forms/screens/search/Cls_Search_Distributor.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/ui/toolbar.h"
#include "platform/vb/strings.h"
#include "production/routings/equipment_store.h"
#include "production/screens/routings/frmTechinical_Production_Report.h"
#include "production/screens/routings/link_lists.h"
#include "registers/common/finance_register_support.h"

namespace routings = production::routings;
using namespace production::routings::links;

namespace {

// Position of the hidden key in an equipment row, after the description at 0 and the relation at
// 1. It must change if the columns in the constructor are reordered.
enum { kEquipmentKeyColumn = 2 };

}  // namespace

frmCadTechinical_Production::frmCadTechinical_Production()
    : forms::MasterForm("frmCadTechinical_Production") {
  SetCaption("Operadores");
  txtCode.SetTag("FMU");
  txtCode.SetMaxLength(7);
  panDesc.SetTag("R");
  txtAlia.SetTag("MR");
  txtAlia.SetMaxLength(20);
  txtChave.SetTag("MRS");
  txtChave.SetMaxLength(3);
  perFornecedor.SetCodeWidth(6);
  perFornecedor.SetZeroFill(true);
  // One handler serves both typed codes and the search window, and mode tells it which. key and
  // found are references through which it returns its answer.
  perFornecedor.Search = [this](std::string& key, bool& found, int mode) {
    perFornecedor_Search(key, found, mode);
  };
  for (ui::ComboBox* c : {&cboOS_Status, &cboEquipamentos, &cboDefault}) {
    c->SetStyle(ui::vbComboDropdownList);
  }
  report_view({&lvwEquipamentos, &lvwAtividades});
  lvwEquipamentos.AddColumn(-1, {}, "Equipamento", 3600);
  lvwEquipamentos.AddColumn(-1, {}, "Relação", 1500);
  lvwEquipamentos.AddColumn(-1, {}, "ouqu_pkey", 0);
  lvwAtividades.AddColumn(-1, {}, "Atividade", 5100);
  lvwAtividades.AddColumn(-1, {}, "oper_pkey", 0);
  txtCode.Change = [this] { txtCode_Change(); };
  cmdClose.Click = [this] { cmdClose_Click(); };
  cmdAdd.Click = [this] { cmdAdd_Click(); };
  cmdRemove.Click = [this] { cmdRemove_Click(); };
  cmdBrowse.Click = [this] { cmdBrowse_Click(); };
  cmdAdd_Ativ.Click = [this] { cmdAdd_Ativ_Click(); };
  cmdRemove_Ativ.Click = [this] { cmdRemove_Ativ_Click(); };

  ui::Placement form(*this);
  form.wide(tlbToolBar);
  form.row().field("F&uncionário", txtCode).field(panDesc);
  form.field("Nome/Apelido", txtAlia)
      .field("Prefixo para Identificação no Coletor de Apontamentos:", txtChave)
      .field(chkOS_Apontamento)
      .field(chkOS_Apontamento_Conferencia)
      .field("Sugerir o Status na OS:", cboOS_Status)
      .field("Fornecedor Vinculado:", perFornecedor)
      .wide(fraEquipamentos)
      .wide(fraAtividades)
      .buttons({cmdClose});
  ui::Placement equipment(fraEquipamentos);
  equipment.row().field("Equipamento:", cboEquipamentos).field("Relação:", cboDefault);
  equipment.wide(lvwEquipamentos).buttons({cmdAdd, cmdRemove});
  ui::Placement activities(fraAtividades);
  activities.row().field("Atividade:", panOperacao).field(cmdBrowse);
  activities.wide(lvwAtividades).buttons({cmdAdd_Ativ, cmdRemove_Ativ});
}

void frmCadTechinical_Production::Form_Load() {
  ReportForm = &Forms().get<frmTechinical_Production_Report>();
  Voq_Proc::CenterForm(*this);
  sTable = "Techinical_Production";
  bIsEditing = false;
  sCurrentKey.clear();
  bDefaultEscHandler = true;
  StartMasterForm();
  bDefaultF3Search = true;
  fill_relations(cboDefault);
  try {
    cboEquipamentos.Clear();
    // Kept in step with the combo: cmdAdd_Click takes the key at the position selected in the
    // list.
    equipment_keys_.clear();
    for (const routings::Choice& c : routings::equipment_choices()) {
      cboEquipamentos.AddItem(c.text);
      equipment_keys_.push_back(c.key);
    }
    cboOS_Status.Clear();
    // The vector starts with one empty key to pair with the blank entry added next. Position 0
    // thus means no status in both, and the first real status sits at 1.
    status_keys_.assign(1, std::string());
    cboOS_Status.AddItem("");
    for (const routings::Choice& c : routings::status_choices()) {
      cboOS_Status.AddItem(c.text);
      status_keys_.push_back(c.key);
    }
    cboOS_Status.SetListIndex(0);
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmCadTechinical_Production.Form_Load()");
  }
}

// New is never offered: an operator is made only from an employee typed in the code field.
void frmCadTechinical_Production::Form_Activate() {
  // The base class goes first so that the button choice below is the last one applied.
  MasterForm::Form_Activate();
  show_record_buttons(false);
}

// Edit follows the argument, New is hidden whatever is passed, and the other buttons keep the
// defaults of StandardButtons.
void frmCadTechinical_Production::show_record_buttons(bool edit_visible) {
  forms::StandardButtons shown;
  shown.New = false;
  shown.Edit = edit_visible;
  mod_Cadastro::SetButtonsVisible(&tlbToolBar, shown);
}

// Both lists are emptied before the lookup. An employee who is not yet an operator has no record
// here, so the method returns early and the lists stay blank.
void frmCadTechinical_Production::LoadLinks(const std::string& key) {
  lvwEquipamentos.ClearItems();
  lvwAtividades.ClearItems();
  const auto r = routings::load_operator(key);
  if (!r) return;
  for (const routings::OperatorEquipment& e : r->equipment) {
    ui::ListItem& item = lvwEquipamentos.AddItem(-1, {}, e.desc);
    item.SetSubItems(1, e.holder ? kHolder : kNotHolderLoaded);
    item.SetSubItems(kEquipmentKeyColumn, e.key);
  }
  show_activities(lvwAtividades, r->activities);
}

void frmCadTechinical_Production::ClearLinks() {
  lvwEquipamentos.ClearItems();
  lvwAtividades.ClearItems();
  cboEquipamentos.SetListIndex(-1);
  panOperacao.SetCaption("");
  panOperacao.SetTag("");
  chkOS_Apontamento.SetValue(0);
  chkOS_Apontamento_Conferencia.SetValue(0);
  // The combo can be empty if Form_Load failed before filling it, and then there is no blank entry
  // to select.
  if (cboOS_Status.ListCount() > 0) cboOS_Status.SetListIndex(0);
  perFornecedor.ClearField();
}

// Has three outcomes for sCurrentKey: an operator is shown in full, a plain employee with code and
// name only, and an unknown key clears the fields. The first two return true.
bool frmCadTechinical_Production::VoqLoad() {
  // Keeps txtCode_Change from discarding the record and emptying sCurrentKey while this method is
  // itself writing the code field.
  links_loaded_ = false;
  bool found = false;
  try {
    if (const auto r = routings::load_operator(sCurrentKey)) {
      Voq_Proc::ClearFields(*this);
      // The code is written before the name because txtCode_Change blanks panDesc whatever the
      // value of links_loaded_. The last seven characters of the key are the employee's code.
      txtCode.SetText(vb::Right(sCurrentKey, 7));
      const auto employee = routings::load_employee(sCurrentKey);
      panDesc.SetCaption(employee ? employee->name : std::string());
      txtAlia.SetText(r->alias);
      txtChave.SetText(r->prefix);
      chkOS_Apontamento.SetValue(r->work_appointments ? 1 : 0);
      chkOS_Apontamento_Conferencia.SetValue(r->check_appointments ? 1 : 0);
      perFornecedor.ClearField();
      if (!r->supplier_key.empty()) {
        // Drops the two-character company prefix that VoqSave puts in front: a stored "01000123"
        // shows as "000123". The lookup raised next fills in the supplier's name, without which
        // VoqSave would store no supplier.
        perFornecedor.SetCode(vb::Mid(r->supplier_key, 3));
        perFornecedor.RaiseLookup(ui::kLookupCode);
      }
      // Finds the combo position by key. An empty status key matches position 0, the blank entry.
      for (std::size_t i = 0; i < status_keys_.size(); ++i) {
        if (status_keys_[i] == r->status_key) cboOS_Status.SetListIndex(static_cast<int>(i));
      }
      found = true;
    } else if (const auto employee = routings::load_employee(sCurrentKey)) {
      // Counts as found although no operator exists, so that Edit becomes available and a later
      // save can create the record.
      Voq_Proc::ClearFields(*this);
      txtCode.SetText(employee->code);
      panDesc.SetCaption(employee->name);
      found = true;
    } else {
      bIsEditing = false;
      Voq_Proc::ClearFields(*this);
    }
    // The tag and the Edit button switch together, and VoqLoadField sets the same pair on its own
    // lookups.
    txtCode.SetTag(found ? "FMUN" : "FMU");
    show_record_buttons(found);
    LoadLinks(sCurrentKey);
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmCadTechinical_Production.VoqLoad()");
  }
  // Placed after the catch so that it also runs when loading fails. Left false, it would stop
  // txtCode_Change from discarding a record when the code is edited.
  links_loaded_ = true;
  Voq_Proc::FocusFirstControl(*this, false);
  Voq_Proc::SafeSetFocus(ActiveControl());
  return found;
}

// A lighter lookup than VoqLoad, answering only for the code field. It reads sFieldKey, fills just
// code, name and alias, and loads no lists. Other controls get false.
bool frmCadTechinical_Production::VoqLoadField() {
  bool found = false;
  if (ActiveControl() == &txtCode) {
    try {
      const std::string key = sFieldKey;
      // The employee decides the result; the operator record is optional and contributes only the
      // alias.
      if (const auto employee = routings::load_employee(key)) {
        txtCode.SetText(employee->code);
        panDesc.SetCaption(employee->name);
        if (const auto r = routings::load_operator(key)) txtAlia.SetText(r->alias);
        show_record_buttons(true);
        txtCode.SetTag("FMUN");
        found = true;
      } else {
        txtCode.SetTag("FMU");
        bIsEditing = false;
      }
    } catch (...) {
      Marn_Generic::HandleError(true, true, "frmCadTechinical_Production.VoqLoadField()");
    }
  }
  Voq_Proc::SafeSetFocus(ActiveControl());
  return found;
}

// Takes all values from the controls, and builds the key from the typed code instead of
// sCurrentKey, which is updated only once the store has accepted the record.
bool frmCadTechinical_Production::VoqSave() {
  routings::OperatorRecord r;
  r.alias = txtAlia.Text();
  r.prefix = txtChave.Text();
  r.work_appointments = chkOS_Apontamento.Value() == 1;
  r.check_appointments = chkOS_Apontamento_Conferencia.Value() == 1;
  const int status = cboOS_Status.ListIndex();
  // Position 0 is the blank entry and -1 means nothing is selected; both leave the status key
  // empty. The upper bound protects the vector access below.
  if (status > 0 && status < static_cast<int>(status_keys_.size())) {
    r.status_key = status_keys_[static_cast<std::size_t>(status)];
  }
  // The name, not the code, decides whether there is a supplier, since the lookup leaves the name
  // empty for an unknown code. Such a code is therefore not stored.
  if (!vb::Trim(perFornecedor.Description()).empty()) {
    r.supplier_key = Session().CompanyCode + perFornecedor.Code();
  }
  for (int i = 1; i <= lvwEquipamentos.ItemCount(); ++i) {
    ui::ListItem& line = lvwEquipamentos.Item(i);
    // Key, description and holder are filled by position. The relation text must equal kHolder
    // exactly for the holder flag to be set.
    r.equipment.push_back(
        {line.SubItems(kEquipmentKeyColumn), line.Text(), line.SubItems(1) == kHolder});
  }
  r.activities = listed_activities(lvwAtividades);
  const std::string key = routings::operator_key(txtCode.Text());
  try {
    if (routings::save_operator(key, r) == 0) {
      warn("O funcionário deste código não existe: o operador não foi gravado.");
      return false;
    }
    sCurrentKey = key;
    return true;
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmCadTechinical_Production.VoqSave()");
    return false;
  }
}

// An operator named by appointments stays; its link rows go with it.
bool frmCadTechinical_Production::VoqDelete() {
  if (sCurrentKey.empty()) return false;
  try {
    // A false answer stops here, before anything is deleted. Past this point the result depends on
    // whether the store removed at least one row.
    if (!free_to_delete(routings::operator_uses(sCurrentKey), "Este operador")) return false;
    return routings::delete_operator(sCurrentKey) > 0;
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmCadTechinical_Production.VoqDelete()");
    return false;
  }
}

bool frmCadTechinical_Production::VoqBeforeAction(const std::string& sAction) {
  // Edit is refused while the code is blank, because without a code there is no employee to build
  // the operator from. This test ignores case, whereas the one for "BNew" does not.
  if (vb::UCase(sAction) == "BEDIT" && vb::Trim(txtCode.Text()).empty()) return false;
  if (sAction == "BNew") ClearLinks();
  return true;
}

void frmCadTechinical_Production::VoqAfterAction(const std::string&) {}

std::string frmCadTechinical_Production::ValuesValidation() {
  std::vector<std::string> invalid;
  if (vb::Trim(txtCode.Text()).empty()) invalid.push_back("Código");
  // An empty name panel means no employee has been shown for the code. The alias is tested only
  // when a name is present, so at most one of these two entries is reported.
  if (vb::Trim(panDesc.Caption()).empty()) {
    invalid.push_back("Apelido");
  } else if (vb::Trim(txtAlia.Text()).empty()) {
    invalid.push_back("Nome/Apelido");
  }
  std::string message = registers::validation_message(invalid);
  const std::string prefix = vb::Trim(txtChave.Text());
  // The prefix may be left out, but once given it must have exactly three characters after
  // trimming: "12" is refused and "012" passes. Only the length is checked.
  if (!prefix.empty() && vb::Len(prefix) != 3) {
    const std::string fault = "O prefixo deve ter 3 dígitos";
    if (invalid.empty()) return fault;
    // The prefix fault is listed after the fields' but not counted.
    const std::size_t cr = message.find('\r', message.find('\r') + 1);
    message.insert(cr, ", " + fault);
  }
  return message;
}

// The table, the field and the returned key column must describe the same lookup, so this method
// and the next two all test for txtCode and give an empty string for other controls.
std::string frmCadTechinical_Production::FindTableName(ui::Control* active) {
  return active == &txtCode ? "Techinical_Production" : "";
}
std::string frmCadTechinical_Production::FindFieldName(ui::Control* active) {
  return active == &txtCode ? "tcpr_alia" : "";
}
std::string frmCadTechinical_Production::FindReturnFieldName(ui::Control* active) {
  return active == &txtCode ? "tcpr_pkey" : "";
}
std::string frmCadTechinical_Production::FindWhereClause(ui::Control*) { return {}; }

std::string frmCadTechinical_Production::NewByCodeKey() {
  return routings::operator_key(txtCode.Text());
}

// Accepts searches from the code field only, and sets sCurrentKey first because VoqLoad reads its
// key from there.
bool frmCadTechinical_Production::Search(const std::string& sCode) {
  if (ActiveControl() != &txtCode) return false;
  sCurrentKey = routings::operator_key(sCode);
  return VoqLoad();
}

void frmCadTechinical_Production::ReportSortFields() {
  auto* report = dynamic_cast<registers::PartyListReportForm*>(ReportForm);
  if (!report) return;
  for (ui::ComboBox* list : {&report->cboOrd1, &report->cboOrd2, &report->cboOrd3}) list->Clear();
  for (ui::ComboBox* list : {&report->cboOrd1, &report->cboOrd2}) {
    // Sorts by the key, whose last seven characters are the operator's code.
    list->AddItem(Voq_Proc::PadText("Código", 50, 1) + "tcpr_pkey");
    list->AddItem(Voq_Proc::PadText("Nome", 50, 1) + "tcpr_alia");
  }
  report->sTable = "Techinical_Production";
}

void frmCadTechinical_Production::cmdClose_Click() { Unload(); }

// Makes sure a changed code is never shown beside another person's data: a loaded record is
// discarded, and the name is blanked on every change.
void frmCadTechinical_Production::txtCode_Change() {
  if (links_loaded_ && !vb::Trim(sCurrentKey).empty()) {
    show_record_buttons(false);
    Voq_Proc::ClearFields(*this);
    perFornecedor.SetCode("");
    // With the key empty, further keystrokes skip this block and only blank the name, so the form
    // is cleared once per loaded record.
    sCurrentKey.clear();
  }
  panDesc.SetCaption("");
}

// In the code mode it pads what was typed, so 123 becomes 000123, prefixes the company code to
// form the key and looks up the name. An unknown supplier gives an empty name and found = false.
void frmCadTechinical_Production::perFornecedor_Search(std::string& key, bool& found, int mode) {
  if (mode != ui::kLookupSearch) {
    const std::string code = Voq_Proc::ZeroFill(perFornecedor.Code(), 6);
    perFornecedor.SetCode(code);
    key = Session().CompanyCode + code;
    const std::string name = routings::supplier_name(key);
    perFornecedor.SetDescription(name);
    found = !name.empty();
    return;
  }
  Cls_Search holder;
  Cls_Search_Distributor& search = holder.Of<Cls_Search_Distributor>();
  if (search.ShowSearch() && !search.DistributorKey().empty()) {
    key = search.DistributorKey();
    perFornecedor.SetCode(vb::Mid(key, 3));
    perFornecedor.SetDescription(routings::supplier_name(key));
  }
  // Judged by the name on screen, not by the search result. If the user cancels, key is unchanged
  // and a supplier named earlier still counts as found.
  found = !vb::Trim(perFornecedor.Description()).empty();
}

// Adds a row on the form only; the link is stored when the record is saved. The relation text
// comes from cboDefault and is what VoqSave later compares with kHolder.
void frmCadTechinical_Production::cmdAdd_Click() {
  const auto key = chosen(cboEquipamentos, equipment_keys_, lvwEquipamentos, kEquipmentKeyColumn,
                          "Selecione corretamente o equipamento primeiro.",
                          "Este equipamento já se encontra relacionado.");
  if (!key) return;
  ui::ListItem& item =
      lvwEquipamentos.AddItem(-1, {}, vb::Trim(cboEquipamentos.List(cboEquipamentos.ListIndex())));
  item.SetSubItems(1, cboDefault.Text());
  item.SetSubItems(kEquipmentKeyColumn, *key);
  // Deselected only after its text has been read above, so that the next addition needs a fresh
  // choice.
  cboEquipamentos.SetListIndex(-1);
}

void frmCadTechinical_Production::cmdRemove_Click() { remove_selected(lvwEquipamentos); }

void frmCadTechinical_Production::cmdBrowse_Click() { pick_activity(panOperacao); }

void frmCadTechinical_Production::cmdAdd_Ativ_Click() {
  add_picked_activity(panOperacao, lvwAtividades);
}

void frmCadTechinical_Production::cmdRemove_Ativ_Click() { remove_selected(lvwAtividades); }
