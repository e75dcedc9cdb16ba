// The branch list of the forms that let a user pick the branch (site) to work in or to filter
// by: every `Site` row in `site_code` order, shown as its number, alias and CNPJ, with the
// branch code readable back from the entry's last ten characters.
#pragma once

#include <string>
#include <string_view>

namespace ui {
class ComboBox;
}

namespace mod_Shared {

// The entry that stands for every branch, first in the list when asked for.
inline constexpr const char* kAllBranches = "<TODOS>";

// Clears the combo and fills it: "<TODOS>" first when `bTodos`, then one entry per branch
// ("1 - MATRIZ [12.345.678/0001-95]", 200 blanks, the `site_code` as stored). Selects the
// session branch's entry (the first entry when none matches) and enables the combo only when
// the session user may switch branches (`cuse_alternar_filial`; no user row: disabled).
// Errors of the queries reach the caller.
void FillBranchCombo(ui::ComboBox& combo, bool bTodos = false);

// The branch code of an entry of such a list: its last ten characters, trimmed.
std::string BranchCodeOf(std::string_view entry);

// A CNPJ written 99.999.999/9999-99 from the digits of `text` (zero-filled on the left when
// fewer than 14); "" when the text holds no digit, the digits as they are when more than 14.
std::string FormatCNPJ(std::string_view text);

}  // namespace mod_Shared
