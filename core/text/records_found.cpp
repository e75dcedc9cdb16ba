#include "core/text/records_found.h"

namespace Voq_Proc {

namespace {

std::string counted(long count, FoundNoun noun, std::string_view participle) {
  const bool one = count == 1;
  std::string text = std::to_string(count);
  text += ' ';
  text += one ? noun.singular : noun.plural;
  text += ' ';
  text += participle;
  text += noun.feminine ? 'a' : 'o';
  if (!one) text += 's';
  return text + "...";
}

}  // namespace

std::string FoundText(long count, FoundNoun noun) { return counted(count, noun, "encontrad"); }

std::string LocatedText(long count, FoundNoun noun) { return counted(count, noun, "localizad"); }

std::string RecordsFoundText(long count) { return FoundText(count, {"registro", "registros"}); }

}  // namespace Voq_Proc
