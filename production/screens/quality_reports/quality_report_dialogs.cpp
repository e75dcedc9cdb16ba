/*
 * Opens the quality report form modally, on a saved report with saving disabled or on a new one
 * for an inbound document, and installs both openings as hooks for the order form and the inbound
 * browse. Each opening unloads the registered form before and after use, so it starts from a newly
 * loaded one.
 */
#include "production/screens/quality_reports/quality_report_dialogs.h"

#include "core/screens/forms/form_instances.h"
#include "core/services/hook_registry.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "production/orders/order_form_dialogs.h"
#include "production/screens/quality_reports/frmRQD.h"
#include "purchasing/inbound/browse/inbound_browse_services.h"

namespace production {

void show_quality_report(const std::string& rrqd) {
  Forms().unload<frmRQD>();
  frmRQD& form = Forms().get<frmRQD>();
  form.Load();
  // A report that cannot be loaded shows nothing; the form just loaded is dropped.
  if (!form.VoqLoad(rrqd)) {
    Forms().unload<frmRQD>();
    return;
  }
  form.cmdSalvar.SetEnabled(false);
  form.ShowModal();
  Forms().unload<frmRQD>();
}

void new_quality_report(const std::string& fiin) {
  Forms().unload<frmRQD>();
  frmRQD& form = Forms().get<frmRQD>();
  form.Load();
  form.VoqNew(fiin);
  form.ShowModal();
  Forms().unload<frmRQD>();
}

void install_quality_report_dialogs() {
  // The report an order came from, read only.
  core::services::install(order_form_dialogs().quality_report, show_quality_report);
  core::services::install(purchasing::inbound::browse::inbound_browse_services().quality_report,
                          new_quality_report);
}

}  // namespace production
