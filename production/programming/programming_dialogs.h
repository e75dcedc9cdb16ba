// Installs the programming and posting dialogs into the production order form's hooks: the
// programming by balance, the posting (its component rows written with the stock posting)
// and the read-only view of a posted programming.
#pragma once

namespace production {

void install_programming_dialogs();

}  // namespace production
