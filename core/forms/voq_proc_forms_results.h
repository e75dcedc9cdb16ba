// The values the search dialogs and record cards hand back to the form that opened them: the
// value chosen in the last generic search, the family chosen in the family tree and the key
// of the record a card created or chose. One set per process, as the session is; the opener
// empties a value before it shows the dialog and reads it as soon as the dialog has closed
// (empty: nothing was chosen).
#pragma once

#include <string>

#include "core/session/session_context.h"

namespace core {

struct FormResults {
  std::string sSearchResult;  // also known to the record forms as SearchReturnValue
  std::string sFamilyResult;  // level codes of the family chosen, without the company code
  std::string Returned_Key;   // key of the record a card saved or a tree chose
};

// The results of this process.
FormResults& form_results();

// The generic search's result under the name the record forms use for it.
inline std::string& SearchReturnValue() { return form_results().sSearchResult; }

// The back colour of editable grid cells, light grey (224, 224, 224), set at start-up.
inline long Cor_Editavel() { return Session().HighlightColor; }

}  // namespace core
