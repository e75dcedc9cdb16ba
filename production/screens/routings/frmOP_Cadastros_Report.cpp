/*
 * Lets the user pick a register report and filter it, then opens the preview. The table kTypes
 * drives the form: its rows fill cboType, and the chosen row gives both the report's file name and
 * the filters that apply. Choosing a type enables those filters and empties the others, so
 * BuildSelectionFormula can read all four fields without knowing the type. The lookups in the
 * filters, the formula and the preview itself are handed to production::report_filters.
 */
#include "production/screens/routings/frmOP_Cadastros_Report.h"

#include <array>

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "production/screens/routings/report_filters.h"

namespace {

// One report type: the text shown in the combo, the report's file name without extension, and a
// flag for each filter the report accepts.
struct TypeRow {
  const char* caption;
  const char* code;
  bool operador, equipamento, atividade, produto;
};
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
  cboType.Clear();
  // Filled straight from kTypes with nothing added before or between, which keeps combo index and
  // table index equal.
  for (const TypeRow& t : kTypes) cboType.AddItem(t.caption);
}

std::string frmOP_Cadastros_Report::ReportType() const {
  const int index = cboType.ListIndex();
  // ListIndex is -1 while nothing is chosen; the empty result is what cmdPrinter_Click tests for.
  // The upper bound guards the table access.
  if (index < 0 || index >= static_cast<int>(kTypes.size())) return {};
  return kTypes[static_cast<std::size_t>(index)].code;
}

void frmOP_Cadastros_Report::cboType_Click() {
  const int index = cboType.ListIndex();
  // Without a valid choice the filters keep their present state.
  if (index < 0 || index >= static_cast<int>(kTypes.size())) return;
  const TypeRow& t = kTypes[static_cast<std::size_t>(index)];
  EnableFilters(t.operador, t.equipamento, t.atividade, t.produto);
}

// A filter used by both the old and the new type keeps its items. Going from "Operadores por
// Atividade" to "Equipamentos por Atividade" empties the operators, enables the equipment and
// leaves the chosen activities in place.
void frmOP_Cadastros_Report::EnableFilters(bool operador, bool equipamento, bool atividade,
                                           bool produto) {
  // The field and frame are references, so the copies the loop makes still act on the form's own
  // controls.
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
  Voq_Proc::SafeSetFocus(&cboType);
}

// Builds the filter text from whatever the four fields hold, whether enabled or not; it depends on
// EnableFilters having emptied the unused ones.
std::string frmOP_Cadastros_Report::BuildSelectionFormula() const {
  std::string formula = production::report_filters::selection_groups(perOperador, perEquipments,
                                                                     perAtividades, perProduto);
  // Cuts the last four characters, taken to be the joiner left after the last group: a text of 40
  // characters keeps its first 36. With no items chosen the formula stays empty. A change to the
  // joiner's length in selection_groups has to be matched here.
  if (!formula.empty()) formula = formula.substr(0, formula.size() - 4);
  return formula;
}

void frmOP_Cadastros_Report::cmdPrinter_Click() {
  const std::string type = ReportType();
  if (type.empty()) {
    ui::MsgBox(kNoType, ui::vbInformation, core::kAppTitle);
    return;
  }
  // The type "Our_Equipments" opens "Our_Equipments.rpt"; the form's caption is passed along with
  // it.
  production::report_filters::preview(type + ".rpt", BuildSelectionFormula(), Caption());
}

void frmOP_Cadastros_Report::cmdClear_Click() {
  perOperador.RemoveAll();
  perEquipments.RemoveAll();
  perAtividades.RemoveAll();
  Voq_Proc::SafeSetFocus(&perOperador);
}

// This handler and the three below pass key and found on by reference, so what the lookup writes
// into them gets back to the field that raised Search.
void frmOP_Cadastros_Report::perOperador_Search(std::string& key, bool& found, int mode) {
  production::report_filters::operator_search(perOperador, key, found, mode);
}

void frmOP_Cadastros_Report::perEquipments_Search(std::string& key, bool& found, int mode) {
  production::report_filters::equipment_search(perEquipments, key, found, mode);
}

void frmOP_Cadastros_Report::perAtividades_Search(std::string& key, bool& found, int mode) {
  production::report_filters::activity_search(perAtividades, key, found, mode);
}

void frmOP_Cadastros_Report::perProduto_Search(std::string& key, bool& found, int mode) {
  production::report_filters::product_search(perProduto, key, found, mode);
}
