// Saving an inbound document: header, services row, items with their supplier XML values and
// purchase-order receipts, payable titles, the products' cost and prices, the freight
// references and, when asked, the receipt of the goods into stock, all in ONE transaction on
// the session's connection. Every question (the price-update window) is asked before the
// transaction opens; inside it nothing waits for the user. Document, item and title keys are
// taken inside the transaction from the core's numbering. A failed title, price update,
// receipt or statement undoes everything and is reported as an error, never as a success.
// After a successful save the document carries the keys it was stored under (its own, its
// items', its titles'), so saving it again updates those rows instead of inserting new ones.
#pragma once

#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "purchasing/inbound/inbound_document.h"

namespace purchasing::inbound::save {

// The flags of the items' movement types that decide the cost and price update and the
// quarantine of the receipt; each is set when one item's type sets it.
struct CostFlags {
  bool forcar_custo_medio = false;    // moty_forcar_custo_medio
  bool forcar_custo_zero = false;     // moty_forcar_custo_zero
  bool show_update = false;           // moty_show_updte_custo: the price-update window
  bool auto_update = false;           // moty_auto_upd_custo_cad_prod: update without asking
  bool quarentena_desligada = false;  // moty_quarentena_desligada
  // The entry updates costs and prices.
  bool updates_prices() const {
    return !forcar_custo_medio && !forcar_custo_zero && (show_update || auto_update);
  }
};

// The flags of the document's items, in one query whatever their number.
CostFlags scan_cost_flags(db::Connection& conn, const std::vector<InboundItemValues>& items);

struct SaveOptions {
  // Post the quantities still pending into stock inside the saving transaction.
  bool receive = true;
  // Spread freight, discount, expenses and insurance over the items before writing them.
  bool apportion = true;
};

enum class SaveStatus {
  Saved,
  Cancelled,  // the user closed the price-update window: nothing written
  Failed,     // an error undid the save: nothing written; `message` says why
};

struct SaveResult {
  SaveStatus status = SaveStatus::Saved;
  std::string message;
  bool was_new = false;
  CostFlags flags;
  std::string receiving_warehouse;    // where the goods were received, when received
  std::vector<std::string> warnings;  // price-formula warnings, to show after the commit
};

inline constexpr const char* kSaveSource = "frm_Fiscal_Document_In.VoqSave()";
inline constexpr const char* kPriceSource = "Tela de Entrada de Documentos";

// Saves the document as the session's user. Needs at least one item (the save command refuses
// a document without items before calling this).
SaveResult VoqSave(InboundDocument& doc, const SaveOptions& options = {});

}  // namespace purchasing::inbound::save
