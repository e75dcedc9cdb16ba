/*
 * Drives a form that previews master-data reports. Choosing a type opens the filters that type
 * accepts, each filter collects keys through its look-up callback, and printing joins those keys
 * into a selection formula for the report file named after the type. The kTypes table ties the
 * steps together: a position in the combo is also the index of its caption, file name and filter
 * flags. The callbacks fill a field's code and description and hand back the key that the formula
 * later compares.
 */
#include "production/routings/frmOP_Cadastros_Report.h"

#include <array>

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_work.h"
#include "core/forms/voq_proc_forms.h"
#include "core/reports/Cls_Crystal.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "forms/search/Cls_Search.h"
#include "forms/search/Cls_Search_Generic.h"
#include "forms/search/Cls_Search_Product.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "production/routings/critical_route_store.h"
#include "production/routings/master_report_lookups.h"

namespace routings = production::routings;

namespace {

// code is the report's file name without its extension. The flags say which filters the type
// accepts, in the order in which EnableFilters takes them.
struct TypeRow {
  const char* caption;
  const char* code;
  bool operador, equipamento, atividade, produto;
};
// The combo's ListIndex is used directly as index here, so the list must stay in this order and
// unsorted. Index 3, for example, opens the operator and equipment filters and prints
// OP_Equipamento_x_Operador.rpt. A new report needs a row here, a larger array size and its file
// in the report directory.
constexpr std::array<TypeRow, 13> kTypes{{
    {"Listagem de Operadores", "Techinical_Production", true, false, false, false},
    {"Listagem de Nossos Equipamentos", "Our_Equipments", false, true, false, false},
    {"Listagem de Atividades", "Operations_and_Activities", false, false, true, false},
    {"Equipamentos por Operador", "OP_Equipamento_x_Operador", true, true, false, false},
    {"Equipamentos por Atividade", "OP_Equipamento_x_Atividade", false, true, true, false},
    {"Operadores por Equipamento", "OP_Operador_x_Equipamento", true, true, false, false},
    {"Operadores por Atividade", "OP_Operador_x_Atividade", true, false, true, false},
    {"Atividades por Operador", "OP_Atividade_x_Operador", true, false, true, false},
    {"Atividades por Equipamento", "OP_Atividade_x_Equipamento", false, true, true, false},
    {"Produtos por Atividade", "Production_Atividade_x_Produto", false, false, true, true},
    {"Produtos por Equipamento", "Production_Equipamento_x_Produto", false, true, false, true},
    {"Rota Crítica do Processo", "Production_Rota_Critica", false, true, true, true},
    {"Ficha Qualidade", "Ruvo_Qualidade", false, false, false, false},
}};

constexpr const char* kNoType = "Especifique o Tipo de Relatório!";

// Gives "" when the search window ends without a choice; the callbacks take that as a reason to
// leave key and field as they were.
std::string generic_search(const char* table, const char* field, const char* returned) {
  Cls_Search_Generic search;
  search.Table = table;
  search.SearchField = field;
  search.ReturnField = returned;
  return search.ShowSearch("", false) ? search.GenericPkey() : std::string();
}

}  // namespace

frmOP_Cadastros_Report::frmOP_Cadastros_Report() : ui::Form("frmOP_Cadastros_Report") {
  SetCaption("Relatórios Cadastrais");
  set_mdi_child(true);
  cboType.SetStyle(ui::vbComboDropdownList);
  cboType.Click = [this] { cboType_Click(); };
  perOperador.Search = [this](std::string& k, bool& f, int m) { perOperador_Search(k, f, m); };
  perEquipments.Search = [this](std::string& k, bool& f, int m) { perEquipments_Search(k, f, m); };
  perAtividades.Search = [this](std::string& k, bool& f, int m) { perAtividades_Search(k, f, m); };
  perProduto.Search = [this](std::string& k, bool& f, int m) { perProduto_Search(k, f, m); };
  // 7 and 4 are the lengths of the zero-filled parts in operator_key and equipment_key, so a full
  // code after the session's prefix makes a whole key.
  perOperador.SetCodeWidth(7);
  perEquipments.SetCodeWidth(4);
  perAtividades.SetCodeWidth(39);
  perProduto.SetCodeWidth(14);
  cmdPrinter.Click = [this] { cmdPrinter_Click(); };
  cmdClear.Click = [this] { cmdClear_Click(); };
  cmdClose.Click = [this] { Unload(); };
  ui::Placement form(*this);
  form.wide(fraType).wide(fraOperador).wide(fraEquipments).wide(fraAtividades).wide(fraProduto);
  form.buttons({cmdPrinter, cmdClear, cmdClose});
  ui::Placement(fraType).wide(cboType);
  ui::Placement(fraOperador).wide(perOperador);
  ui::Placement(fraEquipments).wide(perEquipments);
  ui::Placement(fraAtividades).wide(perAtividades);
  ui::Placement(fraProduto).wide(perProduto);
}

void frmOP_Cadastros_Report::Form_Load() {
  Voq_Proc::CenterForm(*this);
  Voq_Proc::ClearFields(*this);
  // Emptied first so that loading again does not list every type twice.
  cboType.Clear();
  for (const TypeRow& t : kTypes) cboType.AddItem(t.caption);
}

// With nothing selected the index is negative and the result is "", which cmdPrinter_Click takes
// as no type chosen. The bounds check also keeps the array access in range.
std::string frmOP_Cadastros_Report::ReportType() const {
  const int index = cboType.ListIndex();
  if (index < 0 || index >= static_cast<int>(kTypes.size())) return {};
  return kTypes[static_cast<std::size_t>(index)].code;
}

// Without a selection the filters stay as they are.
void frmOP_Cadastros_Report::cboType_Click() {
  const int index = cboType.ListIndex();
  if (index < 0 || index >= static_cast<int>(kTypes.size())) return;
  const TypeRow& t = kTypes[static_cast<std::size_t>(index)];
  EnableFilters(t.operador, t.equipamento, t.atividade, t.produto);
}

// Filters that the new type also uses keep their items: going from "Equipamentos por Operador" to
// "Listagem de Nossos Equipamentos" empties the operators but keeps the equipment already picked.
void frmOP_Cadastros_Report::EnableFilters(bool operador, bool equipamento, bool atividade,
                                           bool produto) {
  // Holds references, so the copies made by the loop still act on the form's own controls.
  struct Filter {
    ui::PersistCombo& field;
    ui::Frame& frame;
    bool used;
  };
  for (Filter f :
       {Filter{perOperador, fraOperador, operador},
        Filter{perEquipments, fraEquipments, equipamento},
        Filter{perAtividades, fraAtividades, atividade}, Filter{perProduto, fraProduto, produto}}) {
    // Emptied before it is disabled: a report never gets items of a filter it does not use.
    if (!f.used) f.field.RemoveAll();
    f.field.SetEnabled(f.used);
    f.frame.SetEnabled(f.used);
  }
  // A type such as "Ficha Qualidade" disables all four filters, so the focus goes to the combo,
  // which this method leaves enabled.
  Voq_Proc::SafeSetFocus(&cboType);
}

// Each value is the key a look-up returned, never typed text; quotes in it are doubled all the
// same, so a value cannot end its literal.
std::string frmOP_Cadastros_Report::BuildSelectionFormula() const {
  // Items of one filter are alternatives and different filters must all hold. Operators A and B
  // with equipment C give ({techinical_production.tcpr_pkey} = 'A' OR
  // {techinical_production.tcpr_pkey} = 'B') AND ({our_equipments.ouqu_pkey} = 'C'), apart from
  // some blanks. The parentheses keep the OR of one filter from mixing with the AND between
  // filters.
  struct Filter {
    const ui::PersistCombo& field;
    const char* column;
  };
  std::string formula;
  // Activities are compared by classification, not by oper_pkey, so perAtividades_Search must hand
  // back the classification as its key.
  for (Filter f : {Filter{perOperador, "{techinical_production.tcpr_pkey}"},
                   Filter{perEquipments, "{our_equipments.ouqu_pkey}"},
                   Filter{perAtividades, "{operations_and_activities.oper_classification}"},
                   Filter{perProduto, "{product.prod_pkey}"}}) {
    // An empty filter sets no condition. If all four are empty, the formula is empty too.
    if (f.field.ListCount() == 0) continue;
    formula += "(";
    for (int i = 0; i < f.field.ListCount(); ++i) {
      formula +=
          std::string(f.column) + " = '" + vb::Replace(f.field.GetPkey(i), "'", "''") + "' OR ";
    }
    // Cuts the "OR " left over after the last item, three characters with its blank, before the
    // group is closed.
    formula = formula.substr(0, formula.size() - 3) + ") AND ";
  }
  // Cuts the "AND " left over after the last group.
  if (!formula.empty()) formula = formula.substr(0, formula.size() - 4);
  return formula;
}

void frmOP_Cadastros_Report::cmdPrinter_Click() {
  const std::string type = ReportType();
  if (type.empty()) {
    ui::MsgBox(kNoType, ui::vbInformation, core::kAppTitle);
    return;
  }
  // Comes after the check for a missing type, so that early return cannot leave the work state
  // begun without its EndWork.
  Marn_Generic::BeginWork("Imprimindo o Relatório ...");
  Cls_Crystal report;
  report.SelectionFormula(BuildSelectionFormula());
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  // The type's code is the file name, so renaming a code in kTypes means renaming the report file
  // as well.
  report.Report_Filename(type + ".rpt");
  report.WindowState(2);
  report.WindowTitle(Caption() + " - PREVIEW");
  report.ShowReport(false, false, false);
  Marn_Generic::EndWork();
}

void frmOP_Cadastros_Report::cmdClear_Click() {
  perOperador.RemoveAll();
  perEquipments.RemoveAll();
  perAtividades.RemoveAll();
  Voq_Proc::SafeSetFocus(&perOperador);
}

// Search mode takes the key from the search window; the other modes build it from the code in the
// field. found depends on the description, so an operator with a blank alias counts as not found.
// After a cancelled search, key and field are untouched and found reflects the description already
// there.
void frmOP_Cadastros_Report::perOperador_Search(std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    const std::string chosen = generic_search("techinical_production", "tcpr_alia", "tcpr_pkey");
    if (!chosen.empty()) {
      // Mid counts from 1, so this skips the five characters of company and branch: "010010000045"
      // gives "0000045".
      perOperador.SetCode(vb::Mid(chosen, 6));
      perOperador.SetDescription(routings::operator_alias(chosen));
      key = chosen;
    }
  } else {
    // The code is joined on as it stands, without filling, so it must already have its seven
    // digits to match a stored key.
    key = Session().CompanyCode + Session().BranchCode + perOperador.Code();
    perOperador.SetDescription(routings::operator_alias(key));
  }
  found = !perOperador.Description().empty();
}

// Works like perOperador_Search, but the key has only the company code in front.
void frmOP_Cadastros_Report::perEquipments_Search(std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    const std::string chosen = generic_search("our_equipments", "ouqu_desc", "ouqu_pkey");
    if (!chosen.empty()) {
      // Skips the two characters of the company code: "010012" gives "0012".
      perEquipments.SetCode(vb::Mid(chosen, 3));
      perEquipments.SetDescription(routings::equipment_name(chosen));
      key = chosen;
    }
  } else {
    key = Session().CompanyCode + perEquipments.Code();
    perEquipments.SetDescription(routings::equipment_name(key));
  }
  found = !perEquipments.Description().empty();
}

// Both modes end in one optional activity: a search yields oper_pkey and has to be resolved to its
// classification, while a typed code is already a classification. The classification becomes both
// the shown code and the key.
void frmOP_Cadastros_Report::perAtividades_Search(std::string& key, bool& found, int mode) {
  std::optional<routings::ActivityName> activity;
  if (mode == ui::kLookupSearch) {
    const std::string chosen =
        generic_search("operations_and_activities", "oper_desc", "oper_pkey");
    if (!chosen.empty()) activity = routings::activity_by_key(chosen);
  } else {
    activity = routings::activity_by_classification(vb::Trim(perAtividades.Code()));
  }
  if (activity) {
    perAtividades.SetCode(activity->classification);
    perAtividades.SetDescription(activity->desc);
    key = activity->classification;
  } else if (mode != ui::kLookupSearch) {
    // A typed code that matches nothing must not keep the previous description, or found would be
    // true for it. A cancelled search skips this and keeps the field.
    perAtividades.SetDescription("");
  }
  found = !perAtividades.Description().empty();
}

// The early returns leave key and found as the caller passed them, so a cancelled search or a
// product that cannot be read changes nothing.
void frmOP_Cadastros_Report::perProduto_Search(std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    Cls_Search holder;
    Cls_Search_Product& search = holder.Of<Cls_Search_Product>();
    search.Field = "prod_desc";
    search.ReturnField = "prod_pkey";
    search.SetFilterDefault(true, true, false, false, false, false, true);
    search.SetFilterEnabled(true, true, false, false, false, false, true);
    if (!search.ShowSearch(false, false, true, true) || search.ProductKey().empty()) return;
    const auto p = routings::product_by_key(search.ProductKey());
    if (!p) return;
    perProduto.SetCode(p->code);
    perProduto.SetDescription(p->desc);
    key = p->key;
    found = !p->desc.empty();
    return;
  }
  // Only code mode goes further; the other three look-ups treat any mode but search as a typed
  // code.
  if (mode != ui::kLookupCode) return;
  const auto p = routings::product_by_code(perProduto.Code());
  // An unknown code blanks both description and key, so the product shown before cannot stay
  // behind. A product without a description counts as not found.
  perProduto.SetDescription(p ? p->desc : std::string());
  key = p ? p->key : std::string();
  found = p.has_value() && !p->desc.empty();
}
