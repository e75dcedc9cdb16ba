#include "products/mass_change/mass_change_rights.h"

#include "forms/masterdata/mod_Cadastro.h"
#include "platform/ui/form.h"
#include "products/pricing/Cls_Product.h"

namespace products::mass_change {

bool may_change_products() {
  constexpr int kEditRight = 1;
  ui::Form card(kProductForm);
  return mod_Cadastro::CheckFormAccess(card, kEditRight);
}

}  // namespace products::mass_change
