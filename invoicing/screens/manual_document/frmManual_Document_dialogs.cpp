// The commands that open the dialogs other areas install, and what the form itself does with
// their answer: the taken-over or imported rows are appended and the document is recomputed; a
// referenced note found by the search joins the referenced-note list. The kit explosion is in
// frmManual_Document_kit.cpp.
#include "invoicing/manual_document/manual_document_ui.h"
#include "invoicing/screens/manual_document/frmManual_Document.h"
#include "invoicing/screens/manual_document/manual_document_hooks.h"
#include "platform/vb/strings.h"

namespace invoicing {

using namespace manual;

namespace {
void append_rows(frmManual_Document& f, const std::vector<ItemRow>& rows) {
  for (const ItemRow& row : rows) f.add_item_row(row);
  f.Formata_Itens();
  f.CalculaTotais(true);
}
}  // namespace

// The stand-alone window takes no customer's order references over with the items.
void frmManual_Document::cmdReferenciar_Click() {
  take_over_references(&variant() == &form_variant());
}

void frmManual_Document::cmdNota_Referenciada_Add_Click() {
  ManualDocumentDialogs& dialogs = manual_document_dialogs();
  if (!dialogs.referenced_note) return exclaim(kDialogNotAvailable);
  const std::optional<ReferencedNote> note = dialogs.referenced_note();
  if (!note) return;
  ui::ReportRecord& r = rptNota_Referenciada.Records().Add();
  for (const std::string& v : {note->origin, note->number, note->emission, note->access_key,
                               note->fiou_key, note->fiin_key})
    r.AddItem(v).SetCaption(v);
  rptNota_Referenciada.Populate();
}

}  // namespace invoicing
