// The program's start installs the Quenda entry form: the sales screens and menu commands open
// it in the firm's database, and the companion program's budget requests open it on a new or a
// stored budget.
#include <memory>

#include "core/interop/Cls_Interop.h"
#include "core/services/hook_registry.h"
#include "custom/screens/quenda/frmPedVenda_Quenda.h"
#include "sales/sell_orders/quenda_services.h"

namespace custom {

namespace {

// The form as the companion program's budget requests drive it.
class QuendaBudgetEntry : public core::QuendaBudgetForm {
 public:
  void set_TipoDocumento(int tipo) override { form_.SetTipoDocumento(tipo); }
  void set_Updatable(bool updatable) override { form_.SetUpdatable(updatable); }
  void Load() override {
    if (!form_.loaded()) form_.Load();
  }
  void set_CurrentKey(const std::string& key) override { form_.SetCurrentKey(key); }
  std::string CurrentKey() const override { return form_.CurrentKey(); }
  void set_StatusOrcamento(int status) override { form_.SetStatusOrcamento(status); }
  void VoqNew() override { form_.VoqNew(); }
  void VoqLoad(const std::string& key) override { form_.VoqLoad(key); }
  void ShowModal() override { form_.ShowModal(); }
  // A budget saved while it was shown is changed too: the companion program reloads it.
  bool HeaderChange() const override { return form_.HeaderChange() || form_.Sucess(); }
  void Unload() override {
    if (form_.loaded()) form_.Unload();
  }

 private:
  frmPedVenda_Quenda form_;
};

}  // namespace

void install_quenda_order_entry() {
  core::services::install(sales::quenda_services().order_entry_form,
                          []() -> std::unique_ptr<sales::frmPedVenda> {
                            return std::make_unique<frmPedVenda_Quenda>();
                          });
  core::register_quenda_budget_form([]() -> std::unique_ptr<core::QuendaBudgetForm> {
    return std::make_unique<QuendaBudgetEntry>();
  });
}

}  // namespace custom
