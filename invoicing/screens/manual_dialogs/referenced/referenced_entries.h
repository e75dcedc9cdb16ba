// The referenced-note dialogs as their callers open them: the search of the note a manual
// document refers to, and the header of a note the invoice console builds from marked items.
#pragma once

#include <optional>

#include "invoicing/console/console_commands_notes.h"
#include "invoicing/screens/manual_document/manual_document_hooks.h"

namespace invoicing::referenced {

// The search dialog: the note chosen, as the document's referenced-note list keeps it, or
// nullopt when it was closed.
std::optional<manual::ReferencedNote> search_referenced_note();
// The referenced-note dialog without items: recipient, movement type, series and price source.
std::optional<console::ReferencedChoice> referenced_note_header();
// Installs both for the session: the manual document's search and the console's dialog.
void install_referenced_dialogs();

}  // namespace invoicing::referenced
