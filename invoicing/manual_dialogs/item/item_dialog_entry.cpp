#include "invoicing/manual_dialogs/item/item_dialog_entry.h"

#include "core/session/session_context.h"
#include "invoicing/manual_dialogs/item/frmManual_Document_Add.h"
#include "invoicing/subforms/frm_ConsultaNotaFiscal_DI.h"
#include "platform/ui/form_registry.h"

namespace invoicing::manual {

ItemDialogServices& item_dialog_services() {
  static ItemDialogServices services;
  return services;
}

std::optional<ItemRow> show_item_dialog(frmManual_Document& window,
                                        const ItemDialogRequest& request) {
  auto& dialog = Forms().get<frmManual_Document_Add>();
  if (!dialog.loaded()) dialog.Load();
  dialog.Opener(window);
  dialog.Stock_Rules(request.moves_stock, request.stock_enabled);
  dialog.Import_Enabled(request.import_enabled);
  dialog.Alteracao(request.alteracao);
  if (request.alteracao && (request.row == nullptr || !dialog.Carregar_Linha(*request.row)))
    return std::nullopt;
  dialog.ShowModal();
  return dialog.Take_Saved_Row();
}

// The import-declaration editor of the document items, on the declarations in memory.
std::shared_ptr<Cls_DI> edit_declarations(std::shared_ptr<Cls_DI> declarations) {
  Forms().unload<frm_ConsultaNotaFiscal_DI>();
  auto& editor = Forms().get<frm_ConsultaNotaFiscal_DI>();
  editor.Load();
  editor.VoqLoad(std::move(declarations));
  editor.ShowModal();
  std::shared_ptr<Cls_DI> edited = editor.Objeto_DI();
  Forms().unload<frm_ConsultaNotaFiscal_DI>();
  return edited;
}

void install_manual_item_dialog() {
  if (!item_dialog_services().declarations) item_dialog_services().declarations = edit_declarations;
  ManualDocumentDialogs& dialogs = manual_document_dialogs();
  dialogs.item = show_item_dialog;
  dialogs.form_closed = [] { Forms().unload<frmManual_Document_Add>(); };
}

}  // namespace invoicing::manual
