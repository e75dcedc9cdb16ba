#include "production/screens/appointments/appointment_dialogs.h"

#include "core/screens/forms/form_instances.h"
#include "core/services/hook_registry.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"
#include "production/console/console_dialogs.h"
#include "production/orders/order_form_dialogs.h"
#include "production/screens/appointments/frmApontamentos_Lote.h"
#include "production/screens/appointments/frmApontamentos_Lote_Multiplo.h"
#include "production/screens/appointments/frmOP_Apon_Detail.h"
#include "production/screens/appointments/frmOP_Apont_Transfer.h"
#include "production/screens/appointments/frmOP_ApontamentoHoras_New.h"

namespace production {

void show_appointment_detail(const std::string& prmd_pkey) {
  Forms().unload<frmOP_Apon_Detail>();
  frmOP_Apon_Detail& form = Forms().get<frmOP_Apon_Detail>();
  form.Load();
  form.VoqLoad(prmd_pkey);
  form.ShowModal();
  Forms().unload<frmOP_Apon_Detail>();
}

void install_appointment_dialogs() {
  // The console's free appointments: a fresh batch form (an open one asks about its unsaved
  // lines first, and stays when the user keeps them) in free mode with the order looked up.
  core::services::install(console_dialogs().free_appointments, [](const std::string& number) {
    if (!Forms().unload<frmApontamentos_Lote>()) return;
    frmApontamentos_Lote& form = Forms().get<frmApontamentos_Lote>();
    form.Load();
    form.chkLivre.SetValue(ui::vbChecked);
    form.perOrdemProducao.SetCode(vb::Trim(number));
    form.perOrdemProducao.RaiseLookup(ui::kLookupCode);
    form.Show();
  });
  core::services::install(console_dialogs().multiple_appointments,
                          [](const std::vector<std::string>& orders) {
                            Forms().unload<frmApontamentos_Lote_Multiplo>();
                            auto& form = Forms().get<frmApontamentos_Lote_Multiplo>();
                            form.Load();
                            form.VoqLoad(orders);
                            form.ShowModal();
                            Forms().unload<frmApontamentos_Lote_Multiplo>();
                          });
  core::services::install(console_dialogs().appointment_detail,
                          [](const std::string& prmd) { show_appointment_detail(prmd); });
  // The hour appointments of the programming chosen on the production order form.
  core::services::install(order_form_dialogs().appointments, [](const std::string& prom) {
    Forms().unload<frmOP_ApontamentoHoras_New>();
    frmOP_ApontamentoHoras_New& form = Forms().get<frmOP_ApontamentoHoras_New>();
    form.Prom_Pkey(prom);
    form.Load();
    form.VoqLoad();
    form.ShowModal();
    Forms().unload<frmOP_ApontamentoHoras_New>();
  });
  // The copy of the programming's appointments to a programming of another order.
  core::services::install(order_form_dialogs().transfer_appointments, [](const std::string& prom) {
    Forms().unload<frmOP_Apont_Transfer>();
    frmOP_Apont_Transfer& form = Forms().get<frmOP_Apont_Transfer>();
    form.Load();
    form.VoqLoad(prom);
    form.ShowModal();
    Forms().unload<frmOP_Apont_Transfer>();
  });
}

}  // namespace production
