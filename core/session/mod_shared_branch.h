// The branches as the forms list them for a user to pick the branch (site) to work in or to
// filter by (core/screens/forms/branch_combo.h fills the list): each entry's text and code, and the
// CNPJ as the entries write it.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mod_Shared {

// The entry that stands for every branch, first in the list when asked for.
inline constexpr const char* kAllBranches = "<TODOS>";

// Every branch in `site_code` order as the list shows it ("1 - MATRIZ [12.345.678/0001-95]";
// "2 - LOJA" when the branch has no CNPJ) with its `site_code` as stored; the texts are kept for
// BranchCodeOf(entry).
std::vector<std::pair<std::string, std::string>> ListBranches();

// Whether the session user may switch branches (`cuse_alternar_filial`; no user row: false).
bool UserMaySwitchBranch();

// The branch code of an entry's text, for callers that kept the text: the code of the branch
// FillBranchCombo last listed with that text; otherwise the text's last ten characters, trimmed,
// as entries that carry their code at the end are read.
std::string BranchCodeOf(std::string_view entry);

// A CNPJ written 99.999.999/9999-99 from the digits of `text` (zero-filled on the left when
// fewer than 14); "" when the text holds no digit, the digits as they are when more than 14.
std::string FormatCNPJ(std::string_view text);

}  // namespace mod_Shared
