// Opening an issued outgoing document in the viewer by its key, as the invoicing screens do:
// the one viewer window loads the document and is shown modally.
#pragma once

#include <string>

namespace invoicing::viewer {

// Loads `fiou_pkey` into the shared viewer and shows it modally.
void show_outgoing_document(const std::string& fiou_pkey);

// Installs the viewer as this session's document viewer of the NFS-e screens.
void install_document_viewer();

}  // namespace invoicing::viewer
