// The print of one service order: the template previewed for the first selected order, with the
// Quenda billing total, the SOVRENA label's down payment and items still to invoice, and the
// Brasevo budget kinds and filter dialog. Keys and chosen entries reach the selection formula
// only as quoted literals of the formula language.
#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_work.h"
#include "core/data/mod_general_trevandolio_sql.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"
#include "sales/sell_orders/Cls_Sell_Order.h"
#include "services/console/os_console_store.h"
#include "services/console/os_print_store.h"
#include "services/screens/console/frmOS_Report_Filter.h"
#include "services/screens/console/mod_frmOS_Maintenance.h"

namespace mod_frmOS_Maintenance {

namespace {

constexpr const char* kPrinting = "Imprimindo o Relatório ...";

// Expects the bare key: the surrounding quotes are added here, so a caller that adds its own would
// end up comparing with a quoted text.
std::string quoted(const std::string& text) {
  return "'" + mod_General_Trevandolio::SqlQuote(text) + "'";
}

// Braces mark field names in the formula language, as in {OS.oser_pkey}; a key stripped of them
// cannot be read as a field reference.
std::string without_braces(std::string text) {
  std::erase(text, '{');
  std::erase(text, '}');
  return text;
}

// " (" + each " <field> = '<key>' OR" + the last "OR" dropped + ") ".
std::string group_of(const std::string& field, const std::vector<std::string>& keys) {
  // With field {T.f} and keys A and B the loop builds " ( {T.f} = 'A' OR {T.f} = 'B' OR", and
  // cutting two characters and closing gives " ( {T.f} = 'A' OR {T.f} = 'B' ) ". At least one key
  // is needed: with none, the cut would take the opening bracket itself, so callers test the list
  // first.
  std::string text = " (";
  for (const std::string& key : keys) text += " " + field + " = " + quoted(key) + " OR";
  return text.substr(0, text.size() - 2) + ") ";
}

// Currency counts in 1/10,000, so dividing and multiplying by 100 as integers drops the third and
// fourth decimals: 12.3456 is raw 123456, becomes 123400 and prints as 12.34. A text that is no
// number counts as zero.
std::string cut2_text(const db::Value& v) {
  const auto c = vb::Currency::parse(v.text_or_empty()).value_or(vb::Currency{});
  return vb::Currency::from_raw(c.raw() / 100 * 100).to_fixed(2);
}

// The dialog for activities and agents (departments off), or departments (the others off);
// null when its window was closed, which leaves no choice.
services::frmOS_Report_Filter* show_filter(bool departments, Marn_Generic::BusyWork& busy) {
  // Any earlier instance is dropped first, so the dialog does not open with the choices of the
  // previous print.
  Forms().unload<services::frmOS_Report_Filter>();
  // The busy state is lifted while the user works in the modal dialog and put back once it closes.
  busy.end();
  services::frmOS_Report_Filter& f = Forms().get<services::frmOS_Report_Filter>();
  f.Load();
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &f.cboDepartamento, &f.cboDepartamento_Sel, &f.cmdDept_Add, &f.cmdDept_Remove})
    c->SetEnabled(departments);
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &f.cboAtividade, &f.cboAtividade_Sel, &f.cmdAtiv_Add, &f.cmdAtiv_Remove, &f.perAgente})
    c->SetEnabled(!departments);
  f.ShowModal();
  busy.message(kPrinting);
  // Looked up again instead of returning the address of f: when the window was closed, f may refer
  // to a form that no longer exists.
  return Forms().find<services::frmOS_Report_Filter>();
}

// Turns the user's choices into a condition for the selection formula. Only the three templates
// named here open the dialog, matched without regard to case; an empty result means no
// restriction, whether nothing was chosen or the window was closed.
std::string filter_fragment(const std::string& file, Marn_Generic::BusyWork& busy) {
  const std::string upper = vb::UCase(file);
  if (upper == "OS_CLIENTE.RPT" || upper == "OS_PRODUCAO.RPT") {
    services::frmOS_Report_Filter* f = show_filter(false, busy);
    std::vector<std::string> activities, agents;
    if (f != nullptr) {
      for (const std::string& k : services::frmOS_Report_Filter::chosen_keys(f->cboAtividade_Sel))
        activities.push_back(without_braces(k));
      for (const ui::PersistEntry& e : f->perAgente.entries()) agents.push_back(e.key);
    }
    // The keys were copied into the lists above, because f points into the form that is destroyed
    // here.
    Forms().unload<services::frmOS_Report_Filter>();
    std::string fragment;
    if (!activities.empty())
      fragment = group_of("{Operations_and_Activities.oper_pkey}", activities);
    if (agents.empty()) return fragment;
    // The joining AND is written only when activities came first. Activities alone give one group,
    // agents alone give the other, and both give "(activities) AND (agents)", so an order must
    // match one entry of each.
    if (!vb::Trim(fragment).empty()) fragment += " AND ";
    return fragment + group_of("{Extin_Tipo_Agente_Extintor.tage_pkey}", agents);
  }
  if (upper == "OS_COMPONENTES.RPT") {
    services::frmOS_Report_Filter* f = show_filter(true, busy);
    std::vector<std::string> departments;
    if (f != nullptr)
      departments = services::frmOS_Report_Filter::chosen_keys(f->cboDepartamento_Sel);
    Forms().unload<services::frmOS_Report_Filter>();
    if (departments.empty()) return {};
    return group_of("{OS_Itens.osit_dept_fkey}", departments);
  }
  return {};
}

}  // namespace

// For callers outside the print, with a busy state of its own; OS_Imprimir calls filter_fragment
// directly because it already holds one. The text may carry blanks at both ends, which a caller
// has to trim before testing or joining it.
std::string OS_Filtro_Relatorio(const std::string& sReport_File) {
  Marn_Generic::BusyWork busy(kPrinting);
  return filter_fragment(sReport_File, busy);
}

// Guards come first, then the template and its formulas are settled, then the selection formula is
// built, and the preview opens last. Without a selected row, on a group row or with an empty key
// it returns silently.
void OS_Imprimir(ui::ReportControl& rptOS, const std::string& sReport_File,
                 const std::string& sCaption) {
  using namespace services::console;
  if (rptOS.SelectedRows().Count() == 0) return;
  ui::ReportRow& row = rptOS.SelectedRows().Row(0);
  if (row.GroupRow() || row.Record() == nullptr) return;
  ui::ReportRecord& record = *row.Record();
  const std::string key = record.Item(kOrderKey).Value().text_or_empty();
  if (key.empty()) return;
  // The customer is read from the order's own record, not from the grid row, and serves both the
  // draft check below and the report.
  const std::string customer =
      vb::Trim(Marn_Generic::LookupValue("oser_cust_fkey", "OS", "oser_pkey", key).text_or_empty());
  if (customer == "01000000") {
    ui::MsgBox(
        "Ordem de Serviço com cliente 000000-CONSUMIDOR é considerada OS em Rascunho, não podendo "
        "ser utilizada até que um cliente oficial seja inserido.",
        ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  Marn_Generic::BusyWork busy(kPrinting);
  Cls_Crystal report;
  report.WindowTitle("Ordem de Serviço - PREVIEW");
  report.WindowState(2);
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  // A copy, since a label may be exchanged for another template below; the filter dialog still
  // goes by the name the caller passed.
  std::string file = sReport_File;
  report.Subject("");
  report.Cust_Pkey(customer);
  const std::string database = Session().DatabaseUpper();
  const bool brasevo = database == "BRASEVO";
  // The name is compared by its first 13 characters, the length of QUENDA_CAMBUI, so databases
  // with a suffix count too; the SOVRENA test below wants the whole name.
  if (vb::Left(database, 13) == "QUENDA_CAMBUI" && vb::UCase(file) == "OS.RPT") {
    report.AddFormula("f_total_faturamento", cut2_text(record.Item(kInvoiced).Value()));
  } else if (database == "QIX_SOVRENA" && vb::UCase(file) == "ETIQUETA_OS.RPT") {
    // Site 008 has a label of its own. The exchange must come before Report_Filename, which takes
    // the final name. The down payment formula is added only when the order is tied to a sell
    // order.
    const PrintedOrder order = printed_order(key);
    if (order.site == "008") file = "Etiqueta_OS_MB.rpt";
    if (!order.sell_order.empty())
      report.AddFormula("f_sinal",
                        cut2_text(db::Value(Cls_Sell_Order().Pegar_Valor_Sinal(order.sell_order))));
    // Written before the preview, so the label shows it whatever becomes of the preview.
    store_items_to_invoice(key);
  }
  report.Report_Filename(file);
  const std::string mail = customer_mail(key);
  if (!mail.empty()) report.EMail(mail);
  // The order's key is the first condition and the rest is joined with AND, so filters can only
  // narrow this one order, not bring in another.
  std::string selection = "{OS.oser_pkey} = " + quoted(without_braces(key));
  if (brasevo) {
    // Trimmed so that a blank fragment does not leave an AND with nothing after it.
    const std::string fragment = vb::Trim(filter_fragment(sReport_File, busy));
    if (!fragment.empty()) selection += " AND " + fragment;
    // The budget kind is told by the exact caption, so a renamed menu entry would lose its
    // formula. The inner quotes belong to the value, making it a text literal in the formula
    // language.
    if (sCaption == "Orçamento Inicial" || sCaption == "Orçamento Inicial Cilindro")
      report.AddFormula("f_tipo_os", "'1'");
    if (sCaption == "Orçamento Final" || sCaption == "Orçamento Final Cilindro")
      report.AddFormula("f_tipo_os", "'2'");
    // Initial budgets keep the items with a planned quantity and final ones those with an actual
    // quantity. The cylinder captions set the kind above but get no quantity condition.
    if (sCaption == "Orçamento Inicial") selection += " AND {OS_Itens.osit_qtde_prev} > 0";
    if (sCaption == "Orçamento Final") selection += " AND {OS_Itens.osit_qtde} > 0";
  }
  report.SelectionFormula(selection);
  report.ShowReport(false, false, false);
}

}  // namespace mod_frmOS_Maintenance
