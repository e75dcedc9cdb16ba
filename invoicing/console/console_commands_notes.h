// The notes the console prepares for the manual document form instead of writing them: a return
// of a remittance's pending items and a note referencing the marked items of the item list. The
// console builds the prefill; the manual document area installs the routines that show its
// dialogs and open its form with it, and the user completes and saves the document there.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "invoicing/console/console_store.h"

namespace invoicing::console {

// One line of the prepared document.
struct PrefillLine {
  std::string product, bar_code, description, unit, ncm;
  double quantity = 0;
  double unit_price = 0;
  double list_price = 0;
  std::string remittance_item;  // the remittance item the line returns ("" for none)
  double pending = 0;           // upper bound of the line's quantity (0: none)
};

// The prepared document: its recipient, header, lines and what the form keeps the user from
// changing.
struct ManualDocumentPrefill {
  bool supplier = false;       // the recipient is a supplier
  std::string recipient_code;  // the key without its company prefix
  std::string customer;        // whose state and country the taxes follow
  std::string moviment_type, series;
  bool moves_stock = false;  // "Mov Estoque" of every line
  bool lock_header = false;  // recipient, movement type and series stay as given
  bool remittance_warehouse = false;
  bool recalculate_totals = false;  // format the lines and compute the totals on opening
  std::vector<PrefillLine> lines;
};

// The referenced-note dialog's answer.
struct ReferencedChoice {
  std::string customer, moviment_type, series;
  int price_source = 0;  // 0 buy price, 1 to 4 sale prices
};

// An item ticked in the item list.
struct MarkedItem {
  std::string product, bar_code, description, unit, ncm;
  double quantity = 0;
};

struct ManualDocumentHooks {
  // Opens the manual document form with the prefill.
  std::function<void(const ManualDocumentPrefill&)> open;
  // The referenced-note dialog; nullopt when closed.
  std::function<std::optional<ReferencedChoice>()> referenced_dialog;
  // The item choice of a return: the remittance items chosen (nullopt when closed).
  std::function<std::optional<std::vector<std::string>>(const std::string& note)> return_items;
};
ManualDocumentHooks& manual_document_hooks();

// The return of the note's pending items (all of them when `chosen` is empty).
ManualDocumentPrefill prepare_return(const RemittanceNote& note, const std::string& moviment_type,
                                     const std::vector<std::string>& chosen);
// The referenced note of the marked items: one line per product, quantities summed in the order
// of each product's last mark, priced by the chosen source.
ManualDocumentPrefill prepare_referenced(const ReferencedChoice& choice,
                                         const std::vector<MarkedItem>& items);

}  // namespace invoicing::console
