// The count line of the search dialogs, singular for one row.
#pragma once

#include <string>

namespace Voq_Proc {

// "0 registros encontrados...", "1 registro encontrado...", "12 registros encontrados...".
std::string RecordsFoundText(long count);

}  // namespace Voq_Proc
