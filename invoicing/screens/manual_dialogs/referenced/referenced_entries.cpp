/*
 * Opens the two referenced-note dialogs and turns their controls into plain results for the
 * callers. Both functions follow one path: unload any old instance, show the dialog modally, copy
 * the choices if it was confirmed, and unload it again. An empty optional means the user gave up.
 * Installing them registers the functions with the manual document, the invoice console and the
 * document viewer, which then reach the dialogs through those hooks.
 */
#include "invoicing/screens/manual_dialogs/referenced/referenced_entries.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "invoicing/screens/manual_dialogs/referenced/frmBuscar_Nota_Fiscal_Referenciada.h"
#include "invoicing/screens/manual_dialogs/referenced/frmNF_Referenciada.h"
#include "invoicing/viewer/reference_picker.h"
#include "platform/ui/form_registry.h"

namespace invoicing::referenced {

std::optional<manual::ReferencedNote> search_referenced_note() {
  // A leftover instance could still report success and the keys of an earlier search.
  Forms().unload<frmBuscar_Nota_Fiscal_Referenciada>();
  auto& dialog = Forms().get<frmBuscar_Nota_Fiscal_Referenciada>();
  dialog.ShowModal();
  std::optional<manual::ReferencedNote> note;
  if (dialog.loaded() && dialog.Success()) {
    manual::ReferencedNote n;
    n.emission = dialog.panEmissao.Caption();
    n.fiou_key = dialog.Fiou_Pkey();
    n.fiin_key = dialog.Fiin_Pkey();
    // The order decides the origin: an own note's key comes first, then an incoming note's, and
    // with neither the access key was typed by hand.
    if (!n.fiou_key.empty()) {
      n.origin = "Nossa Nota";
      n.number = dialog.txtSaida_Docu_Numb.Text();
      n.access_key = dialog.panChave.Caption();
    } else if (!n.fiin_key.empty()) {
      n.origin = "Nota de Terceiros";
      n.number = dialog.txtCode.Text();
      n.access_key = dialog.panChave.Caption();
    } else {
      n.origin = n.number = "Chv Manual";
      n.access_key = dialog.Chave_Acesso();
    }
    note = std::move(n);
  }
  // Comes after the captions and texts have been copied, as they belong to the dialog.
  Forms().unload<frmBuscar_Nota_Fiscal_Referenciada>();
  return note;
}

std::optional<console::ReferencedChoice> referenced_note_header() {
  Forms().unload<frmNF_Referenciada>();
  auto& dialog = Forms().get<frmNF_Referenciada>();
  dialog.ShowModal();
  std::optional<console::ReferencedChoice> choice;
  if (dialog.loaded() && dialog.Sucess()) {
    console::ReferencedChoice c;
    c.customer = dialog.Cust_Pkey();
    c.moviment_type = dialog.Moty_Pkey();
    c.series = dialog.Seri_Pkey();
    // The console prices from the register: the source note's own price has no meaning there.
    const ui::OptionButton* sources[] = {&dialog.optUnitario_CP, &dialog.optUnitario_PV1,
                                         &dialog.optUnitario_PV2, &dialog.optUnitario_PV3,
                                         &dialog.optUnitario_PV4};
    // The position in the array is the code passed on: 0 for replacement cost, 1 to 4 for the
    // price lists. If the origin price was chosen, price_source keeps its default.
    for (int i = 0; i < 5; ++i)
      if (sources[i]->Value()) c.price_source = i;
    choice = c;
  }
  Forms().unload<frmNF_Referenciada>();
  return choice;
}

void install_referenced_dialogs() {
  manual::manual_document_dialogs().referenced_note = search_referenced_note;
  console::manual_document_hooks().referenced_dialog = referenced_note_header;
  // The document viewer's "Referenciar" chooses its note in the same search.
  viewer::set_reference_picker([]() -> std::optional<viewer::ReferencedDocument> {
    std::optional<manual::ReferencedNote> note = search_referenced_note();
    if (!note) return std::nullopt;
    // The access key is passed on only when neither note key is set, so the viewer gets either a
    // stored note or a typed key, not both.
    return viewer::ReferencedDocument{
        note->fiou_key, note->fiin_key,
        note->fiou_key.empty() && note->fiin_key.empty() ? note->access_key : std::string()};
  });
}

}  // namespace invoicing::referenced
