#include "core/reports/voqmarn_specific.h"

namespace VoqMarn_Specific {

bool PrintECFOther(std::string_view /*document_key*/) { return false; }

}  // namespace VoqMarn_Specific
