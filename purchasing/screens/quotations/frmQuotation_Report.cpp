/*
 * The screen turns its filters into one text condition and hands it to the report engine along
 * with a template file and a printed period. Each filter adds its own clause only when it is in
 * use, and an empty result means no restriction. The template name travels inside the text of the
 * report type list, padded out of sight, and cmdPrinter_Click cuts it out again. Form_Load fills
 * the lists, so it has to run before anything can be printed.
 */
#include "purchasing/screens/quotations/frmQuotation_Report.h"

#include <fmt/format.h>

#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/mod_general_trevandolio_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "purchasing/screens/buy_orders/browse/supplier_field.h"
#include "purchasing/screens/requisitions/product_field.h"

namespace purchasing::quotations {

namespace {

// The caption is what the user sees; file is the template's name without its extension, which
// cmdPrinter_Click appends.
struct ReportType {
  const char* caption;
  const char* file;
};
constexpr ReportType kTypes[] = {
    {"Listagem de Pedidos de Cotação Sintético", "Stock_Quotation_Dist_Synt"},
    {"Listagem de Pedidos de Cotação Analítico", "Stock_Quotation_Dist_Anal"}};
// Runs parallel to kLetters: the position in the list picks the letter stored in the items, so
// both arrays must keep the same order and length. Position 0 stands for no filter and has no
// letter.
constexpr const char* kPurposes[] = {"<TODOS>", "ESTOQUE", "VENDA", "USO INTERNO"};
constexpr char kLetters[] = {0, 'E', 'V', 'I'};

// A report-language string literal: the text between single quotes, each quote doubled.
std::string literal(const std::string& text) { return "'" + vb::Replace(text, "'", "''") + "'"; }

// Gives the arguments of the report language's DATE function: 5 March 2024 becomes "2024,03,05".
std::string ymd(vb::DateTime d) {
  return fmt::format("{:04},{:02},{:02}", d.year(), d.month(), d.day());
}

}  // namespace

frmQuotation_Report::frmQuotation_Report() : ui::Form("frmQuotation_Report") {
  SetCaption(kCaption);
  set_mdi_child(true);
  cboType.SetFontName("Courier New");
  cboOrdem.SetFontName("Courier New");
  cboType.SetToolTipText("Tipo de Relatório Escolhido");
  cboOrdem.SetToolTipText("Ordenação dos Campos dentro do Relatório");
  optOrder_ASC.SetToolTipText("Ordenação Ascendente");
  optOrder_DESC.SetToolTipText("Ordenação Descendente");
  perDistribuidor.SetCodeWidth(6);
  perProduto.SetZeroFill(false);
  perDistribuidor.Search = [this](std::string& k, bool& f, int m) {
    resolve_supplier(perDistribuidor, k, f, m);
  };
  perProduto.Search = [this](std::string& k, bool& f, int m) {
    resolve_product(perProduto, k, f, m);
  };
  cboType.Click = [this] { cboType_Click(); };
  cmdPrinter.Click = [this] { cmdPrinter_Click(); };
  cmdClear.Click = [this] { cmdClear_Click(); };
  cmdClose.Click = [this] { Unload(); };
  ui::Placement(fraTipo)
      .field(cboType)
      .row()
      .field("Ordenado por:", cboOrdem)
      .field(optOrder_ASC)
      .field(optOrder_DESC);
  ui::Placement(fraDistribuidor).field(perDistribuidor);
  ui::Placement(fraProduto).field(perProduto);
  ui::Placement(fraItens).field(cboTipo);
  ui::Placement(fraPeriodo)
      .row()
      .field(optEmissao)
      .field(optEntrega)
      .field(dtpEmissaoInicio)
      .field("até", dtpEmissaoFinal);
  ui::Placement(*this)
      .wide(fraTipo)
      .wide(fraDistribuidor)
      .wide(fraProduto)
      .row()
      .field(fraItens)
      .field(fraPeriodo)
      .done()
      .buttons({cmdPrinter, cmdClear, cmdClose});
  optOrder_ASC.SetValue(true);
  optEmissao.SetValue(true);
}

void frmQuotation_Report::Form_Load() {
  Voq_Proc::CenterForm(*this);
  today();
  cboTipo.Clear();
  for (const char* p : kPurposes) cboTipo.AddItem(p);
  cboTipo.SetListIndex(0);
  cboType.Clear();
  // The caption padded far to the right of the list's width, the template's name after it.
  for (const ReportType& t : kTypes) cboType.AddItem(Voq_Proc::PadText(t.caption, 150, 1) + t.file);
  mod_General_Trevandolio::FillSortCombo(cboOrdem, {});
}

void frmQuotation_Report::today() {
  dtpEmissaoInicio.SetValue(vb::Date());
  dtpEmissaoFinal.SetValue(vb::Date());
}

void frmQuotation_Report::cboType_Click() {
  mod_General_Trevandolio::FillSortCombo(cboOrdem, {});
  Enable_Filters();
  if (cboType.can_take_focus()) cboType.SetFocus();
}

// Both report types accept the same filters, so all of them are enabled whatever the type.
void frmQuotation_Report::Enable_Filters() {
  for (ui::Control* c : std::initializer_list<ui::Control*>{&perDistribuidor, &perProduto,
                                                            &optEmissao, &optEntrega, &cboTipo})
    c->SetEnabled(true);
}

// Every clause ends in " AND ", which lets any of them be absent without the others knowing; the
// last one is trimmed at the end. New clauses must keep that ending.
std::string frmQuotation_Report::Build_Selection_Formula() const {
  std::string out;
  if (perDistribuidor.ListCount() > 0) {
    // The brackets keep the OR list together, since AND binds tighter and would otherwise tie the
    // other filters to the last supplier only.
    out += " (";
    for (int i = 0; i < perDistribuidor.ListCount(); ++i)
      out += "{quotation_distributor.qudi_dist_fkey} = " + literal(perDistribuidor.GetPkey(i)) +
             " OR ";
    // Drops "OR " after the last supplier and keeps the blank before it: two keys A and B end as
    // "= 'A' OR ... = 'B' ) AND ".
    out = out.substr(0, out.size() - 3) + ") AND ";
  }
  // The description shows that a product was really found; only then is its key used.
  if (!vb::Trim(perProduto.Description()).empty())
    out += "{quotation_distributor_iten.qdit_prod_fkey} = " + literal(vb::Trim(perProduto.Key())) +
           " AND ";
  if (optEmissao.Value() || optEntrega.Value()) {
    // The dates carry their time: the end day is taken whole.
    const char* field = optEmissao.Value() ? "{quotation_distributor.qudi_regi_date}"
                                           : "{quotation_distributor_iten.qdit_deli_date}";
    // An empty date picker counts as today, here and in the printed period.
    const vb::DateTime start = dtpEmissaoInicio.Value().value_or(vb::Date()).date_part();
    const vb::DateTime end = dtpEmissaoFinal.Value().value_or(vb::Date()).date_part();
    // The upper bound is the start of the following day and is excluded: for 31/01/2024 the
    // condition reads < DATE(2024,02,01), which still takes in an item dated 31/01 at 18:30.
    out += fmt::format("{0} >= DATE({1}) AND {0} < DATE({2}) AND ", field, ymd(start),
                       ymd(vb::DateAdd("d", 1, end)));
  }
  const int purpose = cboTipo.ListIndex();
  // Leaves out both position 0 and the -1 of an empty selection, and keeps the index within
  // kLetters; position 2 gives 'V'.
  if (purpose > 0 && purpose < 4)
    out += std::string("{quotation_distributor_iten.qdit_type} = '") + kLetters[purpose] + "' AND ";
  // Removes "AND " from the last clause, which the report language would reject at the end of a
  // condition.
  if (!out.empty()) out = out.substr(0, out.size() - 4);
  return out;
}

void frmQuotation_Report::cmdPrinter_Click() {
  Cls_Crystal report;
  if (cboType.ListIndex() < 0) {
    ui::MsgBox("Selecione um tipo de relatório!", ui::vbExclamation, core::kAppTitle);
    return;
  }
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  report.WindowTitle(Caption() + " - PREVIEW");
  report.WindowState(2);
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  // The caption is padded to 150 characters before the template name, so the last 100 hold only
  // blanks and that name, and Trim leaves the name alone. This works as long as template names
  // stay under 100 characters.
  report.Report_Filename(vb::Trim(vb::Right(cboType.Text(), 100)) + ".rpt");
  const vb::DateTime start = dtpEmissaoInicio.Value().value_or(vb::Date());
  const vb::DateTime end = dtpEmissaoFinal.Value().value_or(vb::Date());
  // The value is itself a formula, so the text needs its own quotes: '01/03/2024 a 31/03/2024'. It
  // shows the end day as chosen, not the following day used in the selection.
  report.AddFormula("f_periodo", "'" + vb::Format(db::Value(start), "dd/MM/yyyy") + " a " +
                                     vb::Format(db::Value(end), "dd/MM/yyyy") + "'");
  report.SelectionFormula(Build_Selection_Formula());
  report.ShowReport(false, false, false);
}

// Resets the filters only: the report type and the sort choices stay as the user left them.
void frmQuotation_Report::cmdClear_Click() {
  perProduto.ClearField();
  perDistribuidor.RemoveAll();
  cboTipo.SetListIndex(0);
  optEmissao.SetValue(true);
  today();
}

}  // namespace purchasing::quotations
