// The billing-group split of a saved outgoing document, and the copy of a document header it
// makes each group document from. A branch may sort its products into billing groups
// (Produto_Grupo_Faturamento), each with its series and movement type: the split moves the
// document's items of each group, with their order links and stock rows, to a document of
// that group, recalculates it, and then leaves the source document as it was (no group took an
// item), replaces it by the one group document, or turns it into their group parent ("GRP"
// number from the fiscal numbering, values at zero, keeping the titles renumbered). All of it
// is one transaction, begun at depth 0 after the caller committed the document.
#pragma once

#include <string>

namespace invoicing {

// A new header copied from the saved document `source_key` with the group's series, branch and
// movement type, a new key and its values at zero, and its extension row. Empty when no
// document has the key (nothing written). Runs in the caller's transaction.
std::string Copiar_Cabecalho(const std::string& source_key, const std::string& series,
                             const std::string& branch, const std::string& movement_type);

// Splits the document; `key` becomes the single group document's when exactly one replaced it.
// Raises what failed, with the split's transaction undone and the document as it was.
void Processar_Grupo(std::string& key);

}  // namespace invoicing
