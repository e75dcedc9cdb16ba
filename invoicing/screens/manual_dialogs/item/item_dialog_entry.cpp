/*
 * Connects the manual document windows to their item dialog. Installation puts show_item_dialog
 * into the windows' hooks; a call then prepares the shared form, runs it modally and returns the
 * saved row. The service table is shared with the dialog's own handlers, which look there for the
 * editors they open.
 */
#include "invoicing/screens/manual_dialogs/item/item_dialog_entry.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "invoicing/screens/manual_dialogs/item/frmManual_Document_Add.h"
#include "platform/ui/form_registry.h"
#include "purchasing/screens/inbound/audit/frmDI.h"

namespace invoicing::manual {

ItemDialogServices& item_dialog_services() {
  static ItemDialogServices services;
  return services;
}

std::optional<ItemRow> show_item_dialog(frmManual_Document& window,
                                        const ItemDialogRequest& request) {
  auto& dialog = Forms().get<frmManual_Document_Add>();
  // The form may still be loaded from an earlier item, so everything that depends on the request
  // is set again below.
  if (!dialog.loaded()) dialog.Load();
  dialog.Opener(window);
  dialog.Stock_Rules(request.moves_stock, request.stock_enabled);
  dialog.Import_Enabled(request.import_enabled);
  dialog.Alteracao(request.alteracao);
  // A change without a row, or whose product is not found, ends before anything is shown.
  if (request.alteracao && (request.row == nullptr || !dialog.Carregar_Linha(*request.row)))
    return std::nullopt;
  dialog.ShowModal();
  return dialog.Take_Saved_Row();
}

// A declaration editor installed earlier is kept, whereas the two window hooks are overwritten on
// each call.
void install_manual_item_dialog() {
  // The import declarations of the document items are edited in memory by the declaration
  // dialog of the purchasing area.
  if (!item_dialog_services().declarations)
    item_dialog_services().declarations = purchasing::import::edit_import_declarations;
  ManualDocumentDialogs& dialogs = manual_document_dialogs();
  dialogs.item = show_item_dialog;
  dialogs.form_closed = [] { Forms().unload<frmManual_Document_Add>(); };
}

}  // namespace invoicing::manual
