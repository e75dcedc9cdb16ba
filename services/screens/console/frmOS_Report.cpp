/*
 * Turns the choices on a dialog into a report preview. Form_Load fills the lists and sets the
 * starting choices, and picking an order type rebuilds the list of statuses. The two search
 * callbacks turn a typed code or a dialog choice into a record key and its description.
 * cmdPrinter_Click then fetches the settings of the chosen template, has Montar_Formula_Selecao
 * build the filter from the controls, and hands the result to Cls_Crystal. Each filter condition
 * ends in " AND ", so conditions can be added in any number, and the surplus is cut once at the
 * end.
 */
#include "services/screens/console/frmOS_Report.h"

#include <fmt/format.h>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_work.h"
#include "core/data/mod_general_trevandolio_sql.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/mod_general_trevandolio_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/marn_generic_forms_reports.h"
#include "core/session/app_title.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "forms/screens/search/Cls_Search_Distributor.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "services/console/os_console_store.h"
#include "services/console/os_report_store.h"

namespace services {

namespace {

// Stands in row 0 of the type, status and responsible lists, which is why the filter code treats
// only a ListIndex above 0 as a real choice. It is also passed to statuses_of_type in place of a
// type key.
constexpr const char* kAll = "<TODOS>";

// The outer quotes are added here, so callers pass bare text. Branch codes, record keys and the
// typed order number all reach the formula through this function.
std::string quoted(const std::string& text) {
  return "'" + mod_General_Trevandolio::SqlQuote(text) + "'";
}

// Writes a date as an expression of the formula language, year first and zero-padded: 5 March 2024
// becomes date(2024,03,05).
std::string formula_date(const vb::DateTime& d) {
  return fmt::format("date({:04},{:02},{:02})", d.year(), d.month(), d.day());
}

// Day first, for the printed period only: 5 March 2024 becomes 05/03/2024. The filter needs
// formula_date instead.
std::string shown_date(const vb::DateTime& d) {
  return fmt::format("{:02}/{:02}/{:04}", d.day(), d.month(), d.year());
}

// " OR "-joined comparisons of the field with each key, in parentheses, then " AND ".
std::string any_of(const std::string& field, const ui::PersistCombo& keys) {
  // At least one entry is required, because the cut below assumes a trailing " OR ", which is four
  // characters long. Keys A and B on field f give "(f = 'A' OR f = 'B') AND ". Both callers check
  // ListCount first. The parentheses keep the OR terms together once other conditions are joined
  // with AND.
  std::string text = "(";
  for (const ui::PersistEntry& e : keys.entries()) text += field + " = " + quoted(e.key) + " OR ";
  return text.substr(0, text.size() - 4) + ") AND ";
}

}  // namespace

frmOS_Report::frmOS_Report() : ui::Form("frmOS_Report") {
  SetCaption("Relatório de Ordem de Serviço");
  perCliente.SetCodeWidth(6);
  perFornecedor.SetCodeWidth(6);
  txtDocu_Numb.SetMaxLength(20);
  // With its check box the start picker can be left without a date, and Montar_Formula_Selecao
  // then leaves out the whole period condition.
  dtpInicio.SetCheckBox(true);
  lay_out();
  wire();
}

void frmOS_Report::lay_out() {
  // The three closing options are placed in their own frame first, and the frame then goes onto
  // the form as one wide item.
  ui::Placement(fraEncerramento)
      .row()
      .field(optEncerramento_Todos)
      .field(optEncerramento_Sim)
      .field(optEncerramento_Nao);
  ui::Placement form(*this);
  form.field("Tipo de Relatório:", cboType);
  form.row().field("Ordenado por:", cboOrdem).field(optOrder_ASC).field(optOrder_DESC);
  form.field("Filial", cboFilial);
  form.field("Cliente", perCliente);
  form.row().field(optAbertura).field(optEncerramento).field(dtpInicio).field("a", dtpFinal);
  form.row().field("Tipo de OS", cboOS_Tipo).field("Status da OS", cboOS_Status);
  form.field("Responsável", cboOS_Responsavel);
  form.row().field("Documento Específico", txtDocu_Numb);
  form.field("Fornecedor Preferencial", perFornecedor);
  form.wide(fraEncerramento);
  form.buttons({cmdClear, cmdPrinter, cmdClose});
}

// Called from the constructor, so the handlers are in place before Form_Load fills the lists. The
// lambdas capture this and are stored in controls that the form itself owns.
void frmOS_Report::wire() {
  cboType.Click = [this] { cboType_Click(); };
  cboOrdem.Click = [this] { cboOrdem_Click(); };
  cboOS_Tipo.Click = [this] { cboOS_Tipo_Click(); };
  dtpInicio.Change = [this] { dtpInicio_Click(); };
  cmdClear.Click = [this] { cmdClear_Click(); };
  cmdPrinter.Click = [this] { cmdPrinter_Click(); };
  cmdClose.Click = [this] { cmdClose_Click(); };
  perCliente.Search = [this](std::string& key, bool& found, int mode) {
    customer_search(key, found, mode);
  };
  perFornecedor.Search = [this](std::string& key, bool& found, int mode) {
    supplier_search(key, found, mode);
  };
}

void frmOS_Report::Form_Load() {
  Voq_Proc::CenterForm(*this);
  mod_Shared::FillBranchCombo(cboFilial, true);
  // The date comes from the server and loses its time part, so both pickers start on the same day
  // whatever the workstation's clock says.
  const vb::DateTime today = Marn_Generic::GetServerDate().date_part();
  dtpInicio.SetValue(today);
  dtpFinal.SetValue(today);
  cboOS_Tipo.Clear();
  cboOS_Tipo.AddItem(kAll);
  for (const auto& [name, key] : console::order_types()) ui::add_keyed(cboOS_Tipo, name, key);
  cboOS_Tipo.SetListIndex(0);
  // Called outright, so the status list is filled without relying on SetListIndex to raise a
  // click.
  cboOS_Tipo_Click();
  cboOS_Responsavel.Clear();
  cboOS_Responsavel.AddItem(kAll);
  for (const auto& [name, key] : console::report_employees())
    ui::add_keyed(cboOS_Responsavel, name, key);
  cboOS_Responsavel.SetListIndex(0);
  fill_report_types();
  mod_General_Trevandolio::FillSortCombo(cboOrdem, {});
  optOrder_ASC.SetValue(true);
  optOrder_ASC.SetEnabled(false);
  optOrder_DESC.SetEnabled(false);
  // A freshly loaded form filters on the opening date, today only, and on closed orders only.
  optAbertura.SetValue(true);
  optEncerramento_Sim.SetValue(true);
}

// Each row holds a visible title, a run of blanks and the template's file name in one text. A new
// row must keep that shape, since cmdPrinter_Click passes the combo on to GetReportCustomization
// to obtain the file.
void frmOS_Report::fill_report_types() {
  cboType.Clear();
  const std::string database = Session().DatabaseUpper();
  const std::string custom = Session().CustomizationId;
  const std::string blanks(200, ' ');
  // The list of the orders selected, for every installation.
  cboType.AddItem("Relação de Ordens de Serviço" + blanks + "OS_Relacao.rpt");
  // Only the first 13 characters are compared, so a database name with a suffix also gets this
  // row, while the next test needs the whole name to match.
  if (vb::Left(database, 13) == "QUENDA_CAMBUI")
    cboType.AddItem(Voq_Proc::PadText("QUENDA: Assistências Técnicas", 200, 1) +
                    "Quenda_Assistencias.rpt");
  if (database == "BRASEVO")
    cboType.AddItem("BRASEVO: Componentes Consumidos por Departamento" + blanks +
                    "Stock_OS_Componentes_Depto.rpt");
  if (custom == "PRAVIK" || custom == "SORVANEL") {
    cboType.AddItem("Posto de Ensaio de Cronotacógrafos Nº 156" + blanks +
                    "OS_Ensaios_Inmetro.rpt");
    cboType.AddItem("Oficina de Instalação e Manutenção de Cronotacógrafos" + blanks +
                    "OS_Manutencao_Inmetro.rpt");
  }
}

void frmOS_Report::cboType_Click() {
  mod_General_Trevandolio::FillSortCombo(cboOrdem, {});
  // The element type is spelled out because the controls are of different classes and meet only as
  // ui::Control pointers.
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &perCliente, &optAbertura, &optEncerramento, &dtpInicio, &dtpFinal})
    c->SetEnabled(true);
  cboType.SetFocus();
}

void frmOS_Report::cboOrdem_Click() {
  // Row 0 and an empty selection (-1) both fall through, which puts the direction back to
  // ascending and locks both buttons.
  if (cboOrdem.ListIndex() > 0) return;
  optOrder_ASC.SetValue(true);
  optOrder_ASC.SetEnabled(false);
  optOrder_DESC.SetEnabled(false);
}

void frmOS_Report::cboOS_Tipo_Click() {
  cboOS_Status.Clear();
  cboOS_Status.AddItem(kAll);
  cboOS_Status.SetListIndex(0);
  if (cboOS_Tipo.ListIndex() < 0) return;
  // "<TODOS>" names no type: only the statuses bound to no type are offered.
  const std::string type = cboOS_Tipo.ListIndex() == 0 ? kAll : ui::selected_key(cboOS_Tipo);
  for (const auto& [name, key] : console::statuses_of_type(type))
    ui::add_keyed(cboOS_Status, name, key);
}

void frmOS_Report::dtpInicio_Click() { dtpFinal.SetEnabled(dtpInicio.Value().has_value()); }

// In search mode the dialog supplies the customers; in any other mode the key is built from the
// typed code. Either way a single customer ends at the description lookup, which decides found.
void frmOS_Report::customer_search(std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    Cls_Search_Customer search;
    search.ShowSearch(true);
    const std::vector<std::string> chosen = search.Colecao_CustomerPkey();
    // Several chosen customers replace the whole list, and key stays as it was, because the
    // entries themselves carry the keys that any_of reads.
    if (chosen.size() > 1) {
      perCliente.RemoveAll();
      for (const std::string& k : chosen)
        perCliente.AddEntry(
            k, Marn_Generic::LookupValue("cust_alia", "customer", "cust_pkey", k).text_or_empty());
      found = true;
      return;
    }
    // Leaving the dialog without a customer returns with key, found and the field unchanged.
    if (vb::Trim(search.CustomerKey()).empty()) return;
    key = search.CustomerKey();
    perCliente.SetCode(
        Marn_Generic::LookupValue("cust_code", "customer", "cust_pkey", key).text_or_empty());
  } else {
    // Customer keys begin with the company code: company 01 and typed code 123 give 01123.
    key = Session().CompanyCode + vb::Trim(perCliente.Code());
  }
  perCliente.SetDescription(
      Marn_Generic::LookupValue("cust_desc", "customer", "cust_pkey", key).text_or_empty());
  // A customer whose description is empty counts as not found, even if the record exists.
  found = !perCliente.Description().empty();
}

void frmOS_Report::supplier_search(std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    Cls_Search_Distributor search;
    // A cancelled search keeps the key the caller passed in, and the description lookup below then
    // works on that one.
    if (search.ShowSearch() && !search.DistributorKey().empty()) {
      key = search.DistributorKey();
      perFornecedor.SetCode(
          Marn_Generic::LookupValue("dist_code", "distributor", "dist_pkey", key).text_or_empty());
    }
  } else {
    key = Session().CompanyCode + vb::Trim(perFornecedor.Code());
  }
  if (!key.empty())
    perFornecedor.SetDescription(
        Marn_Generic::LookupValue("dist_desc", "distributor", "dist_pkey", key).text_or_empty());
  found = !perFornecedor.Description().empty();
}

// Adds one condition for each filter in use and joins them with AND, so an order must meet them
// all. With no filter set the result is empty.
std::string frmOS_Report::Montar_Formula_Selecao() {
  std::string f;
  if (cboFilial.ListIndex() > 0)
    f += "{os.oser_site} = " + quoted(mod_Shared::BranchCodeOf(cboFilial)) + " AND ";
  if (perCliente.ListCount() > 0) f += any_of("{os.oser_cust_fkey}", perCliente);
  if (cboOS_Tipo.ListIndex() > 0)
    f += "{os.oser_osti_fkey} = " + quoted(ui::selected_key(cboOS_Tipo)) + " AND ";
  if (cboOS_Status.ListIndex() > 0)
    f += "{os.oser_osst_fkey} = " + quoted(ui::selected_key(cboOS_Status)) + " AND ";
  if (cboOS_Responsavel.ListIndex() > 0)
    f += "{os.oser_responsavel_empl_Fkey} = " + quoted(ui::selected_key(cboOS_Responsavel)) +
         " AND ";
  if (const auto start = dtpInicio.Value()) {
    const std::string field = optAbertura.Value() ? "{os.oser_abertura}" : "{os.oser_encerramento}";
    // A missing end date falls back to the start date, which makes the period a single day. Both
    // limits are included.
    const vb::DateTime end = dtpFinal.Value().value_or(*start);
    f += field + " >= " + formula_date(*start) + " AND " + field + " <= " + formula_date(end) +
         " AND ";
  }
  if (const std::string number = vb::Trim(txtDocu_Numb.Text()); !number.empty())
    f += "{os.oser_docu_numb} = " + quoted(number) + " AND ";
  if (perFornecedor.ListCount() > 0) {
    // Because of this call, building the formula does more than return a text, so it should not be
    // run just to display the filter.
    console::mark_preferred_suppliers();
    f += any_of("{product.prod_jo22}", perFornecedor);
  }
  // "Ambas" adds no condition, so open and closed orders both pass.
  if (optEncerramento_Sim.Value()) f += "not isnull({OS.oser_encerramento}) AND ";
  if (optEncerramento_Nao.Value()) f += "isnull({OS.oser_encerramento}) AND ";
  // Drops four of the five characters of the last " AND ", so "x = 'A' AND " becomes "x = 'A' ".
  // The test for empty matters: on an empty text the unsigned subtraction would wrap round to a
  // huge size.
  if (!f.empty()) f.resize(f.size() - 4);
  return f;
}

void frmOS_Report::cmdClear_Click() {
  perCliente.RemoveAll();
  const vb::DateTime today = Marn_Generic::GetServerDate().date_part();
  dtpInicio.SetValue(today);
  dtpFinal.SetValue(today);
  perCliente.SetFocus();
  cboOS_Tipo.SetListIndex(0);
  cboOS_Tipo_Click();
  cboOS_Responsavel.SetListIndex(0);
}

void frmOS_Report::cmdPrinter_Click() {
  if (cboType.ListIndex() < 0) {
    ui::MsgBox("Especifique o Tipo de Relatório!", ui::vbOKOnly | ui::vbInformation,
               core::kAppTitle);
    return;
  }
  // A local object, so it lives until the method returns, preview call included.
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  std::string formula, query, order, file, before, after;
  Marn_Generic::GetReportCustomization(cboType, "frmOS_Report", formula, query, order, file, before,
                                       after);
  Cls_Crystal report;
  report.WindowTitle(Caption() + " - PREVIEW");
  report.WindowState(2);
  // The preparation runs only for this database and template, and has to come before ShowReport.
  // The file name is compared in upper case, so its spelling in the row may vary.
  if (vb::Left(Session().DatabaseUpper(), 13) == "QUENDA_CAMBUI" &&
      vb::UCase(file) == "QUENDA_ASSISTENCIAS.RPT")
    console::prepare_quenda_report();
  // Built before the query test, so the supplier marking takes place on both paths.
  const std::string filter = Montar_Formula_Selecao();
  // A query from the customization takes the place of the selection formula: neither the
  // template's formula nor the filter is passed then, and order is used only here. Without a
  // query, formula "A" and filter "B " are joined as "A AND B ".
  if (query.empty()) {
    if (formula.empty())
      report.SelectionFormula(filter);
    else if (vb::Trim(filter).empty())
      report.SelectionFormula(formula);
    else
      report.SelectionFormula(formula + " AND " + filter);
  } else {
    report.SQLQuery(order.empty() ? query : query + " ORDER BY " + order);
  }
  report.Report_Filename(file);
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  const std::string start = dtpInicio.Value() ? shown_date(*dtpInicio.Value()) : std::string();
  const std::string end = dtpFinal.Value() ? shown_date(*dtpFinal.Value()) : std::string();
  // The inner single quotes make the value a text literal in the formula language; without them
  // the words would be read as an expression.
  report.AddFormula("f_Periodo", "'Período de " + start + " a " + end + "'");
  report.ShowReport(false, false, false);
}

void frmOS_Report::cmdClose_Click() { Unload(); }

}  // namespace services
