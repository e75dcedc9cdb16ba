// Installs the dialogs of programming, posting and shipping lists into the production order
// form's hooks: the programming by balance and by shipping list, the shipping-list detail, the
// posting (its component rows written with the stock posting) and its read-only view, and the
// separation of one component line or of the order's lines in group; and the console's
// programming of an order and its posting without the user.
#pragma once

namespace production {

void install_programming_dialogs();

}  // namespace production
