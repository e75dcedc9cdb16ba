/*
 * Opens the customer position and finance audit windows, and passes a document key on to the read
 * only viewer. Both window openers follow one order: unload any earlier instance, get and load a
 * new one, hand over its filters, show it modally, then unload it.
 */
#include "finance/screens/reports/report_openers.h"

#include "core/screens/forms/form_instances.h"
#include "core/services/hook_registry.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "finance/screens/finance_openers.h"
#include "finance/screens/reports/frmCustomer_Analise_Finance.h"
#include "finance/screens/reports/frmFinance_Audit.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/error.h"

namespace finance::reports {

void open_customer_finance(const std::string& customer_key) {
  Forms().unload<frmCustomer_Analise_Finance>();
  frmCustomer_Analise_Finance& f = Forms().get<frmCustomer_Analise_Finance>();
  f.Load();
  f.SetCurrentKey(customer_key);
  // The key is read back from the form instead of testing the argument, so a key the form did not
  // accept also ends here.
  if (f.CurrentKey().empty()) {
    // The window refuses to show without its customer: say so rather than fail.
    Forms().unload<frmCustomer_Analise_Finance>();
    ui::MsgBox("Propriedade \"CurrentKey\" não ajustada.", ui::vbExclamation, core::kAppTitle);
    return;
  }
  f.ShowModal();
  Forms().unload<frmCustomer_Analise_Finance>();
}

void open_finance_audit(const vb::DateTime& first, const vb::DateTime& last,
                        const std::string& seller_key) {
  Forms().unload<frmFinance_Audit>();
  frmFinance_Audit& f = Forms().get<frmFinance_Audit>();
  f.Load();
  f.DataInicial(first);
  f.DataFinal(last);
  if (!seller_key.empty()) f.Seller_Pkey(seller_key);
  // The refresh must follow the dates and seller it filters by and precede ShowModal, which
  // returns only once the window closes.
  f.cmdRefreshGridFat_Click();
  f.ShowModal();
  Forms().unload<frmFinance_Audit>();
}

void show_document_read_only(const std::string& fiou_pkey) {
  const ReportScreens& screens = report_screens();
  if (!screens.read_only_document) return core::services::show_not_built("Consultar Nota Fiscal");
  screens.read_only_document(fiou_pkey);
}

}  // namespace finance::reports
