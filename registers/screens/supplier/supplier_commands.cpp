#include "registers/screens/supplier/supplier_commands.h"

#include <stdexcept>

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "registers/customer/customer_form_store.h"
#include "registers/screens/supplier/frmDistributor.h"
#include "registers/supplier/supplier_browser_hooks.h"

namespace registers {

namespace {

// The supplier record as other windows open it: new, changed or shown, modally, and unloaded
// when it closes.
void open_record(const std::string& key, supplier_browser::RecordMode mode) {
  using Mode = supplier_browser::RecordMode;
  auto& f = Forms().get<frmDistributor>();
  f.Load();
  bool show = true;
  if (mode == Mode::New) {
    show = f.VoqNew();
  } else if (!key.empty() && f.VoqLoad(key) && mode == Mode::Change) {
    f.cmdEditar_Click();
  }
  if (show) f.ShowModal();
  if (auto* open = Forms().find<frmDistributor>()) open->Unload();
}

// The customer card's "register as supplier": a new supplier filled from the customer, shown
// modally. A supplier window already open elsewhere raises, and the card says so.
bool open_supplier_from_customer(const CompanionRequest& request) {
  auto& f = Forms().get<frmDistributor>();
  if (f.Visible()) throw std::runtime_error("o cadastro de fornecedores já está aberto");
  f.Load();
  if (f.VoqNew()) {
    f.Load_Data_From_Customer(request.customer_key);
    f.ShowModal();
  }
  if (auto* open = Forms().find<frmDistributor>()) open->Unload();
  return true;
}

}  // namespace

void add_supplier_commands(shell::CommandRegistry& registry) {
  // The menu opens the supplier record empty, as a modal window.
  registry.add("CALL_Cadastro_Fornecedores", [] { Forms().get<frmDistributor>().ShowModal(); });
  supplier_browser::install_record_window(open_record);
  install_customer_companion(CustomerCompanion::Supplier, open_supplier_from_customer);
}

}  // namespace registers
