// Plain entry points of the outgoing document's sub-forms, for the screens that open them on
// a document (the document viewer, the dispatch screen, the manual document form): each shows
// its dialog modally on the given key and returns when it closes.
#pragma once

#include <string>

namespace invoicing::subforms {

// The volumes of the document and their contents ("Detalhamento de Volumes").
void show_document_volumes(const std::string& fiou_pkey);

}  // namespace invoicing::subforms
