// The prints of production orders: one order, the orders of a console tag, and the capacity
// analysis of an order (its rows selected by the run that filled them).
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"
#include "production/orders/Cls_OP.h"
#include "production/orders/op_sql.h"

namespace production {

namespace {

constexpr const char* kPrinting = "Imprimindo o Relatório ...";

// A key as it stands in a selection formula: braces dropped, between single quotes.
std::string formula_key(const std::string& key) {
  return "'" + vb::Replace(vb::Replace(vb::Replace(key, "{", ""), "}", ""), "'", "''") + "'";
}

std::string two_decimals(double value) {
  return vb::Trim(Marn_Generic::SqlNumber(db::Value(value), 2));
}

}  // namespace

void Cls_OP::Print_OP(const std::string& sPror_Pkey, const std::string& sPror_Docu_Numb,
                      const std::string& sRPT, bool bPrintDirect, const std::string& sVivi_PKey,
                      const std::string& sPV_Ligado) {
  Marn_Generic::BeginWork(kPrinting);
  Cls_Crystal report;
  report.SelectionFormula("{Production_Order.pror_pkey} = " + formula_key(sPror_Pkey));
  report.Mail_FileName("OP_" + sPror_Docu_Numb);
  const double items = sql::scalar_number(
      "SELECT COUNT(i.seli_pkey) FROM Sell_Order_Iten i WHERE i.seli_vivi_fkey IN (SELECT"
      " s.seli_vivi_fkey FROM Sell_Order_Iten s JOIN Production_Order_Dependency d ON"
      " d.podp_seli_fkey = s.seli_pkey WHERE d.podp_pror_fkey = $1)",
      {db::Value(sPror_Pkey)});
  report.AddFormula("f_total_itens_pedido", std::to_string(static_cast<long long>(items)));
  if (vb::UCase(sRPT) == "PRODUCTION_ORDER_MOD3.RPT" && !sVivi_PKey.empty())
    report.AddFormula("f_vivi_pkey", "'" + sVivi_PKey + "'");
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  if (sRPT.empty()) {
    report.Report_Filename("Production_Order.rpt");
    report.AddFormula("f_pv_indireto", "'" + vb::Replace(vb::Trim(sPV_Ligado), "'", "''") + "'");
  } else {
    report.Report_Filename(sRPT);
  }
  report.WindowState(2);
  report.WindowTitle("Ordem de Produção - PREVIEW");
  report.ShowReport(bPrintDirect, false, false);
  Marn_Generic::EndWork();
}

void Cls_OP::Print_OP_Agrupada(const std::string& sTag) {
  Marn_Generic::BeginWork(kPrinting);
  Cls_Crystal report;
  report.SelectionFormula("{Production_Order.pror_selected_tag} = " + formula_key(sTag));
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.Report_Filename("Production_Order_Group.rpt");
  report.WindowState(2);
  report.WindowTitle("Listagem de Ordens de Produção - PREVIEW");
  report.ShowReport(false, false, false);
  Marn_Generic::EndWork();
}

void Cls_OP::Report_Capacidade_Atendimento(const std::string& sPror_Pkey,
                                           const std::string& sAlmx_Pkey) {
  Marn_Generic::BeginWork("Analisando capacidade de produção...");
  vb::BusyPointer busy;
  double possible = 0, pending = 0;
  std::string run;
  Capacidade_Atendimento(sPror_Pkey, sAlmx_Pkey, true, possible, pending, &run);
  Marn_Generic::BeginWork(kPrinting);
  Cls_Crystal report;
  // The report reads only the rows of the analysis just run.
  report.SelectionFormula("{Report_OP_Componentes.ropc_run} = " + formula_key(run));
  report.AddFormula("f_op_saldo_pendente", two_decimals(pending));
  report.AddFormula("f_op_saldo_possivel_fabricacao", possible > 0 ? two_decimals(possible) : "0");
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.Report_Filename("Production_Demanda.rpt");
  report.WindowState(2);
  report.WindowTitle("Capacidade de Produção - PREVIEW");
  report.ShowReport(false, false, false);
  Marn_Generic::EndWork();
}

}  // namespace production
