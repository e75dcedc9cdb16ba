#include "core/text/records_found.h"

namespace Voq_Proc {

std::string RecordsFoundText(long count) {
  return std::to_string(count) +
         (count == 1 ? " registro encontrado..." : " registros encontrados...");
}

}  // namespace Voq_Proc
