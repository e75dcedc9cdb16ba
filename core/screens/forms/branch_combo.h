// The branch list of the forms that let a user pick the branch (site) to work in or to filter
// by: every `Site` row in `site_code` order, shown as its number, alias and CNPJ, with the
// branch code kept with the entry as its hidden key (core/session/mod_shared_branch.h).
#pragma once

#include <string>

#include "core/session/mod_shared_branch.h"

namespace ui {
class ComboBox;
}

namespace mod_Shared {

// Clears the combo and fills it: "<TODOS>" first when `bTodos` (its key ""), then one entry per
// branch ("1 - MATRIZ [12.345.678/0001-95]"; "2 - LOJA" when the branch has no CNPJ) keyed by
// its `site_code` as stored. Selects the session branch's entry (the first entry when none
// matches) and enables the combo only when the session user may switch branches
// (`cuse_alternar_filial`; no user row: disabled). Errors of the queries reach the caller.
void FillBranchCombo(ui::ComboBox& combo, bool bTodos = false);

// The branch code of the combo's entry at `index` (-1: the selected one); "" for "<TODOS>" or
// no entry.
std::string BranchCodeOf(const ui::ComboBox& combo, int index = -1);

}  // namespace mod_Shared
