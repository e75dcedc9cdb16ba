/*
 * Collects the filters of a purchase requisition report, turns them into a selection formula and
 * opens the preview. Form_Load fills the combos, whose entry 0 means no restriction, and filters()
 * copies the controls into a plain struct. requisition_report_formula() works from that struct
 * alone, without touching the window. cmdPrinter_Click joins the two with the report's
 * customisation and passes everything to the report object.
 */
#include "purchasing/screens/requisitions/frm_Requisition_Report.h"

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
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"
#include "purchasing/screens/requisitions/product_field.h"
#include "security/users/user_store.h"

namespace purchasing {

namespace {

constexpr const char* kReportTitle = "Listagem de Requisições de Compra Analítico";
constexpr const char* kReportFile = "Requisition_Anal.rpt";

// A report-language string literal: the text between single quotes, each quote doubled.
std::string literal(const std::string& text) {
  // The name O'Neil becomes 'O''Neil', so a quote in typed text cannot end the literal early.
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
  return out + "'";
}

// Two date forms: 5 March 2024 gives 2024,3,5 as arguments for DATE() in the formula, and dmy()
// gives 05/03/2024 for the period shown to the reader.
std::string ymd(vb::DateTime d) { return fmt::format("{},{},{}", d.year(), d.month(), d.day()); }
std::string dmy(vb::DateTime d) {
  return fmt::format("{:02}/{:02}/{:04}", d.day(), d.month(), d.year());
}

}  // namespace

// Conditions are appended independently, each ending in "AND ", so a new one can go anywhere
// before the final trim. A period from 1 to 31 March 2024 becomes >= DATE(2024,3,1) and <
// DATE(2024,4,1), which keeps a registration made late on the 31st. Without a start date the end
// date is ignored as well.
std::string requisition_report_formula(const RequisitionReportFilter& f) {
  std::string out;
  if (!f.product.empty()) out += " {requisition.requ_prod_fkey} = " + literal(f.product) + " AND ";
  if (!f.requester.empty())
    out += " {requisition.requ_cuse_fkey} = " + literal(f.requester) + " AND ";
  // The status is compared as a number and goes in without quotes, so a value holding any
  // non-digit drops the condition instead of reaching the formula.
  if (!f.status.empty() && vb::Trim(f.status).find_first_not_of("0123456789") == std::string::npos)
    out += " {requisition.requ_stat} = " + vb::Trim(f.status) + " AND ";
  if (!vb::Trim(f.number).empty())
    out += " {requisition.requ_docu_numb} = " + literal(vb::Trim(f.number)) + " AND ";
  if (!vb::Trim(f.document).empty())
    out += " {requisition.requ_documento} = " + literal(vb::Trim(f.document)) + " AND ";
  // The end date covers its whole day: registrations carry their time.
  if (f.from)
    out += "{requisition.requ_regi_date} >= DATE(" + ymd(*f.from) +
           ") AND {requisition.requ_regi_date} < DATE(" + ymd(vb::DateAdd("d", 1, f.to)) + ") AND ";
  // Cuts the last "AND ", four characters. The test matters because on an empty string the
  // position would wrap around and erase() would throw.
  if (!out.empty()) out.erase(out.size() - 4);
  return out;
}

frm_Requisition_Report::frm_Requisition_Report() : ui::Form("frm_Requisition_Report") {
  SetCaption(kCaption);
  set_mdi_child(true);
  cboType.SetFontName("Consolas");
  cboOrdem.SetFontName("Consolas");
  cboType.SetToolTipText("Tipo de Relatório Escolhido");
  cboOrdem.SetToolTipText("Ordenação dos Campos dentro do Relatório");
  // The check box lets the start date be left empty, which filters() passes on as no period at
  // all.
  dtpInicio.SetCheckBox(true);
  optOrder_ASC.SetValue(true);
  // Disposable products are not excluded here, so a typed code of one can still serve as a filter.
  perProduto.Search = [this](std::string& k, bool& found, int mode) {
    resolve_product(perProduto, k, found, mode);
  };
  cboType.Click = [this] { cboType_Click(); };
  cmdPrinter.Click = [this] { cmdPrinter_Click(); };
  cmdClear.Click = [this] { cmdClear_Click(); };
  cmdClose.Click = [this] { Unload(); };
  ui::Placement(fraProduto).field(perProduto);
  ui::Placement(fraRequisitante).field(cboRequisitante);
  ui::Placement(fraSituacao).field(cboSituacao);
  ui::Placement(fraNumero).field(txtDocu_Number);
  ui::Placement(fraDocumento).field(txtDocumento);
  ui::Placement(fraEmissao).row().field(dtpInicio).field("a", dtpFim);
  ui::Placement(fraTipo)
      .field("Tipo de Relatório:", cboType)
      .field("Ordenado por:", cboOrdem)
      .row()
      .field(optOrder_ASC)
      .field(optOrder_DESC);
  ui::Placement(*this)
      .wide(fraProduto)
      .row()
      .field(fraRequisitante)
      .field(fraSituacao)
      .row()
      .field(fraNumero)
      .field(fraDocumento)
      .done()
      .wide(fraEmissao)
      .wide(fraTipo)
      .buttons({cmdPrinter, cmdClear, cmdClose});
}

void frm_Requisition_Report::Form_Load() {
  Voq_Proc::CenterForm(*this);
  dtpInicio.SetValue(vb::Date());
  dtpFim.SetValue(vb::Date());
  cboSituacao.Clear();
  cboSituacao.AddItem("<TODAS>");
  // The key is the list count before the entry is added. With "<TODAS>" already in place the three
  // get 1, 2 and 3, and these numbers are compared with requ_stat, so changing the order of the
  // texts changes what the filter selects.
  for (const char* s : {"AGUARDANDO ATENDIMENTO", "REQUISIÇÃO ATENDIDA", "REQUISIÇÃO REJEITADA"})
    ui::add_keyed(cboSituacao, s, std::to_string(cboSituacao.ListCount()));
  cboSituacao.SetListIndex(0);
  try {
    cboRequisitante.Clear();
    cboRequisitante.AddItem("<TODAS>");
    for (const security::KeyedName& user : security::users_by_name())
      ui::add_keyed(cboRequisitante, vb::UCase(vb::Trim(user.name)), vb::Trim(user.key));
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frm_Requisition_Report.Form_Load()");
  }
  // "<TODAS>" goes in before the users are read, so there is an entry to select even when reading
  // them fails.
  cboRequisitante.SetListIndex(0);
  cboType.Clear();
  ui::add_keyed(cboType, kReportTitle, kReportFile);
  mod_General_Trevandolio::FillSortCombo(cboOrdem, {});
}

RequisitionReportFilter frm_Requisition_Report::filters() const {
  RequisitionReportFilter f;
  // The description shows that the product was resolved; a typed code without one does not filter.
  if (!perProduto.Description().empty()) f.product = vb::Trim(perProduto.Key());
  // Index 0 is "<TODAS>" and a negative index is no selection, so both leave the field empty,
  // which the formula skips.
  if (cboRequisitante.ListIndex() > 0) f.requester = ui::selected_key(cboRequisitante);
  if (cboSituacao.ListIndex() > 0) f.status = ui::selected_key(cboSituacao);
  f.number = txtDocu_Number.Text();
  f.document = txtDocumento.Text();
  f.from = dtpInicio.Value();
  // An end date without a value falls back to today.
  f.to = dtpFim.Value().value_or(vb::Date());
  return f;
}

void frm_Requisition_Report::cboType_Click() {
  mod_General_Trevandolio::FillSortCombo(cboOrdem, {});
  // The one report offers every filter.
  for (ui::Control* c :
       std::initializer_list<ui::Control*>{&perProduto, &dtpInicio, &dtpFim, &cboRequisitante,
                                           &cboSituacao, &txtDocu_Number, &txtDocumento})
    c->SetEnabled(true);
  Voq_Proc::SafeSetFocus(&cboType);
}

void frm_Requisition_Report::cmdPrinter_Click() {
  if (cboType.ListIndex() < 0) {
    ui::MsgBox("Especifique o Tipo de Relatório!", ui::vbInformation, core::kAppTitle);
    return;
  }
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  try {
    std::string formula, query, order, file, before, after;
    // The customisation is found by the entry's text ending in the report's file name.
    ui::Form probe(Name());
    // A throwaway form under this window's name holds a combo named like the real one, so the
    // lookup gets the padded text it needs while the visible combo keeps its entries.
    ui::ComboBox entry(&probe, "cboType");
    entry.AddItem(Voq_Proc::PadText(cboType.Text(), 200, 1) + ui::selected_key(cboType));
    entry.SetListIndex(0);
    Marn_Generic::GetReportCustomization(entry, Name(), formula, query, order, file, before, after);
    Cls_Crystal report;
    report.WindowTitle(std::string(kCaption) + " - PREVIEW");
    report.WindowState(2);
    report.Report_Filename(file);
    report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
    const RequisitionReportFilter f = filters();
    // The value is itself a report string, hence the inner single quotes: 'Período de 01/03/2024 a
    // 31/03/2024'.
    report.AddFormula("f_Periodo", "'Período de " + (f.from ? dmy(*f.from) : std::string()) +
                                       " a " + dmy(f.to) + "'");
    // The user's filters go in beside the customisation's own formula, query and order, not in
    // place of them.
    report.ApplySelection(formula, query, order, requisition_report_formula(f));
    report.ShowReport(false, false, false);
  } catch (...) {
    // Ends the busy state before the error is handled; otherwise it would last until the function
    // returns.
    busy.end();
    Marn_Generic::HandleError(true, false, "frm_Requisition_Report.cmdPrinter_Click()");
  }
}

void frm_Requisition_Report::cmdClear_Click() {
  perProduto.ClearField();
  cboRequisitante.SetListIndex(0);
  cboSituacao.SetListIndex(0);
  txtDocu_Number.SetText("");
  dtpInicio.SetValue(vb::Date());
  dtpFim.SetValue(vb::Date());
}

}  // namespace purchasing
