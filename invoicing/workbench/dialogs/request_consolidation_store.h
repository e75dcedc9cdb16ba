// The data of the consolidation of several release requests invoiced into one outgoing
// document: the document's memo, the requests' notes, volume species and numbers, and the
// save of the consolidated texts into the document.
#pragma once

#include <string>
#include <vector>

namespace invoicing::workbench {

struct RequestNotes {
  std::string note;     // solbp_observacoes_nota, as stored
  std::string species;  // solbp_especie
  std::string numbers;  // solbp_numeros
};

// The document's memo, trimmed; empty when the document has none.
std::string new_document_memo(const std::string& fiou_pkey);
// The notes of the requests with these ids, in the order of their ids.
std::vector<RequestNotes> request_notes(const std::vector<std::string>& solbp_ids);

struct ConsolidatedTexts {
  std::string memo, species, numbers;
};
// The memo followed by every note (a line break between two requests' notes), and the
// species and numbers of all the requests joined by single blanks.
ConsolidatedTexts consolidate(const std::string& memo, const std::vector<RequestNotes>& notes);

// Writes the three texts into the document as they stand; false when no document has the key.
bool save_consolidated(const std::string& fiou_pkey, const ConsolidatedTexts& texts);

}  // namespace invoicing::workbench
