/*
 * Maps a position in the console's list of analyses to a Cls_Qry member and runs it on the
 * console's grid, dates and condition. Installation hands the console a pointer to the runner,
 * which turns the request's condition into a pivot filter before choosing. The positions must stay
 * in step with the console's list.
 */
#include "analytics/screens/pivots/billing_analyses.h"

#include "analytics/screens/pivots/Cls_Qry.h"
#include "core/services/hook_registry.h"
#include "invoicing/screens/console/frmManutNF_analyses.h"

namespace analytics {

namespace {

// Keeps a condition's text together with its parameters; the condition without makers passes
// through here too.
pivots::Filter filter_of(const invoicing::ConsoleCondition& c) { return {c.text, c.params}; }

// The console's list, by position.
void run(ui::ReportControl& grid, const invoicing::BillingAnalysisRequest& r) {
  Cls_Qry q;
  const pivots::Filter where = filter_of(r.condition);
  switch (r.index) {
    case 1:
      return q.Qry_Media_Faturamento_Qtde(grid, r.start, r.end, where);
    case 2:
      return q.Qry_Media_Faturamento_Total(grid, r.start, r.end, where);
    case 3:
      return q.Qry_Media_Faturamento_Tipo_Produto_Total(grid, r.start, r.end, where);
    case 4:
      return q.Qry_Media_Faturamento_Fabricante_Total(grid, r.start, r.end, where);
    // One analysis in two variants: 6 is the net one, with the tax and net total columns, 5 the
    // plain one.
    case 5:
    case 6:
      return q.Qry_Media_Faturamento_Fabricante_Total_Direto_Indireto(
          grid, r.start, r.end, where, filter_of(r.condition_without_makers), r.makers,
          r.index == 6);
    case 11:
      return q.Qry_Faturamento_Fabricante_Analitico_Direto_Indireto(
          grid, r.start, r.end, where, filter_of(r.condition_without_makers), r.makers, false);
    case 7:
      return q.Qry_Media_Faturamento_Familia_Total(grid, r.start, r.end, where, 1, false);
    // Family level 1 as in 7, but with the quantities at the current replacement cost.
    case 8:
      return q.Qry_Media_Faturamento_Familia_Total(grid, r.start, r.end, where, 1, true);
    case 9:
      return q.Qry_Media_Faturamento_Familia_Total(grid, r.start, r.end, where, 2, false);
    case 10:
      return q.Qry_Media_Faturamento_Familia_Total(grid, r.start, r.end, where, 3, false);
    case 12:
      return q.Qry_Media_Faturamento_Cliente_Total(grid, r.start, r.end, where);
    case 13:
      return q.Qry_Media_Faturamento_Cidade_Total(grid, r.start, r.end, where);
    case 14:
      return q.Qry_Media_Faturamento_UF_Total(grid, r.start, r.end, where);
    // 15 takes the seller of the document, 16 that of the customer.
    case 15:
      return q.Qry_Media_Faturamento_Vendedor_1_Total(false, grid, r.start, r.end, where);
    case 16:
      return q.Qry_Media_Faturamento_Vendedor_1_Total(true, grid, r.start, r.end, where);
    case 17:
      return q.Qry_Media_Faturamento_Regiao_Total(grid, r.start, r.end, where);
    case 18:
      return q.Qry_Media_Faturamento_Ramo_Total(grid, r.start, r.end, where);
    case 19:
      return q.Qry_Media_Faturamento_Transportadora_Total(grid, r.start, r.end, where);
    case 21:
      return q.Qry_Faturamento_Resumo_NCM_CFOP(grid, r.start, r.end, where);
    // Position 20 and others without a case end here: the analysis is reported as not built and
    // the grid is not touched.
    default:
      core::services::show_not_built(r.analysis);
  }
}

}  // namespace

void install_billing_analyses() { invoicing::install_billing_analyses(&run); }

}  // namespace analytics
