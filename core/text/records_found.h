// The count lines of lists and search dialogs ("N registros encontrados..."), with the noun
// and the participle agreeing with the count: singular for one row, plural otherwise.
#pragma once

#include <string>
#include <string_view>

namespace Voq_Proc {

// The counted noun in both numbers, as it stands in the caption ("orçamento"/"orçamentos",
// "item de pedido"/"itens de pedido"); feminine nouns take "encontrada(s)".
struct FoundNoun {
  std::string_view singular;
  std::string_view plural;
  bool feminine = false;
};

// "0 notas encontradas...", "1 nota encontrada...", "12 notas encontradas...".
std::string FoundText(long count, FoundNoun noun);

// The same with "localizado(s)": "1 título localizado...", "3 cotações localizadas...".
std::string LocatedText(long count, FoundNoun noun);

// "0 registros encontrados...", "1 registro encontrado...", "12 registros encontrados...".
std::string RecordsFoundText(long count);

}  // namespace Voq_Proc
