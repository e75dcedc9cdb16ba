/*
 * Edits the company's vehicles and the odometer readings that belong to each one. The two are
 * saved differently: a vehicle's columns travel through show and values, while cmdAdicionar_Click
 * and cmdRemover_Click change the readings at once and reload the grid with Carregar_Km. The cost
 * centre and the employee are kept as keys behind the text the user sees, the first in the Tag of
 * panCentroCusto and the second in perEmployee, and values saves those keys, not the captions.
 */
#include "services/screens/setup/frmCad_Veiculos.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_error.h"
#include "core/data/recordset_fields.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Acc.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "registers/employee/employee_lookups.h"
#include "registers/screens/cost_centre/frmAccount_Hierarquico.h"
#include "services/setup/company_vehicle_store.h"

namespace services::setup {

namespace {

// The first two letters are the stored value: show compares them with veic_uf and values cuts them
// out again, so each entry has to begin with its own two-letter code. Entry 0 is blank and stands
// for no state.
constexpr const char* kStates[] = {"",
                                   "AC - Acre",
                                   "AL - Alagoas",
                                   "AP - Amapá",
                                   "AM - Amazonas",
                                   "BA - Bahia",
                                   "CE - Ceará",
                                   "DF - Distrito Federal",
                                   "ES - Espírito Santo",
                                   "GO - Goiás",
                                   "MA - Maranhão",
                                   "MT - Mato Grosso",
                                   "MS - Mato Grosso do Sul",
                                   "MG - Minas Gerais",
                                   "PA - Pará",
                                   "PB - Paraíba",
                                   "PR - Paraná",
                                   "PE - Pernambuco",
                                   "PI - Piauí",
                                   "RJ - Rio de Janeiro",
                                   "RS - Rio Grande do Sul",
                                   "RN - Rio Grande do Norte",
                                   "RO - Rondônia",
                                   "RR - Roraima",
                                   "SC - Santa Catarina",
                                   "SE - Sergipe",
                                   "SP - São Paulo",
                                   "TO - Tocantins",
                                   "EX - Exterior"};

}  // namespace

frmCad_Veiculos::frmCad_Veiculos()
    : SimpleRegisterForm(
          {"frmCad_Veiculos", "Nossos Veículos", "Veiculos", "veic", "veic_desc", "veic_pkey"},
          {"Veiculos",
           "veic_pkey",
           registers::KeyScope::Code,
           3,
           {{"Veiculos_KM", "vekm_veic_fkey", "Registros de Km"}}}) {
  txtCode.SetTag("FMUN");
  txtCode.SetMaxLength(3);
  txtCode.SetBackColor(ui::RGB(192, 255, 192));
  txtDesc.SetTag("LMRO");
  txtDesc.SetMaxLength(60);
  txtDesc.SetBackColor(ui::RGB(255, 255, 192));
  txtChapa.SetTag("LMR");
  txtChapa.SetMaxLength(10);
  txtMemo.SetTag("LMR");
  txtMemo.SetMultiLine(true);
  for (const char* s : kStates) cboUF.AddItem(s);
  perEmployee.SetCodeWidth(7);
  perEmployee.Search = [this](std::string& k, bool& f, int m) { perEmployee_Search(k, f, m); };
  cmdBrowse.Click = [this] { cmdBrowse_Click(); };
  cmdAdicionar.Click = [this] { cmdAdicionar_Click(); };
  cmdRemover.Click = [this] { cmdRemover_Click(); };
  cmdClose.Click = [this] { cmdClose_Click(); };
  tabVeiculo.SetTabCaption(0, "Geral");
  tabVeiculo.SetTabCaption(1, "Registro de Km");
  ui::Placement(*this)
      .wide(tlbToolBar)
      .field("&Código", txtCode)
      .field("&Descrição", txtDesc)
      .wide(tabVeiculo)
      .buttons({cmdClose});
  ui::Placement(tabVeiculo, 0)
      .row()
      .field("Chapa:", txtChapa)
      .field("UF:", cboUF)
      .done()
      .row()
      .field("Centro de Custo:", panCentroCusto)
      .field(cmdBrowse)
      .done()
      .field("Colaborador utilizador:", perEmployee)
      .field("Observações:", txtMemo);
  ui::Placement(tabVeiculo, 1)
      .row()
      .field("Data da Leitura:", dtpData)
      .field("Km Aferido:", txtKM)
      .field(cmdAdicionar)
      .field(cmdRemover)
      .done()
      .wide(rptKm);
  // The third column has width 0 and is therefore hidden; it carries the reading's key, which
  // cmdRemover_Click reads as Item(2). The order here must match the order in which Carregar_Km
  // adds its items.
  const std::pair<const char*, int> columns[] = {{"Leitura", 50}, {"Km", 50}, {"vekm_pkey", 0}};
  int c = 0;
  for (const auto& [caption, width] : columns)
    rptKm.Columns().Add(c++, caption, width).SetVisible(width > 0);
  rptKm.Columns().Column(0).SetAlignment(ui::vbCenter);
  rptKm.Columns().Column(0).SetHeaderAlignment(ui::vbCenter);
  rptKm.Columns().Column(1).SetAlignment(ui::vbRightJustify);
  rptKm.Columns().Column(1).SetHeaderAlignment(ui::vbRightJustify);
}

void frmCad_Veiculos::Form_Load() {
  SimpleRegisterForm::Form_Load();
  // The reading date starts from the server's date, not the workstation's clock. Neither show nor
  // reset_untagged changes it.
  dtpData.SetValue(Marn_Generic::GetServerDate());
}

bool frmCad_Veiculos::VoqBeforeAction(const std::string& sAction) {
  if (vb::UCase(sAction) == "BNEW") {
    cboUF.SetListIndex(0);
    // Caption and tag are cleared together. A tag left behind would save the previous vehicle's
    // cost centre with the new one, although the panel looked empty.
    panCentroCusto.SetCaption("");
    panCentroCusto.SetTag("");
  }
  return SimpleRegisterForm::VoqBeforeAction(sAction);
}

void frmCad_Veiculos::reset_untagged() {
  cboUF.SetListIndex(0);
  panCentroCusto.SetCaption("");
  panCentroCusto.SetTag("");
  perEmployee.ClearField();
  // Called without a vehicle so that the readings of the one shown before leave the grid.
  Carregar_Km("");
}

void frmCad_Veiculos::show(const db::Recordset& row) {
  txtCode.SetText(core::text_of(row, "veic_code"));
  txtDesc.SetText(core::trimmed(row, "veic_desc"));
  txtMemo.SetText(core::trimmed(row, "veic_memo"));
  txtChapa.SetText(core::trimmed(row, "veic_chapa"));
  const std::string uf = core::trimmed(row, "veic_uf");
  // Entry 0 stays selected when veic_uf is empty or matches no entry. A stored "SP" selects "SP -
  // São Paulo"; the comparison is exact, so letter case counts.
  cboUF.SetListIndex(0);
  for (int i = 1; i < cboUF.ListCount(); ++i)
    if (vb::Left(cboUF.List(i), 2) == uf) cboUF.SetListIndex(i);
  const std::string account = core::trimmed(row, "veic_acco_fkey");
  // The tag takes the key that values will save; the caption is for display only.
  panCentroCusto.SetTag(account);
  panCentroCusto.SetCaption(
      account.empty() ? "" : registers::employee_lookups::cost_centre_caption(account, true));
  const std::string employee = core::trimmed(row, "veic_empl_fkey");
  if (employee.empty()) {
    perEmployee.ClearField();
  } else {
    // Mid counts from 1, so this drops the first five characters: "ABCDE0000042" leaves "0000042",
    // the seven-digit code. The lookup raised next has to fill in the name, because values saves
    // no employee while the description is empty.
    perEmployee.SetCode(vb::Mid(employee, 6));
    perEmployee.RaiseLookup(ui::kLookupCode);
  }
  Carregar_Km(core::text_of(row, "veic_pkey"));
}

registers::ColumnValues frmCad_Veiculos::values(bool inserting) {
  registers::ColumnValues v;
  if (inserting) v.emplace_back("veic_code", db::Value(typed_code()));
  // Used for the two foreign keys, so that a missing cost centre or employee is sent as a default
  // db::Value and not as an empty text.
  const auto text_or_null = [](const std::string& s) {
    return s.empty() ? db::Value() : db::Value(s);
  };
  v.emplace_back("veic_desc", db::Value(vb::Trim(txtDesc.Text())));
  v.emplace_back("veic_memo", db::Value(vb::Trim(txtMemo.Text())));
  v.emplace_back("veic_chapa", db::Value(vb::Trim(txtChapa.Text())));
  // "SP - São Paulo" is saved as "SP". The blank entry is saved as an empty text, which show turns
  // back into entry 0.
  v.emplace_back("veic_uf", db::Value(vb::Trim(vb::Left(cboUF.Text(), 2))));
  v.emplace_back("veic_acco_fkey", text_or_null(vb::Trim(panCentroCusto.Tag())));
  // A code that found no name has an empty description and is saved as no employee, whatever Key()
  // returns.
  v.emplace_back("veic_empl_fkey",
                 text_or_null(perEmployee.Description().empty() ? "" : perEmployee.Key()));
  return v;
}

std::vector<std::string> frmCad_Veiculos::invalid_fields() {
  return invalid_numeric_code_and_name(txtCode, txtDesc);
}

// Rebuilds the grid from the store for one vehicle. The date and km cells hold the typed values
// and only their captions are formatted; a reading without a date gets an empty value and an empty
// caption.
void frmCad_Veiculos::Carregar_Km(const std::string& veic_pkey) {
  rptKm.Records().DeleteAll();
  for (const KmReading& k : km_readings(veic_pkey)) {
    ui::ReportRecord& r = rptKm.Records().Add();
    r.AddItem(k.date ? vb::Variant(*k.date) : vb::Variant())
        .SetCaption(k.date ? vb::Format(vb::Variant(*k.date), "dd/MM/yyyy") : "");
    r.AddItem(vb::Variant(k.km)).SetCaption(vb::Format(vb::Variant(k.km), "STANDARD"));
    r.AddItem(vb::Variant(k.key));
  }
  rptKm.Populate();
}

void frmCad_Veiculos::cmdAdicionar_Click() {
  // A reading belongs to the vehicle shown, by its stored key, once that vehicle is saved.
  const std::string vehicle = sCurrentKey;
  const std::optional<vb::DateTime> date = dtpData.Value();
  if (vehicle.empty() || !date) {
    ui::MsgBox("Carregue ou grave o veículo antes de registrar a leitura.",
               ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  try {
    // A false result means that the vehicle's row is gone, which can happen while it is still open
    // on this form.
    if (!add_km_reading(vehicle, *date, txtKM.Value()))
      ui::MsgBox("O veículo não existe mais; a leitura não foi registrada.",
                 ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, Name() + ".cmdAdicionar_Click()");
  }
  // Reloads after a refusal as well as after a success, so the grid shows the readings the store
  // holds.
  Carregar_Km(vehicle);
}

void frmCad_Veiculos::cmdRemover_Click() {
  const ui::ReportRecord* r =
      rptKm.SelectedRows().Count() > 0 ? rptKm.SelectedRows().Row(0).Record() : nullptr;
  // A group row has no record. Such a row, or one whose hidden key is empty, leaves nothing to
  // remove.
  if (r == nullptr || r->Item(2).Value().text_or_empty().empty()) return;
  remove_km_reading(r->Item(2).Value().text_or_empty());
  Carregar_Km(sCurrentKey);
}

void frmCad_Veiculos::cmdBrowse_Click() {
  try {
    // Without classified cost centres the user gets the plain account search; otherwise the
    // hierarchy form opens. On both paths an empty key clears the caption and the tag together, so
    // the panel never shows a cost centre that would not be saved.
    if (registers::employee_lookups::classified_cost_centres() == 0) {
      Cls_Search_Acc search;
      search.ShowSearch();
      const std::string key = search.Acco_Pkey();
      panCentroCusto.SetCaption(
          key.empty() ? "" : registers::employee_lookups::cost_centre_caption(key, false));
      panCentroCusto.SetTag(key);
      return;
    }
    // An instance that is already open is unloaded first, so that the modal setting is made on a
    // fresh one before it loads.
    if (auto* open = Forms().find<frmAccount_Hierarquico>()) open->Unload();
    auto& tree = Forms().get<frmAccount_Hierarquico>();
    tree.SetShowModal(true);
    tree.Load();
    tree.SetOperationType(2);
    tree.ShowModal();
    // Key and text are read before Unload, while the form still holds the user's selection.
    const std::string key = tree.SelectedKey();
    panCentroCusto.SetCaption(key.empty() ? "" : tree.SelectedText());
    panCentroCusto.SetTag(key);
    tree.Unload();
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, Name() + ".cmdBrowse_Click()");
  }
}

// Resolves the employee in one of two ways and answers through key and found. Search mode lets the
// user pick a row of the employee table; any other mode completes the typed code into a full key.
// Either way, found depends on whether the control ends up with a description.
void frmCad_Veiculos::perEmployee_Search(std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    Cls_Search_Generic search;
    search.Table = "employee";
    search.SearchField = "empl_desc";
    search.ReturnField = "empl_pkey";
    // A search that is given up or returns a blank key leaves the control and key untouched; found
    // then tells whether an employee was already shown.
    if (!search.ShowSearch("", false) || vb::Trim(search.GenericPkey()).empty()) {
      found = !perEmployee.Description().empty();
      return;
    }
    key = vb::Trim(search.GenericPkey());
    std::string code, name;
    registers::employee_lookups::employee_code_and_name(key, code, name);
    perEmployee.SetCode(code);
    perEmployee.SetDescription(name);
  } else {
    // A typed "42" becomes "0000042", and the key is the company code, the site code and those
    // seven digits, in that order. show relies on the two codes taking five characters together
    // when it cuts the employee code out of a stored key.
    const std::string code = Voq_Proc::ZeroFill(vb::Trim(perEmployee.Code()), 7);
    perEmployee.SetCode(code);
    key = Session().CompanyCode + Session().SiteCode + code;
    // An empty name here makes found false below, and values would then save no employee.
    perEmployee.SetDescription(employee_name(key));
  }
  found = !perEmployee.Description().empty();
}

}  // namespace services::setup
