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

#include "invoicing/screens/manual_document/frmManual_Document.h"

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

// One row of the referencing dialog's grid with a quantity referenced: the source item's cells
// as the dialog shows them.
struct ReferencedLine {
  std::string code, description, unit;
  double icms = 0, icms_base = 0, ipi = 0, unit_price = 0, pending = 0, quantity = 0, iva = 0,
         st_base = 0, st_value = 0;
  std::string cst;
  std::string fiit_key, fiot_key, rqd_key;  // the source item (incoming, outgoing) or report
  std::string product, cfop;                // product key, source classification key
  std::string order_ref, order_item;        // the customer's order the source item served
};
// The header a row taxed alone by the invoice model is computed for.
struct ModelRowHeader {
  std::string moty, recipient, branch, state, country;
  bool final_consumer = false, moves_stock = false;
};
// A row of the line's product, quantity and unit price taxed alone by the invoice model for the
// header (every rate, code, base and value the model's, none of the source's), with the
// product's NCM and sale price, carrying those references.
ItemRow model_row(const ModelRowHeader& header, const ReferencedLine& line, const std::string& ncm,
                  double sell_price, std::vector<Cls_Referencia> references);

// What the referencing dialog hands back when confirmed: its referenced rows in grid order and
// the non-conformity reports loaded (quoted and comma-separated; empty for other sources).
struct ReferenceResult {
  std::vector<ReferencedLine> lines;
  std::string rqd_keys;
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
  // The referencing dialog, its source taxes copied when `copy_cst`: the referenced rows, or
  // nullopt when closed.
  std::function<std::optional<ReferenceResult>(frmManual_Document&, bool copy_cst)> reference;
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
