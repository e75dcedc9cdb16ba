// The session user's rights over exchange rates, from his rights on the rate list (form
// "frmQuotation_Maintance"): entering a rate needs the insert right, replacing one the edit
// right as well, deleting one the delete right. The save and the deletion check them, not only
// the buttons that lead there.
#pragma once

#include <string>

namespace purchasing::quotations {

inline constexpr const char* kQuotationForm = "frmQuotation_Maintance";
inline constexpr const char* kNoInsertText = "Você não possui permissão para incluir cotações.";
inline constexpr const char* kNoEditText = "Você não possui permissão para substituir cotações.";
inline constexpr const char* kNoDeleteText = "Você não possui permissão para excluir cotações.";

enum class QuotationRight { Insert, Edit, Delete };

bool may_change_quotations(QuotationRight right);

}  // namespace purchasing::quotations
