// The branch list of the forms that let a user pick the branch (site) to work in or to filter
// by: every `Site` row in `site_code` order, shown as its number, alias and CNPJ, with the
// branch code kept with the entry as its hidden key.
#pragma once

#include <string>
#include <string_view>

namespace ui {
class ComboBox;
}

namespace mod_Shared {

// The entry that stands for every branch, first in the list when asked for.
inline constexpr const char* kAllBranches = "<TODOS>";

// Clears the combo and fills it: "<TODOS>" first when `bTodos` (its key ""), then one entry per
// branch ("1 - MATRIZ [12.345.678/0001-95]"; "2 - LOJA" when the branch has no CNPJ) keyed by
// its `site_code` as stored. Selects the session branch's entry (the first entry when none
// matches) and enables the combo only when the session user may switch branches
// (`cuse_alternar_filial`; no user row: disabled). Errors of the queries reach the caller.
void FillBranchCombo(ui::ComboBox& combo, bool bTodos = false);

// The branch code of the combo's entry at `index` (-1: the selected one); "" for "<TODOS>" or
// no entry.
std::string BranchCodeOf(const ui::ComboBox& combo, int index = -1);

// The branch code of an entry's text, for callers that kept the text: the code of the branch
// FillBranchCombo last listed with that text; otherwise the text's last ten characters, trimmed,
// as entries that carry their code at the end are read.
std::string BranchCodeOf(std::string_view entry);

// A CNPJ written 99.999.999/9999-99 from the digits of `text` (zero-filled on the left when
// fewer than 14); "" when the text holds no digit, the digits as they are when more than 14.
std::string FormatCNPJ(std::string_view text);

}  // namespace mod_Shared
