/*
 * Opens the manual document form, either plain from the menu or filled from a prepared document,
 * and wires those openers into the command registry and the hooks of other areas. The prepared
 * opening replaces a loaded form after its closing question, sets the header, adds the rows, locks
 * the header if asked, and shows the form last. The functions that open the form's dialogs are
 * held in the session's state.
 */
#include "invoicing/screens/manual_document/manual_document_hooks.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "invoicing/console/console_commands_notes.h"
#include "invoicing/manual_document/manual_document_ui.h"
#include "invoicing/screens/manual_document/item_rows.h"
#include "invoicing/screens/manual_document/nationalisation_fill.h"
#include "invoicing/screens/manual_window/frmManual_Document_MDIFree.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"
#include "shell/commands/command_registry.h"

namespace invoicing::manual {

ManualDocumentDialogs& manual_document_dialogs() {
  return Session().State<ManualDocumentDialogs>();
}

void open_manual_document() { Forms().get<frmManual_Document>().Show(); }

namespace {

// A row of the prepared document, as the item dialog would write it.
ItemRow prefill_row(const console::PrefillLine& line, bool moves_stock) {
  ItemLine l;
  l.product = line.product;
  l.code = line.bar_code;
  l.description = line.description;
  l.unit = line.unit;
  l.ncm = line.ncm;
  l.quantity = line.quantity;
  l.unit_price = line.unit_price;
  l.list_price = line.list_price;
  l.moves_stock = moves_stock;
  l.remittance_item = line.remittance_item;
  l.pending = line.pending;
  return item_row(l);
}

// An empty start is refused because zero characters of any entry would match it and select the
// first one. With no match the selection is left alone.
void select_entry_starting(ui::ComboBox& combo, const std::string& start) {
  for (int i = 0; i < combo.ListCount(); ++i) {
    if (!start.empty() && vb::Left(combo.List(i), start.size()) == start) {
      combo.SetListIndex(i);
      return;
    }
  }
}

}  // namespace

void open_manual_document(const console::ManualDocumentPrefill& p) {
  // Only a loaded form is asked; a refusal returns before the header or rows are touched.
  if (auto* open = Forms().find<frmManual_Document>(); open && open->loaded()) {
    if (!open->confirm_close()) return;
  }
  Forms().unload<frmManual_Document>();
  frmManual_Document& f = Forms().get<frmManual_Document>();
  f.Load();
  (p.supplier ? f.optFornecedor : f.optCliente).SetValue(true);
  const std::string company = Session().CompanyCode;
  // The company prefix is dropped when present: with company 01, 015102 gives 5102, whose first
  // four characters pick the entry. Without the prefix the type is used whole.
  const std::string type = vb::Left(p.moviment_type, company.size()) == company
                               ? p.moviment_type.substr(company.size())
                               : p.moviment_type;
  select_entry_starting(f.cboTipoMovimento, vb::Left(type, 4));
  for (int i = 0; i < f.cboSerie.ListCount(); ++i)
    if (vb::Trim(vb::Right(f.cboSerie.List(i), 10)) == p.series) f.cboSerie.SetListIndex(i);
  f.perCliente.SetCode(p.recipient_code);
  f.perCliente.RaiseLookup(ui::kLookupCode);
  for (const console::PrefillLine& line : p.lines) f.add_item_row(prefill_row(line, p.moves_stock));
  // Locking comes after the controls are filled, so the user sees the prepared choices but cannot
  // change them.
  if (p.lock_header) {
    f.cboTipoMovimento.SetEnabled(false);
    f.cboSerie.SetEnabled(false);
    f.perCliente.SetLocked(true);
    f.optCliente.SetEnabled(false);
    f.optFornecedor.SetEnabled(false);
  }
  f.Formata_Itens();
  if (p.recalculate_totals) f.CalculaTotais(true);
  f.Show();
}

void add_manual_document_commands(shell::CommandRegistry& registry) {
  registry.add("CALL_Fat_Inclusao_Manual", [] { open_manual_document(); });
  // The same document in its free-standing window.
  registry.add("CALL_Fat_Inclusao_Manual_Avulsa", [] { open_manual_document_window(); });
  // open_manual_document is overloaded; the lambda picks the version that takes a prepared
  // document.
  console::manual_document_hooks().open = [](const console::ManualDocumentPrefill& p) {
    open_manual_document(p);
  };
  // The nationalisation of import purchase orders ends in this form.
  purchasing::nationalisation::nationalisation_services().hand_over = hand_over_nationalisation;
}

}  // namespace invoicing::manual
