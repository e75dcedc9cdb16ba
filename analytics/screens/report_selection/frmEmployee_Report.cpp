/*
 * Prints employee lists, record cards and labels through Crystal, filtered by employee,
 * department, position, active state, type and project. Form_Load fills the lists and picks the
 * options that filter nothing; choosing a report empties the sort list and opens the three lookup
 * filters. cmdPrinter_Click takes the file name from the chosen entry and, for two label models,
 * first asks the user something: a period text for the time-card labels, a release password for
 * one of the operator models. It then hands Montar_Filtro's selection to the preview.
 */
#include "analytics/screens/report_selection/frmEmployee_Report.h"

#include <optional>

#include "analytics/report_selection/report_lists_store.h"
#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/mod_general_trevandolio_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "forms/screens/reports/report_selection.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "security/secrets/secret_setting.h"

namespace analytics::report_selection {

namespace {

constexpr int kEntryWidth = 200;
// This name and the next serve both as list entries in Form_Load and in the comparisons of
// cmdPrinter_Click, so sharing the constants keeps the special questions tied to their files.
constexpr const char* kTimeCardLabels = "PIMACO_A4260.rpt";
constexpr const char* kOperatorLabels3 = "Etiquetas_Operadores_3.rpt";

// "De 01/MM/yyyy a <last day>/MM/yyyy" of the month of `day`.
std::string month_of(const vb::DateTime& day) {
  const vb::DateTime first = vb::DateTime::from_parts(day.year(), day.month(), 1);
  // The last day is found by stepping back one day from the first of the next month, which also
  // covers leap years: February gives 28 or 29. December needs its own branch because there is no
  // month 13; it steps back from 1 January of the following year to 31 December.
  const vb::DateTime next = day.month() == 12
                                ? vb::DateTime::from_parts(day.year() + 1, 1, 1)
                                : vb::DateTime::from_parts(day.year(), day.month() + 1, 1);
  const vb::DateTime last = vb::DateTime::from_day_number(next.day_number() - 1);
  return "De " + shown_date(first) + " a " + shown_date(last);
}

}  // namespace

frmEmployee_Report::frmEmployee_Report() : ui::Form("frmEmployee_Report") {
  SetCaption("Relatório de Funcionários");
  perFuncionario.SetCodeWidth(7);
  perFuncionario.SetZeroFill(true);
  perDepartamento.SetCodeWidth(3);
  perDepartamento.SetZeroFill(true);
  perCargo.SetCodeWidth(7);
  perCargo.SetZeroFill(true);
  lay_out();
  cboType.Click = [this] { cboType_Click(); };
  cboOrdem.Click = [this] { sort_direction_follows(cboOrdem, optOrder_ASC, optOrder_DESC); };
  cmdClear.Click = [this] { cmdClear_Click(); };
  cmdPrinter.Click = [this] { cmdPrinter_Click(); };
  cmdClose.Click = [this] { cmdClose_Click(); };
  // One helper wires the three lookups. The table and column names are string literals, so the
  // pointers copied into the stored callback stay valid after the constructor returns.
  const auto search = [this](ui::PersistCombo& field, const char* table, const char* key,
                             const char* code, const char* description) {
    // Capturing `field` by reference refers to the member control itself, not to the helper's
    // parameter, so it holds as long as the form does.
    field.Search = [&field, table, key, code, description](std::string& k, bool& f, int m) {
      register_request(field, table, key, description, Session().CompanyCode + Session().SiteCode,
                       k, f, m, code);
    };
  };
  search(perFuncionario, "employee", "empl_pkey", "empl_code", "empl_desc");
  // A department's code is the end of its key.
  search(perDepartamento, "department", "dept_pkey", nullptr, "dept_desc");
  search(perCargo, "position", "posi_pkey", "posi_code", "posi_desc");
}

void frmEmployee_Report::lay_out() {
  ui::Placement(fraSituacao).row().field(optAtivo).field(optInativo).field(optAmbos);
  ui::Placement(fraJornada)
      .row()
      .field(optType[0])
      .field(optType[1])
      .field(optType[2])
      .field(optType[3])
      .done()
      .field("Empreitada/Projeto:", cboEmpreitada);
  ui::Placement form(*this);
  form.field("Tipo de Relatório:", cboType);
  form.row().field("Ordenado por:", cboOrdem).field(optOrder_ASC).field(optOrder_DESC);
  form.field("Funcionário", perFuncionario);
  form.field("Departamento", perDepartamento);
  form.field("Cargo", perCargo);
  form.wide(fraSituacao);
  form.wide(fraJornada);
  form.buttons({cmdPrinter, cmdClear, cmdClose});
}

void frmEmployee_Report::Form_Load() {
  Voq_Proc::CenterForm(*this);
  // This button and optType[3] stand for no restriction: Montar_Filtro adds nothing for optAmbos,
  // and its loop stops before optType[3].
  optAmbos.SetValue(true);
  optType[3].SetValue(true);
  cboType.Clear();
  // These entries carry full file names with .rpt, so chosen_file's result goes to the preview
  // unchanged.
  for (const auto& [caption, file] :
       {std::pair{"Ficha Cadastral do Funcionário", "Employee_Ficha.rpt"},
        std::pair{"Listagem Analítica de Funcionários", "rEmpl_Anal.rpt"},
        std::pair{"Listagem Sintética de Funcionários - Mod 1", "rEmpl_Synt.rpt"},
        std::pair{"Listagem Sintética de Funcionários - Mod 2", "Employee.rpt"},
        std::pair{"Listagem Sintética de Funcionários - Mod 3", "Employee_Synt_Mod3.rpt"},
        std::pair{"Funcionários por Departamento - Mod 1", "rEmpl_Anal_Dept.rpt"},
        std::pair{"Funcionários por Departamento - Mod 2", "rEmpl_Synt_Dept.rpt"},
        std::pair{"Etiquetas de Operadores de Produção (Cód. Barras)", "Etiquetas_Operadores.rpt"},
        std::pair{"Etiquetas de Operadores de Produção Mod 2 (Cód. Barras)",
                  "Etiquetas_Operadores_2.rpt"},
        std::pair{"Etiquetas de Operadores de Produção Mod 3 (Cód. Barras)", kOperatorLabels3},
        std::pair{"Etiquetas de Cartão de Ponto", kTimeCardLabels}})
    cboType.AddItem(report_entry(caption, file, kEntryWidth));
  cboType.SetListIndex(-1);
  cboEmpreitada.Clear();
  cboEmpreitada.AddItem("<TODOS>");
  // The projects added next start at index 1, and Montar_Filtro takes index 0 as no project
  // condition.
  cboEmpreitada.SetListIndex(0);
  for (const std::string& p : employee_projects()) cboEmpreitada.AddItem(p);
  mod_General_Trevandolio::FillSortCombo(cboOrdem, {});
  sort_direction_follows(cboOrdem, optOrder_ASC, optOrder_DESC);
}

std::string frmEmployee_Report::chosen_file() const {
  return cboType.ListIndex() < 0 ? std::string()
                                 : entry_tail(cboType.List(cboType.ListIndex()), 90);
}

void frmEmployee_Report::cboType_Click() {
  // The sort list is emptied first, so that the direction buttons then follow its new state.
  mod_General_Trevandolio::FillSortCombo(cboOrdem, {});
  sort_direction_follows(cboOrdem, optOrder_ASC, optOrder_DESC);
  Habilitar_Filtros(true, true, true);
}

void frmEmployee_Report::Habilitar_Filtros(bool employee, bool department, bool position) {
  // Keys left in a disabled lookup would still narrow the report, because Montar_Filtro doesn't
  // check whether a field is enabled.
  if (!employee) perFuncionario.RemoveAll();
  if (!department) perDepartamento.RemoveAll();
  if (!position) perCargo.RemoveAll();
  perFuncionario.SetEnabled(employee);
  perDepartamento.SetEnabled(department);
  perCargo.SetEnabled(position);
  if (Visible()) cboType.SetFocus();
}

std::string frmEmployee_Report::Montar_Filtro() {
  SelectionBuilder b;
  b.any_of("{employee.empl_pkey}", "", keys_of(perFuncionario));
  b.any_of("{employee.empl_dept_fkey}", "", keys_of(perDepartamento));
  b.any_of("{employee.empl_posi_fkey}", "", keys_of(perCargo));
  // The inactive flag is kept as 0 and 1.
  if (optAtivo.Value())
    b.compare("{employee.empl_inativo}", "=", 0);
  else if (optInativo.Value())
    b.compare("{employee.empl_inativo}", "=", 1);
  // Button 0, 1 or 2 is compared as text with the same digit, so reordering the array would change
  // which employees are selected. A project counts with type 2 alone: that button with project P
  // asks for type "2" and project P, while button 1 asks for type "1" and ignores the project
  // list.
  for (int type = 0; type < 3; ++type) {
    if (!optType[type].Value()) continue;
    b.equals("{employee.empl_type_sala}", "", std::to_string(type));
    if (type == 2 && cboEmpreitada.ListIndex() > 0)
      b.equals("{employee.empl_projeto}", "", cboEmpreitada.List(cboEmpreitada.ListIndex()));
  }
  return b.formula();
}

void frmEmployee_Report::cmdClear_Click() {
  perFuncionario.RemoveAll();
  perCargo.RemoveAll();
  perDepartamento.RemoveAll();
  if (Visible() && perFuncionario.Enabled()) perFuncionario.SetFocus();
}

// The users' passwords are kept as one-way hashes, so no label can print them: the release
// password only admits the model, and a wrong one is told, not printed over.
bool frmEmployee_Report::release_operator_labels() {
  const std::string typed =
      ui::InputBox("Entre com a senha para liberação do modelo: ", core::kAppTitle);
  const std::string release =
      security::GetSecretSetting(Session().Connection(), kOperatorLabelReleaseSetting);
  // An empty setting refuses every answer; without that test, a cancelled or blank box would match
  // it. The comparison is exact, letter case included.
  if (!release.empty() && typed == release) return true;
  ui::MsgBox("Senha de liberação inválida.", ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
  return false;
}

void frmEmployee_Report::cmdPrinter_Click() {
  if (!report_chosen(cboType)) return;
  const std::string file = chosen_file();
  // The questions come before the busy state, so that the user answers with the pointer free.
  std::optional<std::string> label_period;
  // Upper case on both sides makes the match independent of letter case. The month of the server's
  // date is offered as the default answer, and label_period stays unset for the other reports.
  if (vb::UCase(file) == vb::UCase(kTimeCardLabels)) {
    std::string answer = ui::InputBox("Período na Etiqueta:", "Período na Etiqueta",
                                      month_of(Marn_Generic::GetServerDate()));
    // The answer becomes a text of the formula language, whatever quotes the user typed.
    if (!answer.empty() && answer.back() == '\'') answer.pop_back();
    label_period = report_selection::quoted(answer);
  } else if (vb::UCase(file) == vb::UCase(kOperatorLabels3) && !release_operator_labels()) {
    // A refused password leaves here, before the busy state starts or a report object exists.
    return;
  }
  // Lives until the handler returns, so the busy state covers the preview call too.
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  Cls_Crystal report;
  if (label_period) report.AddFormula("f_periodo", *label_period);
  prepare_preview(report, Caption(), file);
  report.SelectionFormula(Montar_Filtro());
  report.ShowReport(false, false, false);
}

void frmEmployee_Report::cmdClose_Click() { Unload(); }

}  // namespace analytics::report_selection
