#include "sales/sell_orders/separation_print.h"

#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/vb/strings.h"
#include "sales/sell_orders/sell_order_guard.h"

namespace sales {

void PrintSeparationOrder(const std::string& order_key) {
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  Cls_Crystal report;
  report.WindowTitle("Pedido de Separação - PREVIEW");
  report.WindowState(2);
  report.Report_Filename("Seller_Sell_Order_Separation.rpt");
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  // Braces are dropped and a quote doubled, so the key stays one text of the formula.
  const std::string key = vb::Replace(vb::Replace(order_key, "{", ""), "}", "");
  report.SelectionFormula("{Sell_Order.vivi_pkey} = '" + vb::Replace(key, "'", "''") + "'");
  report.Mail_FileName("PV_" + vb::Trim(order_identity(key).number));
  report.ShowReport(false, false, false);
}

}  // namespace sales
