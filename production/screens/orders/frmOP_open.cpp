/*
 * Takes the order form through a fixed sequence: Load, then the key, then VoqLoad, all inside a
 * busy-pointer scope that ends before the modal call. A new order has no key to load, so it goes
 * straight to ShowModal.
 */
#include "production/screens/orders/frmOP_open.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/form_registry.h"
#include "production/screens/orders/frmOP.h"

namespace production {

void show_production_order(const std::string& pror_pkey, bool updatable) {
  // Unloading first keeps a form left over from an earlier call from being shown again.
  Forms().unload<frmOP>();
  frmOP& form = Forms().get<frmOP>();
  {
    ui::BusyPointer busy;
    form.Load();
    form.CurrentKey(pror_pkey);
    form.VoqLoad(updatable);
  }
  form.ShowModal();
  Forms().unload<frmOP>();
}

void show_dependent_production_order(const std::string& pror_pkey) {
  frmOP form;
  {
    ui::BusyPointer busy;
    form.Load();
    form.CurrentKey(pror_pkey);
    form.VoqLoad(false);
  }
  form.ShowModal();
  form.Unload();
}

void show_new_production_order() {
  Forms().unload<frmOP>();
  Forms().get<frmOP>().ShowModal();
  Forms().unload<frmOP>();
}

}  // namespace production
