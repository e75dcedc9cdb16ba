// The store of the referencing dialog: the source documents it finds (own and demonstration
// notes, incoming notes, non-conformity reports, inventory listings, sales orders) and the items
// it loads from them with what is still open, plus the few registers the take-over reads. Every
// value and key list enters the statements as a parameter; nothing is written.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/db/value.h"
#include "platform/vb/datetime.h"

namespace invoicing::reference {

// The movement type of a demonstration shipment.
inline constexpr const char* kDemoMovementType = "010015";
inline constexpr const char* kRqdWithoutOrigin = "** RQD SEM DOCUMENTO DE ORIGEM **";

// A note a search found, with what the dialog's header shows of it.
struct SourceHeader {
  std::string key, party, access_key, state;
  db::Value date;
  double total = 0;
};

// A party of an incoming note as the party field shows it: the code and the customer's name or
// the supplier's short name.
struct PartyName {
  std::string code, name;
};
std::optional<PartyName> party(bool customer, const std::string& key);

// The outgoing notes of a series and a number (padded to 10), by date and number.
std::vector<SourceHeader> outgoing_candidates(const std::string& series, const std::string& number);
// The outgoing note of the key; with `demo` only a demonstration shipment.
std::optional<SourceHeader> outgoing_note(const std::string& key, bool demo);
// The incoming note of the party (customer or supplier key), series and number as typed.
std::optional<SourceHeader> incoming_note(bool customer, const std::string& party_key,
                                          const std::string& series, const std::string& number);

// The reports found for the numbers: those with an incoming origin item first, then those with
// no origin, each by number; disposed reports are left out.
struct ReportsFound {
  std::vector<std::string> keys;
  SourceHeader header;  // of the first report
  bool without_origin = false;
};
std::optional<ReportsFound> reports(const std::vector<std::string>& numbers);

// Whether the inventory listings' tables exist in this database.
bool inventory_available();
struct InventoryListing {
  std::string key, description, warehouse;
  vb::DateTime base_date;
};
// The saved listings (not physical counts) whose base date falls in the days from..to, by
// warehouse name and base date.
std::vector<InventoryListing> inventory_listings(vb::DateTime from, vb::DateTime to);

// The keys of the sales orders of the numbers, of every branch.
std::vector<std::string> sell_orders(const std::vector<std::string>& numbers);

// One item of a source as the dialog's grid holds it (cells 0 to 20).
struct SourceLine {
  std::string code, description, unit;
  double icms = 0, icms_base = 0, ipi = 0, unit_price = 0, pending = 0, referenced = 0, total = 0,
         iva = 0, st_base = 0, st_value = 0;
  std::string cst, fiit_key, fiot_key, rqd_key, product, cfop, order_ref, order_item;
};
enum class SourceKind {
  Incoming,
  Own,
  Demo,
  ReportsWithOrigin,
  ReportsWithoutOrigin,
  Inventory,
  SellOrders
};
// The items of one source: `key` for a note or listing, `keys` for reports and orders; the own
// and demonstration notes carry their ICMS-ST and CST when `copy_taxes`.
// The statement each source's items are read with ($1 the key or key array).
const char* source_sql(SourceKind kind);
std::vector<SourceLine> source_lines(SourceKind kind, const std::string& key,
                                     const std::vector<std::string>& keys, bool copy_taxes);

// The register values the take-over reads per product: NCM and sale price.
struct ProductPrice {
  std::string ncm;
  double sell_price = 0;
  // The replacement cost and the other price lists.
  double buy_price = 0, sell_price2 = 0, sell_price3 = 0, sell_price4 = 0;
};
std::map<std::string, ProductPrice> product_prices(const std::set<std::string>& keys);
// The return CFOPs of the classification keys (only those that have one).
std::map<std::string, std::string> return_cfops(const std::set<std::string>& classifications);
// The quarantine warehouse's key, upper-cased (the lowest key when several); empty when none.
std::string quarantine_warehouse();

}  // namespace invoicing::reference
