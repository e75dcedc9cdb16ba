// Who may change products in bulk: the holders of the product card's edit right. Asked before
// the mass change opens and again when it saves; a refusal shows the right's own message.
#pragma once

namespace products::mass_change {

bool may_change_products();

}  // namespace products::mass_change
