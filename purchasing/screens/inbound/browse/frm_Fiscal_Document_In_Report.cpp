/*
 * Lets the user choose an inbound document report, narrow it with filters and preview it through
 * Cls_Crystal. Form_Load fills cboType with rows that hold a caption and a template file name
 * together, and the lookup events turn typed codes or search choices into keys and descriptions
 * for the filter fields. On printing, cmdPrinter_Click reads the controls once through filters(),
 * checks the period, turns that snapshot into a selection formula and hands it to the report. The
 * controls are the state the methods share, so what they hold at the moment of printing decides
 * what is listed.
 */
#include "purchasing/screens/inbound/browse/frm_Fiscal_Document_In_Report.h"

#include <fmt/format.h>

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/mod_general_trevandolio_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/marn_generic_forms_reports.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Family.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"
#include "purchasing/screens/buy_orders/browse/supplier_field.h"
#include "purchasing/screens/requisitions/product_field.h"

namespace purchasing::inbound {

namespace {

namespace rp = reports;

// One row of the type list: the text the user reads and the Crystal template it stands for.
// Form_Load joins both into a single combo row.
struct ReportType {
  const char* caption;
  const char* file;
};
// The report types in list order; the customer's own report only in its database.
constexpr ReportType kTypes[] = {
    {"Listagem de Notas de Entrada Sintético", "Stock_Fiscal_Document_In_Synt.rpt"},
    {"Listagem de Notas de Entrada Sintético - Modelo 2", "Stock_Fiscal_Document_In_Synt_Mod2.rpt"},
    {"Listagem de Notas de Entrada Sintético (Sem ICMS e IPI)",
     "Stock_Fiscal_Document_In_Synt_Liq.rpt"},
    {"Listagem de Notas de Entrada Analítico - Modelo 1", "Stock_Fiscal_Document_In_Anal.rpt"},
    {"Listagem de Notas de Entrada Analítico - Modelo 2", "Stock_Fiscal_Document_In_Anal_Mod2.rpt"},
    {"Quantidades Compradas por Família e Produto", "Stock_Fiscal_Document_In_Item_Prod.rpt"},
    {"Relação de Notas de Entrada para Contador", "Stock_Fiscal_Document_In_Moviment.rpt"},
    {"Resumo de Entradas por Tipo de Movimento", "Stock_Fiscal_Document_In_Resume.rpt"},
    {"Resumo de Entradas por Empenhos Ativos", "Stock_Fiscal_Document_In_Lock.rpt"},
    {"RUVO: Relatório Personalizado Pendaro", "RUVO_Stock_Personalizado_Pendaro.rpt"},
    {"Auditoria de Peso Líquido - NF x Cadastrado", "Stock_Fiscal_Document_In_Peso_Conf.rpt"},
    {"Produtos Fornecidos por Fornecedor", "Stock_Distributor_Buy.rpt"},
};
// Must match the file of its kTypes entry letter for letter, because Form_Load compares the two
// with case. If they differed, the customer's report would be listed in every database.
constexpr const char* kCustomerReport = "RUVO_Stock_Personalizado_Pendaro.rpt";

// Day first and zero padded, so day 7 of month 3 begins with 07/03. It feeds the period line
// printed on the report.
std::string dmy(vb::DateTime d) {
  return fmt::format("{:02}/{:02}/{:04}", d.day(), d.month(), d.year());
}

}  // namespace

frm_Fiscal_Document_In_Report::frm_Fiscal_Document_In_Report()
    : ui::Form("frm_Fiscal_Document_In_Report") {
  SetCaption(kCaption);
  set_mdi_child(true);
  cboType.SetFontName("Courier New");
  cboType.SetToolTipText("Tipo de Relatório Escolhido");
  cboOrdem.SetFontName("Courier New");
  cboOrdem.SetToolTipText("Ordenação dos Campos dentro do Relatório");
  optOrder_ASC.SetToolTipText("Ordenação Ascendente");
  optOrder_DESC.SetToolTipText("Ordenação Descendente");
  // A lookup field calls its Search handler with the key and the found flag by reference. The
  // handler reports its result through those two, and the mode says whether the user opened the
  // search or typed a code.
  perDistribuidor.Search = [this](std::string& k, bool& f, int m) {
    perDistribuidor_Event(k, f, m);
  };
  perFamily.Search = [this](std::string& k, bool& f, int m) { perFamily_Event(k, f, m); };
  perMovimento.Search = [this](std::string& k, bool& f, int m) { perMovimento_Event(k, f, m); };
  perProduto.Search = [this](std::string& k, bool& found, int mode) {
    resolve_product(perProduto, k, found, mode);
  };
  cboType.Click = [this] { cboType_Click(); };
  cmdPrinter.Click = [this] { cmdPrinter_Click(); };
  cmdClear.Click = [this] { cmdClear_Click(); };
  cmdClose.Click = [this] { Unload(); };
  ui::Placement(fraSaida)
      .field(cboType)
      .row()
      .field("Ordenado por:", cboOrdem)
      .field(optOrder_ASC)
      .field(optOrder_DESC);
  ui::Placement(fraPeriodo)
      .row()
      .field(optEntrada)
      .field(optEmissao)
      .field(dtpEmissaoInicio)
      .field("até", dtpEmissaoFinal);
  ui::Placement(fraFornecedor).field(perDistribuidor);
  ui::Placement(Frame1).field(perFamily);
  ui::Placement(Frame5).field(perMovimento);
  ui::Placement(fraProduto).field(perProduto);
  ui::Placement(*this)
      .wide(fraSaida)
      .wide(fraPeriodo)
      .wide(fraFornecedor)
      .wide(Frame1)
      .wide(Frame5)
      .wide(fraProduto)
      .buttons({cmdPrinter, cmdClear, cmdClose});
  // These defaults are set once here and Form_Load leaves them alone, so a newly opened form
  // filters by issue date.
  optOrder_ASC.SetValue(true);
  optEmissao.SetValue(true);
}

// Sets the period to today on both ends and builds the type list. The list depends on the
// session's database, so it is filled at load time and not in the constructor.
void frm_Fiscal_Document_In_Report::Form_Load() {
  Voq_Proc::CenterForm(*this);
  dtpEmissaoInicio.SetValue(vb::Date());
  dtpEmissaoFinal.SetValue(vb::Date());
  cboType.Clear();
  const bool customer = Session().DatabaseUpper() == "RUVO";
  for (const ReportType& t : kTypes) {
    // The std::string makes this a comparison of text; two const char pointers would be compared
    // by address.
    if (std::string(t.file) == kCustomerReport && !customer) continue;
    // The caption is padded to 200 characters and the file name follows in the same row.
    // GetReportCustomization is later given the combo itself, so this row text is what links the
    // chosen type to its template.
    cboType.AddItem(Voq_Proc::PadText(t.caption, 200, 1) + t.file);
  }
  // Starts with no type chosen, which cmdPrinter_Click refuses until the user picks one.
  cboType.SetListIndex(-1);
  mod_General_Trevandolio::FillSortCombo(cboOrdem, {});
}

// Takes a snapshot of the filter controls. An empty supplier, family or movement list simply gives
// an empty vector, and the report store turns the whole structure into a formula.
rp::InboundReportFilter frm_Fiscal_Document_In_Report::filters() const {
  rp::InboundReportFilter f;
  for (int i = 0; i < perDistribuidor.ListCount(); ++i)
    f.suppliers.push_back(perDistribuidor.GetPkey(i));
  for (int i = 0; i < perFamily.ListCount(); ++i) f.families.push_back(perFamily.GetPkey(i));
  for (int i = 0; i < perMovimento.ListCount(); ++i)
    f.movement_types.push_back(perMovimento.GetPkey(i));
  // A code that was typed but not resolved to a product is ignored, so it does not narrow the
  // report.
  if (perProduto.Found()) f.product = vb::Trim(perProduto.Key());
  // Issue date is tested first, then entry date. With neither option set the period is None, and
  // cmdPrinter_Click then skips its check of the date order.
  f.period = optEmissao.Value()   ? rp::Period::Issue
             : optEntrada.Value() ? rp::Period::Entry
                                  : rp::Period::None;
  // A date picker may hold no value; today stands in for it, so both ends of the period are filled
  // in.
  f.from = dtpEmissaoInicio.Value().value_or(vb::Date());
  f.to = dtpEmissaoFinal.Value().value_or(vb::Date());
  return f;
}

// Reads the controls afresh on each call. cmdPrinter_Click builds its formula from its own
// snapshot instead, so that its date check, period text and selection agree.
std::string frm_Fiscal_Document_In_Report::Gerar_Formula_Selecao() const {
  return rp::selection_formula(filters());
}

// Puts the form in the same state whichever type is clicked: the sort list is refilled from an
// empty set, the period, supplier, family, movement and product controls are enabled, and focus
// returns to the type list.
void frm_Fiscal_Document_In_Report::cboType_Click() {
  mod_General_Trevandolio::FillSortCombo(cboOrdem, {});
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &perDistribuidor, &perFamily, &perMovimento, &perProduto, &optEmissao, &optEntrada,
           &dtpEmissaoInicio, &dtpEmissaoFinal})
    c->SetEnabled(true);
  Voq_Proc::SafeSetFocus(&cboType);
}

void frm_Fiscal_Document_In_Report::cmdPrinter_Click() {
  if (cboType.ListIndex() < 0) {
    ui::MsgBox("Especifique o Tipo de Relatório!", ui::vbInformation, core::kAppTitle);
    return;
  }
  const rp::InboundReportFilter f = filters();
  // Compares dates without their time, so a period that starts and ends on the same day is
  // accepted whatever time the pickers carry.
  if (f.period != rp::Period::None && f.to.date_part() < f.from.date_part()) {
    ui::MsgBox("A data final do período não pode ser anterior à data inicial.", ui::vbExclamation,
               core::kAppTitle);
    return;
  }
  // Declared outside the try block so that the catch block can still end it.
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  try {
    // These start empty and are passed to GetReportCustomization to be filled. The template name
    // used from here on is the one it gives back in file, not one read from kTypes.
    std::string formula, query, order, file, before, after;
    Marn_Generic::GetReportCustomization(cboType, Name(), formula, query, order, file, before,
                                         after);
    Cls_Crystal report;
    report.WindowTitle(Caption() + " - PREVIEW");
    report.WindowState(2);
    report.Report_Filename(file);
    report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
    // The value is itself a Crystal formula, so the text carries its own single quotes. Without
    // them Crystal would try to evaluate the words instead of printing them.
    report.AddFormula("f_Periodo", "'Período de " + dmy(f.from) + " a " + dmy(f.to) + "'");
    report.ApplySelection(formula, query, order, rp::selection_formula(f));
    // The template name is compared without regard to case, since it comes back from the
    // customization step and not directly from the constant.
    if (vb::UCase(file) == vb::UCase(kAccountantTemplate)) {
      const std::string workstation = Session().Computer;
      // The work table has to be filled before ShowReport, because the report reads its rows from
      // there. It gets the same snapshot f that was checked above.
      rp::fill_accountant_list(Session().Connection(), f, workstation);
      std::string quoted;
      // Doubles each apostrophe so that a computer name holding one stays inside the quoted
      // formula text: PC'1 becomes PC''1.
      for (char c : workstation) quoted += c == '\'' ? std::string("''") : std::string(1, c);
      // Limits the report to the rows marked with this workstation's name, so rows filled for
      // another computer stay out of the list.
      report.SelectionFormula("{report_fiscal_document_in.rfdi_comp_name} = '" + quoted + "'");
    }
    report.ShowReport(false, false, false);
  } catch (...) {
    // The busy state ends before the error is handled, so that it does not last while the error is
    // dealt with.
    busy.end();
    Marn_Generic::HandleError(true, false, "frm_Fiscal_Document_In_Report.cmdPrinter_Click()");
  }
}

void frm_Fiscal_Document_In_Report::cmdClear_Click() {
  perDistribuidor.RemoveAll();
  perProduto.ClearField();
  // Brings the period back to the state the form opens in: by issue date, from today to today.
  optEmissao.SetValue(true);
  dtpEmissaoInicio.SetValue(vb::Date());
  dtpEmissaoFinal.SetValue(vb::Date());
  Voq_Proc::SafeSetFocus(&perDistribuidor);
}

void frm_Fiscal_Document_In_Report::perDistribuidor_Event(std::string& key, bool& found, int mode) {
  resolve_supplier(perDistribuidor, key, found, mode);
}

// Resolves a movement type from the search window or from the typed code. Both ways end in the
// same read by full key, which supplies the description and decides found.
void frm_Fiscal_Document_In_Report::perMovimento_Event(std::string& key, bool& found, int mode) {
  db::Connection& conn = Session().Connection();
  std::string chosen;
  if (mode == ui::kLookupSearch) {
    Cls_Search_Generic search;
    search.Table = "moviment_type";
    search.SearchField = "moty_desc";
    search.ReturnField = "moty_pkey";
    search.ShowSearch("", false);
    chosen = search.GenericPkey();
    if (chosen.empty()) {
      // Closing the search without a choice leaves the key as it was. The field still counts as
      // found if it already shows a description, so an earlier choice survives.
      found = !perMovimento.Description().empty();
      return;
    }
  } else {
    // The user types the code without the company prefix; the stored key is the company code
    // followed by it.
    chosen = Session().CompanyCode + vb::Trim(perMovimento.Code());
  }
  const auto m = rp::movement_type(conn, chosen);
  // The code is written back only after a search, since in the other case the user has just typed
  // it.
  if (m && mode == ui::kLookupSearch) perMovimento.SetCode(m->code);
  perMovimento.SetDescription(m ? m->description : std::string());
  key = chosen;
  found = m.has_value();
}

// Resolves a family in the same two ways, but answers just the search and code modes. Any other
// mode returns with key and found untouched.
void frm_Fiscal_Document_In_Report::perFamily_Event(std::string& key, bool& found, int mode) {
  db::Connection& conn = Session().Connection();
  std::string chosen;
  if (mode == ui::kLookupSearch) {
    Cls_Search_Family search;
    // Both a closed window and an empty key count as no choice, and here the field is then
    // reported as not found.
    if (!search.ShowSearch(3) || search.FamilyKey().empty()) {
      found = false;
      return;
    }
    chosen = search.FamilyKey();
    // Drops the two-character company prefix for display, so 010203 shows as 0203. The std::min
    // keeps substr from throwing when the key is shorter than two characters.
    perFamily.SetCode(chosen.substr(std::min<std::size_t>(2, chosen.size())));
  } else if (mode == ui::kLookupCode) {
    chosen = Session().CompanyCode + vb::Trim(perFamily.Code());
  } else {
    return;
  }
  const auto family = rp::family(conn, chosen);
  // An unknown code clears the description and the key, so no text of an earlier family stays
  // beside it.
  perFamily.SetDescription(family ? family->description : std::string());
  key = family ? family->code : std::string();
  found = family.has_value();
}

}  // namespace purchasing::inbound
