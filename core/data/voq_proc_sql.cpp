#include "core/data/voq_proc_sql.h"

#include "core/data/mod_general_trevandolio_sql.h"
#include "platform/vb/strings.h"

namespace Voq_Proc {

std::string SqlText(std::string_view text) {
  return mod_General_Trevandolio::SqlQuote(vb::Trim(text));
}

}  // namespace Voq_Proc
