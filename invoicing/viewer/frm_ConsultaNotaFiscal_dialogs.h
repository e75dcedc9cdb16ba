// The dialogs the document viewer's item, receivable and stock commands open that other areas
// own and that are not built yet: the item dialog, the lots of a kardex row, the unit masks, the
// reference dialog, the fiscal-book entry, the loading-list dialogs and the boleto generator.
// Each owner installs its entry in the session (viewer_dialogs()); an entry left empty makes
// its command say the feature is not available yet.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"

namespace invoicing::viewer {

// What the unit-mask dialog is opened with, and what it answers.
struct UnitMaskRequest {
  std::string current_key;  // the item's conversion in force, "" for none
  std::string origin_unit;
  std::string item_key;
  std::string item_table;
  bool can_save = false;  // whether its save button shows
};
struct UnitMaskResult {
  bool success = false;
  std::string key;        // the conversion chosen, "" for none
  bool use_mask = false;  // "Usar máscara de unidade" ticked
};

// One row of the reference dialog with the quantity the user referenced.
struct ReferencedItem {
  std::string product;
  vb::Currency icms_rate, ipi_rate, unit_price, quantity;
};

struct ViewerDialogs {
  // The item dialog on a new item of the document; true when it saved the item.
  std::function<bool(const std::string& fiou_pkey)> new_item;
  // The item dialog on a saved item, its save and import buttons enabled by `editable`; true
  // when it saved the item.
  std::function<bool(const std::string& fiot_pkey, bool editable)> detail_item;
  // The lots of one kardex row.
  std::function<void(const std::string& kard_pkey)> show_lots;
  // The boleto of one receivable through the bank-collection generator; true when produced.
  std::function<bool(const std::string& tore_pkey)> gera_boleto;
  // The import-cost form of the installations that work it out their own way.
  std::function<void(const std::string& fiou_pkey)> import_cost;
  // The fiscal-book entry of an outgoing item.
  std::function<void(const std::string& fiot_pkey)> fiscal_book_item;
  // The unit-mask dialog ("Máscara de Unidades") of one item.
  std::function<UnitMaskResult(const UnitMaskRequest&)> unit_mask;
  // The dialogs that bind a production loading list or a stock-entry list to the document.
  std::function<void(const std::string& fiou_pkey)> bind_production_list;
  std::function<void(const std::string& fiou_pkey)> bind_entry_list;
  // The production order, read-only.
  std::function<void(const std::string& pror_pkey)> production_order;
  // Reserves again the components of a production order (inside the caller's transaction).
  std::function<void(const std::string& pror_pkey)> reserve_components;
  // The reference dialog: the source items with the quantities typed; nullopt when it was left
  // without confirming.
  std::function<std::optional<std::vector<ReferencedItem>>()> reference_items;
};

ViewerDialogs& viewer_dialogs();

}  // namespace invoicing::viewer
