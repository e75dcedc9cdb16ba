// The data of the lot entry form: the items of the origin it was opened for, the lot movements
// or invoiced lots of one item, and the additions and removals, each one transaction that
// re-checks under lock what the form checked before asking.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/value.h"
#include "platform/vb/datetime.h"

namespace stock::lots {

// The origin whose items the form lists; the first kind given wins in this order.
enum class Origin { None, Kardex, Outgoing, Inbound, Components, Produced, SalesOrder };

struct ItemRow {
  std::string codigo, produto;
  double qtde = 0;
  std::string prod_pkey, kard_pkey, fiit_pkey, seli_pkey, almx_pkey;
};

struct LotRow {
  db::Value data;
  std::string lote;
  db::Value qtde;
  db::Value validade;
  db::Value comprimento, largura;
  std::string localizacao, klot_pkey, sift_pkey;
};

// "E" or "S" for the origin; a kardex cancellation row follows its movement type reversed and
// keeps "C" when that type is neither.
std::string direction_of(Origin kind, const std::string& key);
std::vector<ItemRow> load_items(Origin kind, const std::string& key);
// The lot movements of the kardex row or, with an order item key, its invoiced lots.
std::vector<LotRow> load_lots(const std::string& kard_pkey, const std::string& seli_pkey);

std::string product_unit(const std::string& prod_pkey);  // trimmed, upper case
std::optional<vb::DateTime> kardex_date(const std::string& kard_pkey);
bool inbound_certified(const std::string& fiin_pkey);
void set_inbound_certified(const std::string& fiin_pkey, bool certified);

// One lot given to an item. For square-metre cuts the return piece is posted with it.
struct LotAddition {
  std::string prod_pkey, kard_pkey, seli_pkey, almx_pkey;
  std::string lote, validade;  // validade 'yyyy-MM-dd' or empty
  vb::DateTime data;
  double qtde = 0, comprimento = 0, largura = 0;
  double item_qtde = 0;        // 0 or less: no limit on the sum of the lots
  bool check_balance = false;  // exits not for a sales order
  std::string lote_retorno;    // posted when retorno_m2 > 0
  double retorno_m2 = 0, retorno_comprimento = 0, retorno_largura = 0;
};

enum class AddOutcome { Posted, NoKardex, Duplicate, ShortBalance, Exceeded };
struct AddResult {
  AddOutcome outcome = AddOutcome::Posted;
  double balance = 0;  // the lot's balance in the warehouse, for ShortBalance
  std::string klot_pkey;
};
// Locks the item (its kardex row or order item) and the lot, re-checks that the lot is not
// already given to the item, that the lot's balance covers an exit and that the item's
// quantity is not exceeded, then posts the lot and its return piece together.
AddResult add_lot(const LotAddition& a);

// The produced item of a production posting, for giving it the consumed lot.
struct ProducedItem {
  std::string prod_pkey, kard_pkey;
  double qtde = 0;
};
std::optional<ProducedItem> produced_item(const std::string& prom_pkey);
// Lot movements of the kardex row whose lot exists.
int lots_with_lot_row(const std::string& kard_pkey);

// The lot movement a removal names, for the authorisation's memo.
struct LotMovementInfo {
  std::string lote, codigo, produto, almx_desc, kard_pkey, prod_pkey, fiit_pkey;
};
std::optional<LotMovementInfo> lot_movement(const std::string& klot_pkey);
int certificates_of(const std::string& prod_pkey, const std::string& lote,
                    const std::string& fiit_pkey);

enum class RemoveOutcome { Removed, Gone, Certified, Released };
// What a removal of an inbound document's lot checks against quarantine; empty fiit/prod: none.
struct QuarantineCheck {
  bool applies = false;
  std::string prod_pkey, lote, fiit_pkey;
  double grid_qtde = 0;
};
// Locks the lot movement, re-checks its certificates and quarantine, and deletes it with its
// return pieces in one transaction.
RemoveOutcome remove_lot(const std::string& klot_pkey, const QuarantineCheck& q);
// True when the quarantine forbids removing the lot of the inbound item.
bool released_from_quarantine(const QuarantineCheck& q);
void remove_invoiced_lot(const std::string& sift_pkey);

}  // namespace stock::lots
