#include "services/screens/order_screens_install.h"

#include "core/screens/forms/form_instances.h"
#include "core/services/hook_registry.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"
#include "registers/customer/customer_form_store.h"
#include "sales/counter_sale/service_order_tab.h"
#include "services/screens/billing/billing_install.h"
#include "services/screens/console/mod_frmOS_Maintenance.h"
#include "services/screens/orders/frmOS_Fotos.h"
#include "services/screens/orders/frmOrdemServico.h"
#include "services/screens/setup/frmCustomer_Veiculo.h"

namespace services {

namespace {

// The photos of the selected order, in a window of their own discarded when it closes.
void open_photos(const std::string& key) {
  Forms().unload<frmOS_Fotos>();
  frmOS_Fotos& f = Forms().get<frmOS_Fotos>();
  f.Load();
  f.VoqLoad(key);
  f.Show(ui::vbModal);
  Forms().unload<frmOS_Fotos>();
}

// The console's detail commands of other features, until their areas install them.
std::string feature_of(const std::string& command) {
  const std::string c = vb::UCase(command);
  if (c.rfind("DETALHES_SEPARACAO", 0) == 0) return "Separação por Atividade";
  if (c.rfind("DETALHES_IDENTIFICACAO", 0) == 0) return "Identificação de Equipamentos";
  return "Ordens de Serviço";
}

}  // namespace

void install_service_order_screens() {
  // The console opens the service order document for a new order, a stored one and the
  // withdrawal view of one; its other detail commands go to whatever their areas installed.
  mod_frmOS_Maintenance::ConsoleOpeners& openers = mod_frmOS_Maintenance::console_openers();
  openers.document = [](const std::string& key) { open_service_order(key); };
  auto others = openers.detail_view;
  openers.detail_view = [others](const std::string& command, const std::string& key) {
    if (vb::UCase(command) == "DETALHES_RETIRADA") return open_service_order(key, true);
    if (vb::UCase(command) == "DETALHES_FOTO") return open_photos(key);
    if (others) return others(command, key);
    core::services::show_not_built(feature_of(command));
  };
  // The console's invoicing, remittance and consumption of orders.
  billing::install_billing_services();
  // The customer card registers and opens its customers' vehicles in the vehicle form.
  registers::install_customer_companion(registers::CustomerCompanion::Vehicle,
                                        [](const registers::CompanionRequest& r) {
                                          return edit_customer_vehicle(r.customer_key, r.item_key);
                                        });
  // The counter's service-order position is the console's grid and command bar.
  sales::counter_sale::ServiceOrderTabServices& tab =
      sales::counter_sale::service_order_tab_services();
  tab.refresh = [](ui::ReportControl& grid, ui::Form& host,
                   const std::vector<sales::counter_sale::ServiceOrderCondition>& conditions) {
    console::FilterClause filter;
    for (const auto& [condition, values] : conditions) filter.add(condition, values);
    return mod_frmOS_Maintenance::OS_RefreshGrid(grid, false, nullptr, host, filter);
  };
  tab.responsibles = [](ui::ComboBox& responsible, const ui::ComboBox& branch) {
    mod_frmOS_Maintenance::OS_Carregar_Funcionarios(responsible, branch);
  };
  tab.command_bars = [](ui::ImageList& large, ui::ImageList& small, ui::CommandBars& bars) {
    // Under the console's rights; the console's exit command has no place in the counter.
    mod_frmOS_Maintenance::OS_Criar_CommandBars(large, small, bars, "frmOS_Maintenance");
    if (ui::CommandBarControl* exit = bars.FindControl(0, 130)) exit->SetVisible(false);
  };
  tab.new_service_order = [] { open_service_order({}); };
  tab.execute = [](ui::CommandBarControl& command, ui::ReportControl& grid, ui::Form& host) {
    mod_frmOS_Maintenance::OS_Executar_Comando(command, grid, host);
  };
}

}  // namespace services
