/*
 * Collects the filters for the kardex reports and previews the chosen one. The type list carries
 * each template name behind its caption, and chosen_report takes it back out for the template file
 * and for the special case of the monthly summary. Build_Selection_Formula turns the filter
 * controls into the record selection, while movements_formula spells out the chosen movement types
 * as text for the summary. The product situation takes part in the selection next to whatever
 * lists, codes and dates are filled in, and cmdPrinter_Click makes its checks before it starts the
 * preview.
 */
#include "analytics/screens/report_selection/frmKardex_Report.h"

#include "core/data/marn_generic_data.h"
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
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"

namespace analytics::report_selection {

namespace {

// The longest template name in the list has 36 characters and 150 blanks stand before each name,
// so the last 50 characters of an entry hold no part of its caption.
constexpr int kEntryTail = 50;
// Used both to fill the list and to recognise the entry when printing; the movement type check
// depends on the two being the same name.
constexpr const char* kMonthlySummary = "Stock_Kardex_Moviment_Saida_Resume_M";

}  // namespace

frmKardex_Report::frmKardex_Report() : ui::Form("frmKardex_Report") {
  SetCaption("Relatório de Ficha Kardex do Produto");
  tabReport.SetTabCaption(0, "&Filtros");
  tabReport.SetTabCaption(1, "Mais Filtros - &1");
  perFamilia.SetZeroFill(true);
  perFamilia.SetCodeWidth(6);
  perFabricante.SetZeroFill(true);
  perFabricante.SetCodeWidth(6);
  perProduto.SetCodeWidth(22);
  perTipoMovimento.SetZeroFill(true);
  perTipoMovimento.SetCodeWidth(4);
  txtCod_Inicial.SetMaxLength(22);
  txtCod_Final.SetMaxLength(22);
  cboType.SetToolTipText("Tipo de Relatório Escolhido");
  cboOrdem.SetToolTipText("Ordenação dos Campos dentro do Relatório");
  optOrder_ASC.SetToolTipText("Ordenação Ascendente");
  optOrder_DESC.SetToolTipText("Ordenação Descendente");
  lay_out();
  cboType.Click = [this] { cboType_Click(); };
  cmdClear.Click = [this] { cmdClear_Click(); };
  cmdPrinter.Click = [this] { cmdPrinter_Click(); };
  cmdClose.Click = [this] { cmdClose_Click(); };
  // Wires the lookups of the three product filters in one call; the movement type is not among
  // them and gets its own handler below.
  search_product_filters(perFamilia, perFabricante, perProduto);
  perTipoMovimento.Search = [this](std::string& k, bool& f, int m) {
    register_request(perTipoMovimento, "moviment_type", "moty_pkey", "moty_desc",
                     Session().CompanyCode, k, f, m, "moty_code");
  };
}

// Fills the inner frames first, then the two tab pages that hold them, and last the form around
// the tabs.
void frmKardex_Report::lay_out() {
  ui::Placement(fraFamilia).field(perFamilia);
  ui::Placement(fraFabricante).field(perFabricante);
  ui::Placement(fraSituacao).row().field(optActive).field(optInactive);
  ui::Placement(fraPeriodo).row().field(dtpInicial).field("até", dtpFinal);
  ui::Placement(fraProduto).field(perProduto);
  ui::Placement(fraCodigo).row().field(txtCod_Inicial).field("até", txtCod_Final);
  ui::Placement(fraTipoMovimento).field(perTipoMovimento);
  ui::Placement filters(tabReport, 0);
  filters.wide(fraFamilia);
  filters.wide(fraFabricante);
  filters.row().field(fraSituacao).field(fraPeriodo);
  filters.wide(fraProduto);
  ui::Placement more(tabReport, 1);
  more.wide(fraCodigo);
  more.wide(fraTipoMovimento);
  ui::Placement form(*this);
  form.wide(tabReport);
  form.field("Tipo de Relatório:", cboType);
  form.row().field("Ordenado por:", cboOrdem).field(optOrder_ASC).field(optOrder_DESC);
  form.buttons({cmdPrinter, cmdClear, cmdClose});
}

void frmKardex_Report::Form_Load() {
  Voq_Proc::CenterForm(*this);
  const vb::DateTime today = vb::Date();
  dtpInicial.SetValue(today);
  dtpFinal.SetValue(today);
  // One of the two situation options is set from the start, so the first selection is already
  // limited to active products.
  optActive.SetValue(true);
  optOrder_ASC.SetValue(true);
  tabReport.SetTab(0);
  cboType.Clear();
  for (const auto& [caption, file] :
       {std::pair{"Ficha Analítica - Análise de Preço Unitário", "Stock_Kardex_Ficha_Analitica"},
        std::pair{"Registros por Tipo de Movimento Sintético", "Stock_Kardex_Moviment_Resume"},
        std::pair{"Registros por Tipo de Movimento Analítico", "Stock_Kardex_Moviment_Resume_Anal"},
        std::pair{"Resumo de Movimentação por Tipo de Produto e Período Mensal", kMonthlySummary}})
    cboType.AddItem(std::string(caption) + std::string(150, ' ') + file);
  // Nothing is preselected; printing is refused until a type is picked.
  cboType.SetListIndex(-1);
  mod_General_Trevandolio::FillSortCombo(cboOrdem, {});
}

std::string frmKardex_Report::chosen_report() const {
  return cboType.ListIndex() < 0 ? std::string()
                                 : entry_tail(cboType.List(cboType.ListIndex()), kEntryTail);
}

void frmKardex_Report::cboType_Click() { mod_General_Trevandolio::FillSortCombo(cboOrdem, {}); }

std::string frmKardex_Report::Build_Selection_Formula() const {
  SelectionBuilder b;
  b.any_of("{product.prod_fal3_fkey}", "", keys_of(perFamilia));
  b.any_of("{product.prod_fact_fkey}", "", keys_of(perFabricante));
  b.any_of("{product.prod_pkey}", "", keys_of(perProduto));
  b.any_of("{kardex.kard_moty_fkey}", "", keys_of(perTipoMovimento));
  // Active products are those of type "2" and inactive ones those of type "4". If neither option
  // were set, the type would not be filtered.
  if (optActive.Value())
    b.equals("{product.prod_type}", "", "2");
  else if (optInactive.Value())
    b.equals("{product.prod_type}", "", "4");
  // The codes are trimmed, so a box holding only blanks counts as an empty limit.
  b.text_range("{product.prod_bar__code}", "", vb::Trim(txtCod_Inicial.Text()),
               vb::Trim(txtCod_Final.Text()));
  // The start date decides: without it there is no period condition, even if an end date is given.
  // With a start and no end, the period is the single start day.
  if (const auto start = dtpInicial.Value())
    b.period("{kardex.kard_data}", "", *start, dtpFinal.Value().value_or(*start));
  return b.formula();
}

// Skips the first two characters of each key and joins the entries with "; ". Keys "010001" and
// "010002" described as Compra and Venda give 0001-Compra; 0002-Venda. The result is quoted
// because Crystal evaluates a formula's text as an expression, where a literal needs quotes.
std::string frmKardex_Report::movements_formula() const {
  std::string list;
  for (const ui::PersistEntry& e : perTipoMovimento.entries())
    list += (list.empty() ? "" : "; ") + vb::Mid(e.key, 3) + "-" + e.description;
  return report_selection::quoted(list);
}

// Empties the lists and code range and puts the period back to today. The report type, the sort
// order and the product situation are kept.
void frmKardex_Report::cmdClear_Click() {
  perFabricante.RemoveAll();
  perFamilia.RemoveAll();
  perProduto.RemoveAll();
  const vb::DateTime today = vb::Date();
  dtpInicial.SetValue(today);
  dtpFinal.SetValue(today);
  txtCod_Inicial.SetText("");
  txtCod_Final.SetText("");
  if (Visible() && dtpInicial.Enabled()) dtpInicial.SetFocus();
  perTipoMovimento.RemoveAll();
}

void frmKardex_Report::cmdPrinter_Click() {
  Cls_Crystal report;
  // This test may come before the check for a chosen type, because chosen_report() is "" with none
  // chosen and cannot match the summary's name.
  if (vb::UCase(chosen_report()) == vb::UCase(kMonthlySummary)) {
    if (perTipoMovimento.ListCount() == 0) {
      ui::MsgBox("Este relatório obriga o preenchimento do filtro \"Tipo de Movimento\".",
                 ui::vbExclamation, core::kAppTitle);
      return;
    }
    report.AddFormula("f_movimentos", movements_formula());
  }
  if (cboType.ListIndex() < 0) {
    ui::MsgBox("Selecione um tipo de relatório!", ui::vbExclamation, core::kAppTitle);
    return;
  }
  // Created after the checks, so a refused print never shows the busy message.
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  prepare_preview(report, Caption(), chosen_report() + ".rpt");
  report.AddFormula("f_Periodo", report_selection::quoted(shown_date(dtpInicial.Value()) + " a " +
                                                          shown_date(dtpFinal.Value())));
  report.SelectionFormula(Build_Selection_Formula());
  report.ShowReport(false, false, false);
}

void frmKardex_Report::cmdClose_Click() { Unload(); }

}  // namespace analytics::report_selection
