/*
 * Drives the visit report dialog from the choice of a report to its preview. The constructor lays
 * out the controls and ties their events to the methods, and Form_Load fills the lists and sets
 * the period to the server's current day. Choosing a report decides whether the period applies. On
 * printing, Montar_Filtro turns the controls into a selection formula, which goes to the Crystal
 * report along with the template name carried in the chosen list entry. The filter choices live in
 * the controls alone, so a print uses what they hold at that moment.
 */
#include "analytics/screens/report_selection/frmInspectionReport.h"

#include "analytics/report_selection/sell_order_report_store.h"
#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/mod_general_trevandolio_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "forms/screens/reports/report_selection.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"

namespace analytics::report_selection {

namespace {

// Shared by the type list, cboType_Click and Montar_Filtro, so the entry on offer and the tests
// that single it out stay in step.
constexpr const char* kNotVisited = "Seller_Inspection_Top_Not";

}  // namespace

frmInspectionReport::frmInspectionReport() : ui::Form("frmInspectionReport") {
  SetCaption("Relatório de Visitas");
  perCliente.SetCodeWidth(6);
  perRamos.SetCodeWidth(7);
  perVendedor.SetCodeWidth(7);
  ui::Placement(fraPeriodo).row().field(dtpEmissaoInicio).field("a", dtpEmissaoFinal);
  ui::Placement form(*this);
  form.field("Tipo de Relatório:", cboType);
  form.row().field("Ordenado por:", cboOrdem).field(optOrder_ASC).field(optOrder_DESC);
  form.field("Cliente", perCliente);
  form.field("Ramo de Atividade", perRamos);
  form.field("Vendedor", perVendedor);
  form.field("Tipo", cboTipo);
  form.wide(fraPeriodo);
  form.buttons({cmdClear, cmdPrinter, cmdClose});

  cboType.Click = [this] { cboType_Click(); };
  cboOrdem.Click = [this] { cboOrdem_Click(); };
  dtpEmissaoInicio.Change = [this] { dtpEmissaoInicio_Click(); };
  cmdClear.Click = [this] { cmdClear_Click(); };
  cmdPrinter.Click = [this] { cmdPrinter_Click(); };
  cmdClose.Click = [this] { cmdClose_Click(); };
  perCliente.Search = [this](std::string& k, bool& f, int m) {
    customer_request(perCliente, k, f, m, false);
  };
  perRamos.Search = [this](std::string& k, bool& f, int m) {
    register_request(perRamos, "ramos", "ramo_pkey", "ramo_desc", Session().CompanyCode, k, f, m);
  };
  // Sellers are looked up under the company and site codes together, while the lines of business
  // above go by the company code alone.
  perVendedor.Search = [this](std::string& k, bool& f, int m) {
    register_request(perVendedor, "seller", "sell_pkey", "sell_alia",
                     Session().CompanyCode + Session().SiteCode, k, f, m);
  };
}

void frmInspectionReport::Form_Load() {
  Voq_Proc::CenterForm(*this);
  const vb::DateTime today = Marn_Generic::GetServerDate().date_part();
  dtpEmissaoInicio.SetValue(today);
  dtpEmissaoFinal.SetValue(today);
  cboTipo.Clear();
  // Takes index 0 and has no key; Montar_Filtro adds a visit type condition only for an index
  // above 0.
  cboTipo.AddItem("<TODOS>");
  for (const ListEntry& e : visit_types()) ui::add_keyed(cboTipo, e.text, e.key);
  cboTipo.SetListIndex(0);
  cboType.Clear();
  for (const auto& [caption, name] :
       {std::pair{"Visitas por Vendedor Sintético", "Seller_Inspection_Seller_Synt"},
        std::pair{"Visitas por Vendedor Sintético Mod 2", "Seller_Inspection_Seller_Synt_M2"},
        std::pair{"Visitas por Cliente Sintético", "Seller_Inspection_Cust_Synt"},
        std::pair{"Não-Visitados por Número de Dias", kNotVisited}})
    cboType.AddItem(report_entry(caption, name, 200));
  // No report is chosen at first, so chosen_report() gives "" and cmdPrinter_Click refuses to
  // print until the user picks one.
  cboType.SetListIndex(-1);
  mod_General_Trevandolio::FillSortCombo(cboOrdem, {});
  cboOrdem_Click();
}

std::string frmInspectionReport::chosen_report() const {
  return cboType.ListIndex() < 0 ? std::string()
                                 : entry_tail(cboType.List(cboType.ListIndex()), 90);
}

// The sort list is refilled before cboOrdem_Click so that the direction options follow the new
// list and not the old one. Names are compared in upper case, and only the list of customers not
// visited switches the period off.
void frmInspectionReport::cboType_Click() {
  mod_General_Trevandolio::FillSortCombo(cboOrdem, {});
  cboOrdem_Click();
  Habilitar_Filtros(true, true, true, vb::UCase(chosen_report()) != vb::UCase(kNotVisited));
}

// Customers and sellers are emptied when switched off, because Montar_Filtro reads the lists
// without asking whether they are enabled. The period keeps its dates when disabled, which is why
// Montar_Filtro tests the report type again before using them.
void frmInspectionReport::Habilitar_Filtros(bool customer, bool seller, bool visit_type,
                                            bool period) {
  if (!customer) perCliente.RemoveAll();
  if (!seller) perVendedor.RemoveAll();
  perCliente.SetEnabled(customer);
  perVendedor.SetEnabled(seller);
  cboTipo.SetEnabled(visit_type);
  fraPeriodo.SetEnabled(period);
  dtpEmissaoInicio.SetEnabled(period);
  dtpEmissaoFinal.SetEnabled(period);
  if (Visible()) cboType.SetFocus();
}

void frmInspectionReport::cboOrdem_Click() {
  sort_direction_follows(cboOrdem, optOrder_ASC, optOrder_DESC);
}

// An end date means nothing without a start: Montar_Filtro adds no period when the start is empty.
void frmInspectionReport::dtpEmissaoInicio_Click() {
  dtpEmissaoFinal.SetEnabled(dtpEmissaoInicio.Value().has_value());
}

// The list of customers not visited reads the view of the same columns, and its sellers are
// the customers' own.
std::string frmInspectionReport::Montar_Filtro() {
  const bool not_visited = vb::UCase(chosen_report()) == vb::UCase(kNotVisited);
  // The name is spliced into the field references, giving {vw_inspection_not_top.sein_cust_fkey}
  // for customers not visited and {seller_inspection.sein_cust_fkey} for the other reports.
  const std::string table = not_visited ? "vw_inspection_not_top" : "seller_inspection";
  SelectionBuilder b;
  b.any_of("{" + table + ".sein_cust_fkey}", "", keys_of(perCliente));
  b.any_of("{customer.cust_ramo_fkey}", "", keys_of(perRamos));
  b.any_of(not_visited ? "{customer.cust_sell_fkey}" : "{" + table + ".sein_sell_fkey}", "",
           keys_of(perVendedor));
  if (cboTipo.ListIndex() > 0)
    b.equals("{" + table + ".sein_tyde_fkey}", "", ui::selected_key(cboTipo));
  const auto start = dtpEmissaoInicio.Value();
  // With a start but no end, the start serves as both limits, so a lone 10 March selects that one
  // day.
  if (!not_visited && start)
    b.period("{seller_inspection.sein_date}", "", *start, dtpEmissaoFinal.Value().value_or(*start));
  return b.formula();
}

void frmInspectionReport::cmdClear_Click() {
  perCliente.RemoveAll();
  perRamos.RemoveAll();
  perVendedor.RemoveAll();
  cboTipo.SetListIndex(0);
  // The server is asked again, so a dialog left open past midnight returns to the new day. The
  // report type and the sort order stay as they were.
  const vb::DateTime today = Marn_Generic::GetServerDate().date_part();
  dtpEmissaoInicio.SetValue(today);
  dtpEmissaoFinal.SetValue(today);
  if (Visible() && perCliente.Enabled()) perCliente.SetFocus();
}

void frmInspectionReport::cmdPrinter_Click() {
  // Without this check the template name would be just ".rpt", since chosen_report() is empty when
  // nothing is chosen.
  if (cboType.ListIndex() < 0) {
    ui::MsgBox("Especifique o Tipo de Relatório!", ui::vbOKOnly | ui::vbInformation,
               core::kAppTitle);
    return;
  }
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  Cls_Crystal report;
  report.WindowTitle(Caption() + " - PREVIEW");
  report.WindowState(2);
  report.Report_Filename(chosen_report() + ".rpt");
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  // The formula and the values added to the report have to be in place before ShowReport runs.
  report.SelectionFormula(Montar_Filtro());
  report.AddFormula("f_Periodo", period_formula(dtpEmissaoInicio.Value(), dtpEmissaoFinal.Value()));
  report.ShowReport(false, false, false);
}

void frmInspectionReport::cmdClose_Click() { Unload(); }

}  // namespace analytics::report_selection
