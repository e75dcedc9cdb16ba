// The dialogs the manual document opens that other areas build (the item dialog, the
// referencing dialog, the kit explosion, the NF-e XML import form, the referenced-note search),
// installed by their owners into the session; until one is installed its command says it is not
// available. Also the menu command and the opener the invoice console calls.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "invoicing/manual_document/frmManual_Document.h"

namespace shell {
class CommandRegistry;
}
namespace invoicing::console {
struct ManualDocumentPrefill;
}

namespace invoicing::manual {

inline constexpr const char* kDialogNotAvailable = "Este recurso ainda não está disponível.";

// What the item dialog is shown with.
struct ItemDialogRequest {
  bool alteracao = false;        // changing a listed row
  const ItemRow* row = nullptr;  // the changed row's cells (change only)
  std::shared_ptr<Cls_DI> di;    // the declarations the dialog edits (mvarDI_Atual)
  bool moves_stock = false;      // "Mov Estoque" shown
  bool stock_enabled = false;    // the stock choice may be changed
  bool import_enabled = false;   // the import data and taxes may be typed
};

// The kit explosion dialog's presets and choices (declared with the form that uses them).
using KitPresets = frmManual_Document::KitPresets;
using KitChoices = frmManual_Document::KitChoices;

// A referenced note found by the search dialog.
struct ReferencedNote {
  std::string origin, number, emission, access_key, fiou_key, fiin_key;
};

struct ManualDocumentDialogs {
  // The item dialog: the whole row the user saved, or nullopt when cancelled.
  std::function<std::optional<ItemRow>(frmManual_Document&, const ItemDialogRequest&)> item;
  // The referencing dialog: the rows taken over, or nullopt when closed.
  std::function<std::optional<std::vector<ItemRow>>(frmManual_Document&)> reference;
  // The kit explosion dialog shown with the presets: its choices, or nullopt when cancelled.
  std::function<std::optional<KitChoices>(frmManual_Document&, const KitPresets&)> explode_kit;
  // The NF-e XML import form: the staged `ide_id` imported, or nullopt.
  std::function<std::optional<std::string>(frmManual_Document&)> xml_import;
  // The referenced-note search: the note found, or nullopt.
  std::function<std::optional<ReferencedNote>()> referenced_note;
  // The form closed: the item dialog's shared instance is released.
  std::function<void()> form_closed;
};
ManualDocumentDialogs& manual_document_dialogs();

// Opens the form (its shared instance) from the menu.
void open_manual_document();
// Opens it filled as the invoice console prepared it.
void open_manual_document(const console::ManualDocumentPrefill& prefill);
// The menu command and the console's opener.
void add_manual_document_commands(shell::CommandRegistry& registry);

}  // namespace invoicing::manual
