#include "services/screens/billing/billing_install.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"
#include "services/screens/billing/frmOS_Apontamentos.h"
#include "services/screens/billing/frmOS_Boqueta.h"
#include "services/screens/billing/frmOS_Consumo.h"
#include "services/screens/billing/frmOS_Faturamento.h"
#include "services/screens/billing/frmOS_Remessas.h"
#include "services/screens/console/mod_frmOS_Maintenance.h"

namespace services::billing {

namespace {

std::optional<std::vector<std::string>> list_of(const std::vector<std::string>& keys) {
  if (keys.empty()) return std::nullopt;
  return keys;
}

}  // namespace

void install_billing_services() {
  mod_frmOS_Maintenance::ConsoleOpeners& o = mod_frmOS_Maintenance::console_openers();
  // Each command works on a form of its own, discarded when it closes.
  o.invoicing = [](const std::string& key, const std::vector<std::string>& keys) {
    Forms().unload<frmOS_Faturamento>();
    frmOS_Faturamento& f = Forms().get<frmOS_Faturamento>();
    f.VoqLoad_Faturamento(key, list_of(keys));
    f.Show(ui::vbModal);
    Forms().unload<frmOS_Faturamento>();
  };
  // The console's consumption and time-entry commands open their forms on the order.
  auto others = o.detail_view;
  o.detail_view = [others](const std::string& command, const std::string& key) {
    const std::string c = vb::UCase(command);
    if (c == "APONTAMENTOS") {
      Forms().unload<frmOS_Apontamentos>();
      frmOS_Apontamentos& f = Forms().get<frmOS_Apontamentos>();
      f.VoqLoad(key);
      f.Show(ui::vbModal);
      Forms().unload<frmOS_Apontamentos>();
      return;
    }
    if (c != "DETALHES_CONSUMO") {
      if (others) others(command, key);
      return;
    }
    Forms().unload<frmOS_Consumo>();
    frmOS_Consumo& f = Forms().get<frmOS_Consumo>();
    f.VoqLoad(key);
    f.Show(ui::vbModal);
    Forms().unload<frmOS_Consumo>();
  };
  o.withdrawal_counter = [] { open_counter(); };
  o.remittance = [](const std::string& key, const std::vector<std::string>& keys) {
    Forms().unload<frmOS_Remessas>();
    frmOS_Remessas& f = Forms().get<frmOS_Remessas>();
    std::string k = key;
    f.VoqLoad_Remessa(k, list_of(keys));
    f.Show(ui::vbModal);
    Forms().unload<frmOS_Remessas>();
  };
}

}  // namespace services::billing
