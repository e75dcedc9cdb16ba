// Plain entry points of the outgoing document's sub-forms, for the screens that open them on
// a document (the document viewer, the dispatch screen, the manual document form): each shows
// its dialog modally on the given key and returns when it closes.
#pragma once

#include <string>

namespace invoicing::subforms {

// The volumes of the document and their contents ("Detalhamento de Volumes").
void show_document_volumes(const std::string& fiou_pkey);

// One item of a document in its detail dialog (" Item de Nota Fiscal - Detalhes do Produto ou
// Serviço"); `editable` (the caller's edit mode) enables "&Salvar" and the import
// declarations. True when the dialog saved the item: the caller then recomputes the document's
// totals from its items.
bool show_document_item(const std::string& fiot_pkey, bool editable);
// A new item of the document in the same dialog, priced and taxed from the product chosen; true
// when it was saved.
bool show_new_document_item(const std::string& fiou_pkey);

}  // namespace invoicing::subforms
