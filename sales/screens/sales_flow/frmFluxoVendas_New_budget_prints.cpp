// The budget print models of the screen: the second model (the technical proposal of the Ruvo
// installations, which may be written to a PDF file instead), a numbered model, and the mail
// of the quotation and the proposal as PDF files; the template chosen by the budget's
// currency, the installation and, in the Ruvo group, the branch's country.
#include <filesystem>
#include <memory>
#include <vector>

#include "core/data/marn_generic_work.h"
#include "core/interop/mod_api.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/reports/frmCrystal_Email.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "fiscal/printing/nota_fiscal_promissory.h"
#include "platform/reports/page.h"
#include "platform/vb/strings.h"
#include "sales/budgets/Cls_Sell_Order_Budget.h"
#include "sales/budgets/budget_print.h"
#include "sales/budgets/budget_store.h"
#include "sales/sales_flow/sales_flow_actions_store.h"
#include "sales/screens/sales_flow/frmFluxoVendas_New.h"

namespace sales {

namespace {

// A key may come between braces; it names the same budget everywhere.
std::string bare_key(const std::string& key) {
  // Removes each brace wherever it stands, so "{A1}" and "A1" both come out as "A1". The print
  // methods strip the key once at the start and use the bare form for every lookup and for the
  // report's selection.
  return vb::Replace(vb::Replace(key, "{", ""), "}", "");
}

// The id is trimmed and upper-cased, then compared whole, so "ruvo_peru " counts and "RUVO_X" does
// not. A new installation of the group has to be added to this list, or Print_Budget_Model_2 takes
// the general templates for it.
bool ruvo_group() {
  const std::string id = vb::UCase(vb::Trim(Session().CustomizationId));
  for (const char* member : {"RUVO", "RUVO_PERU", "RUVO_CHILE", "RUVO_MEXICO", "RUVO_COLOMBIA"})
    if (id == member) return true;
  return false;
}

// The report over the one budget, maximised, its number as the attachment's name.
void prepare(Cls_Crystal& report, const std::string& key, const std::string& file) {
  report.SelectionFormula("{Sell_Order_Budget.sebu_pkey} = " + fiscal::formula_text(key));
  report.Mail_FileName(vb::Trim(budgets::budget_state(key).number));
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.Report_Filename(file);
  report.WindowState(2);
  report.WindowTitle("Orçamento - PREVIEW");
}

}  // namespace

// Two separate paths: outside the Ruvo group a template is picked and previewed at once; inside it
// the technical descriptions are filled, the layout is chosen by currency and country, and two
// formulas are added before showing or exporting.
void frmFluxoVendas_New::Print_Budget_Model_2(const std::string& budget_key,
                                              const std::string& file) {
  const std::string key = bare_key(budget_key);
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  // Any currency text returned for the budget counts as foreign; an empty one means the local
  // templates apply.
  const bool foreign = !flow::actions::budget_currency(key).empty();
  Cls_Crystal report;
  if (!ruvo_group()) {
    // The prefix is exactly 13 characters long, so a database called "Quenda_Cambui_2" matches as
    // well.
    const bool quenda = vb::UCase(vb::Left(Session().Database, 13)) == "QUENDA_CAMBUI";
    // The currency is tested first, so a foreign budget takes the "_En" template on a
    // QUENDA_CAMBUI database too.
    prepare(report, key,
            foreign  ? "Seller_Sell_Order_Budget_Model2_En.rpt"
            : quenda ? "Seller_Sell_Order_Budget_Nome_S.rpt"
                     : "Seller_Sell_Order_Budget_Model2.rpt");
    report.ShowReport(false, false, false);
    return;
  }
  flow::actions::fill_technical_descriptions(key);
  // Stays in force for a local-currency budget whose branch country is not one of the four below.
  std::string layout = "Seller_Sell_Order_Budget.rpt";
  const std::string country = vb::UCase(flow::actions::site_country(Session().SiteCode));
  if (foreign) {
    layout = "Seller_Sell_Order_Budget_En.rpt";
  } else {
    // The country becomes part of the file name with one capital: "PERU" turns into "peru", then
    // "Peru", giving "Seller_Sell_Order_Budget_Peru.rpt". The cast to unsigned char is needed
    // because toupper is undefined for negative char values.
    for (const char* c : {"PERU", "CHILE", "MEXICO", "COLOMBIA"}) {
      if (country != c) continue;
      std::string name = vb::LCase(c);
      name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
      layout = "Seller_Sell_Order_Budget_" + name + ".rpt";
    }
  }
  prepare(report, key, layout);
  report.AddFormula("f_class_fiscal",
                    fiscal::formula_text(Cls_Sell_Order_Budget().Get_Class_Fiscal_Resume(key)));
  report.AddFormula("f_proposta_tecnica", "'1'");
  report.Subject("Cotação: " + budgets::budget_state(key).number);
  // A name of blanks counts as no name and gives the preview.
  if (vb::Trim(file).empty()) {
    report.ShowReport(false, false, false);
    return;
  }
  // Written without a preview; a failed export leaves no file and says nothing.
  const auto prepared = report.ShowReport(false, true, false);
  // The export call can come back without a report, so the result is tested before it is rendered.
  if (!prepared) return;
  try {
    // The name is taken relative to the program folder, the same folder from which
    // Enviar_Email_Orcamento builds its attachment paths; the two must stay in step.
    reports::write_pdf(prepared->Render(), mod_API::program_folder() / file);
  } catch (const std::exception&) {
  }
}

// Both prints are requested before the dialog opens, and the mail is composed after it is
// confirmed. The file names carry the budget number: 123 gives "COTACAO_123.PDF" and
// "PROPOSTA_TECNICA_123.PDF".
void frmFluxoVendas_New::Enviar_Email_Orcamento(const std::string& budget_key) {
  const std::string number = budgets::budget_state(bare_key(budget_key)).number;
  const std::string quotation = "COTACAO_" + number + ".PDF";
  const std::string proposal = "PROPOSTA_TECNICA_" + number + ".PDF";
  {
    // The inner block ends this busy message before Print_Budget_Model_2 starts its own.
    Marn_Generic::BusyWork busy("Aguarde...");
    VoqMarn_Specific::PrintBudget(budget_key, quotation, "");
  }
  Print_Budget_Model_2(budget_key, proposal);
  auto dialog = std::make_unique<frmCrystal_Email>();
  dialog->Load();
  dialog->Report_Name("seller_sell_order_budget.rpt");
  dialog->txtDestinatario.SetText("");
  dialog->Cust_Pkey("");
  dialog->ShowModal();
  if (!dialog->Success()) {
    if (dialog->loaded()) dialog->Unload();
    return;
  }
  // The recipients and extra files are copied out first, because the dialog is unloaded before the
  // mail is composed.
  const std::string recipients = vb::Trim(dialog->txtDestinatario.Text());
  const std::vector<std::string> extra = dialog->attachment_files();
  if (dialog->loaded()) dialog->Unload();
  const std::filesystem::path folder = mod_API::program_folder();
  frmPreview_Crystal::compose_mail(
      recipients, "", {(folder / quotation).string(), (folder / proposal).string()}, extra);
}

// The number goes straight into the file name: model 3 gives
// "Seller_Sell_Order_Budget_Model3.rpt", or "Seller_Sell_Order_Budget_Model3_En.rpt" for a foreign
// currency. It is not checked against a range, so the caller must pass one that has a template.
void frmFluxoVendas_New::Print_Budget_Model_N(const std::string& budget_key, int model) {
  const std::string key = bare_key(budget_key);
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  const bool foreign = !flow::actions::budget_currency(key).empty();
  Cls_Crystal report;
  prepare(
      report, key,
      "Seller_Sell_Order_Budget_Model" + std::to_string(model) + (foreign ? "_En" : "") + ".rpt");
  report.ShowReport(false, false, false);
}

}  // namespace sales
