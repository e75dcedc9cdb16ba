// The service order form's print button: the preview of the saved order, or its label in the
// installation that prints labels.
#include "core/data/marn_generic_work.h"
#include "core/data/mod_general_trevandolio_sql.h"
#include "core/reports/Cls_Crystal.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "sales/sell_orders/Cls_Sell_Order.h"
#include "services/console/os_print_store.h"
#include "services/orders/frmOrdemServico.h"
#include "services/orders/os_sql.h"

namespace services {

namespace ds = document_store;

void frmOrdemServico::cmdImprimir_Click() {
  // The saved row is printed: an order never saved has nothing to print.
  if (key_.empty()) return;
  const ds::StoredOrder order = ds::load_header(os_sql::conn(), key_);
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  Cls_Crystal report;
  report.WindowTitle(Caption() + " - PREVIEW");
  report.WindowState(2);
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.Report_Filename("os.rpt");
  report.Subject("");
  report.Cust_Pkey(order.text("oser_cust_fkey"));
  if (Session().DatabaseUpper() == "QIX_SOVRENA") {
    report.Report_Filename(order.text("oser_site") == "008" ? "Etiqueta_OS_MB.rpt"
                                                            : "Etiqueta_OS.rpt");
    const std::string sell_order = order.text("oser_vivi_fkey");
    if (!sell_order.empty())
      report.AddFormula(
          "f_sinal",
          vb::truncate_to(vb::Currency::from_double(Cls_Sell_Order().Pegar_Valor_Sinal(sell_order)),
                          2)
              .to_fixed(2));
    ds::write_label_items(os_sql::conn(), key_);
  }
  const std::string mail = console::customer_mail(key_);
  if (!mail.empty()) report.EMail(mail);
  std::string key = key_;
  std::erase(key, '{');
  std::erase(key, '}');
  report.SelectionFormula("{OS.oser_pkey} = '" + mod_General_Trevandolio::SqlQuote(key) + "'");
  report.ShowReport(false, false, false);
}

}  // namespace services
