/*
 * Runs the kit dialog for a document from presets to result: a new instance is loaded, preset,
 * shown modally, read and unloaded. install_kit_dialog puts that sequence behind the manual
 * document's explode_kit hook.
 */
#include "invoicing/screens/manual_dialogs/kit/kit_entries.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "invoicing/screens/manual_dialogs/kit/frmManual_Document_Boom.h"
#include "invoicing/screens/manual_document/manual_document_hooks.h"
#include "platform/ui/form_registry.h"

namespace invoicing::kit {

std::optional<frmManual_Document::KitChoices> show_kit_dialog(
    const frmManual_Document::KitPresets& presets) {
  Forms().unload<frmManual_Document_Boom>();
  frmManual_Document_Boom& dialog = Forms().get<frmManual_Document_Boom>();
  // Must come before the presets, because Form_Load clears and refills the stock list.
  dialog.Load();
  dialog.perCFOP.SetCode(presets.cfop);
  if (!presets.cfop.empty()) dialog.perCFOP.RaiseLookup(ui::kLookupCode);
  // Without this preset the list stays unselected and Choices gives nullopt for it.
  if (presets.moves_stock) dialog.cboMovimenta_Estoque.SetListIndex(*presets.moves_stock ? 0 : 1);
  dialog.cboMovimenta_Estoque.SetEnabled(presets.stock_enabled);
  dialog.Dist_Pkey(presets.dist_pkey);
  dialog.Cust_Pkey(presets.cust_pkey);
  dialog.ShowModal();
  std::optional<frmManual_Document::KitChoices> choices;
  // The choices are copied out before the unload, as they are read from the dialog's controls.
  if (dialog.loaded() && dialog.Sucess()) choices = dialog.Choices();
  Forms().unload<frmManual_Document_Boom>();
  return choices;
}

void install_kit_dialog() {
  manual::manual_document_dialogs().explode_kit =
      [](frmManual_Document&, const frmManual_Document::KitPresets& presets) {
        return show_kit_dialog(presets);
      };
}

}  // namespace invoicing::kit
