// The manual document's item dialog as the document windows reach it: installed into their
// dialog hooks for the session, and the services it opens that other areas build (the
// direct-sale product and the import-declaration editor), each saying it is not available
// until installed.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "invoicing/screens/manual_document/manual_document_hooks.h"

namespace invoicing::manual {

struct ItemDialogServices {
  // Creates a direct-sale (custom-made) product: its `prod_pkey`, or nullopt when not saved.
  std::function<std::optional<std::string>()> direct_sale;
  // Edits the item's import declarations: given them (or none, for a new set), returns the set
  // the editor worked on.
  std::function<std::shared_ptr<Cls_DI>(std::shared_ptr<Cls_DI>)> declarations;
};
ItemDialogServices& item_dialog_services();

// The item dialog shown on the window for the request: the row saved, or nullopt.
std::optional<ItemRow> show_item_dialog(frmManual_Document& window,
                                        const ItemDialogRequest& request);

// Installs the item dialog into the manual document windows' hooks.
void install_manual_item_dialog();

}  // namespace invoicing::manual
