#include "core/text/records_found.h"

namespace Voq_Proc {

std::string FoundText(long count, FoundNoun noun) {
  const bool one = count == 1;
  std::string text = std::to_string(count);
  text += ' ';
  text += one ? noun.singular : noun.plural;
  text += noun.feminine ? " encontrada" : " encontrado";
  if (!one) text += 's';
  return text + "...";
}

std::string RecordsFoundText(long count) { return FoundText(count, {"registro", "registros"}); }

}  // namespace Voq_Proc
