// The store of the inbound document: the one place that holds the SQL of
// `Fiscal_Document_In` and its child tables (items, supplier XML values, services row, freight
// references) and of what the document reads of its neighbours' tables for its screen. The
// load reads a saved document whole in a fixed number of queries, whatever its item count;
// the writers run inside the caller's saving transaction, take new keys from the core's
// numbering there and trap no errors, so any failure undoes the whole save.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "purchasing/inbound/inbound_document.h"

namespace purchasing::inbound::store {

// The document `key` with its items, titles, services row, freight references and packing
// lists; nullopt when no document has that key.
std::optional<InboundDocument> load(db::Connection& conn, const std::string& key);

// The packing lists bound to the document, in creation order.
std::vector<InboundPackingList> load_packing_lists(db::Connection& conn, const std::string& key);

// The freight references of the document: received documents first, then own ones.
std::vector<InboundCteReference> load_cte_references(db::Connection& conn, const std::string& key);

// New keys, inside the saving transaction: "##" + 20 digits for a document, "##" + 36 digits
// for an item, the highest of the kind plus one. The numbering lock is held until the
// transaction ends, so two workstations never get the same key.
std::string next_document_key(db::Connection& conn);
// `count` consecutive item keys in one ask: the numbering lock held to the end of the
// transaction keeps every other taker waiting until these rows are written.
std::vector<std::string> next_item_keys(db::Connection& conn, int count);

// What the header writer takes besides the document.
struct HeaderWrite {
  std::string company = "01";     // the session's company code
  std::string user;               // the session user's key
  bool entry_date_now = false;    // "STOCK_LOCK_RETR": the entry date is the server's now
  bool force_inspection = false;  // "ERP_FIIN_OBRIGAR_INSPECAO"
};

// The issuer's code zero-filled to 6, and the keys the header stores for it.
std::string issuer_code(const InboundDocument& doc);
std::string issuer_supplier_key(const InboundDocument& doc, const std::string& company);

// Inserts the header of a new document under `doc.key` (already numbered) or rewrites the
// saved one's; the identifying columns of a saved document keep what the first save wrote.
// Returns false when the saved document's row is gone.
bool write_header(db::Connection& conn, const InboundDocument& doc, bool is_new,
                  const HeaderWrite& how);

// Replaces the services row of the document.
void write_service(db::Connection& conn, const std::string& key, const InboundService& service);

// Inserts the item under `item_key` (is_new: the product's description, alias, unit, bar code
// and manufacturer copied, the whole quantity pending) or rewrites the saved one in place, and
// gives the product the row's NCM (and its net weight when above zero); with `source_session`
// (the session's id) the item's supplier XML values are stored too, zeros and empty texts
// without a record. One statement. Returns false when a saved item's row is gone.
bool write_item(db::Connection& conn, const std::string& document_key, const std::string& item_key,
                const InboundItemValues& item, bool is_new, const std::string* source_session);

// Replaces the document's freight references.
void write_cte_references(db::Connection& conn, const std::string& key,
                          const std::vector<InboundCteReference>& refs);

// The keys of the payable titles of the document, in their order.
std::vector<std::string> title_keys(db::Connection& conn, const std::string& key);

// The distinct numbers of the purchase orders the document's items receive.
std::vector<std::string> received_order_numbers(db::Connection& conn, const std::string& key);

// The key of the document of the issuer with that series and number, if one exists.
std::optional<std::string> find_document(db::Connection& conn, const std::string& dist_fkey,
                                         const std::string& cust_fkey, const std::string& serie,
                                         const std::string& numero);

// The key of a document stored with that NF-e access key, if any.
std::optional<std::string> find_by_access_key(db::Connection& conn, const std::string& access_key);

// Another stored document that is the same supplier invoice as `doc`: the same issuer, series
// and number (compared with leading zeros and blanks dropped, so "0000000123" is "123" and
// " 1 " is "1"), or the same access key. Looked for under locks on that identity and on the
// access key, held to the end of the transaction, so two workstations saving the same invoice
// take turns and the second finds the first's. `doc.key` itself (a re-save) never counts.
struct DuplicateInbound {
  std::string key, numero;
  bool by_access_key = false;
};
std::optional<DuplicateInbound> locked_duplicate(db::Connection& conn, const InboundDocument& doc,
                                                 const std::string& company);

// The key of another document filed under that filing number, if any.
std::optional<std::string> find_by_filing_number(db::Connection& conn, const std::string& filing,
                                                 const std::string& except_key);

// One item with a quantity still to receive into stock.
struct PendingReceipt {
  std::string item_key;
  std::string product;
  std::string moviment_type;
  double quantity = 0;
  vb::Currency unit_cost;
};
std::vector<PendingReceipt> pending_receipts(db::Connection& conn, const std::string& key);

// The item's whole quantity received, posted as the kardex row `kardex_key`.
void mark_received(db::Connection& conn, const std::string& item_key,
                   const std::string& kardex_key);

// The warehouse the goods enter: the chosen one, or the quarantine warehouse (the first by
// key) when the chosen one requires quarantine and the items do not skip it.
std::string receiving_warehouse(db::Connection& conn, const std::string& chosen,
                                bool quarantine_off);

// The five cost and quarantine flags of the movement types, each true when any of the types
// sets it: forced average cost, forced zero cost, show update, automatic update, quarantine
// off.
std::array<bool, 5> movement_type_cost_flags(db::Connection& conn,
                                             const std::vector<std::string>& types);

// What the save command checks in the database, in one round trip: whether a movement type
// of the items allows installments, the positions (from 0) of the items whose product is not
// active (or not registered), and the number of another document filed under the same
// filing number (empty when none or no filing number).
struct SaveCheckFacts {
  bool installments_allowed = false;
  std::vector<int> inactive_items;
  std::string filing_number_used_by;
};
SaveCheckFacts save_check_facts(db::Connection& conn, const InboundDocument& doc);

// After a save: whether a purchase order the document receives requires inspection, and
// whether an item's movement type requires lots and moves stock.
bool orders_require_inspection(db::Connection& conn, const std::string& key);
bool items_require_lots(db::Connection& conn, const std::string& key);
// Marks the document as awaiting inspection unless an inspection is recorded.
void mark_for_inspection(db::Connection& conn, const std::string& key);

// The items of a stock-entry packing list that posted a kardex row, in their order: the item
// row's id and the kardex row's key.
struct PackingListItem {
  std::int64_t id = 0;
  std::string kardex_key;
};
std::vector<PackingListItem> packing_list_items(db::Connection& conn, std::int64_t list_id);
void delete_packing_list_item(db::Connection& conn, std::int64_t item_id);
void delete_packing_list(db::Connection& conn, std::int64_t list_id);

// The technical sheet of the product (empty when it has none or is not registered).
std::string product_sheet(db::Connection& conn, const std::string& product);

// A component's register values as an explosion builds its item from them: codes, NCM, tax
// situations, default rates (percent), the default ICMS base (percent of the value), weight,
// sale and purchase prices.
struct ComponentProduct {
  std::string bar_code, description, cst_a, cst_b, ncm, cst_ipi, cst_pis, cst_cofins;
  double icms = 0, icms_base = 0, ipi = 0, weight = 0, sell_price = 0, buy_price = 0;
};
// The register rows of the products, by key as given; a key not registered is left out.
std::map<std::string, ComponentProduct> component_products(db::Connection& conn,
                                                           const std::vector<std::string>& keys);

// The supplier's authorised XML of the document: stored with its access key, protocol and file
// name; read back; and the values of each item by its number in the XML (the item's product
// code, unit, quantity and unit price) for the inverted copy.
void store_nfe_xml(db::Connection& conn, const std::string& key, const std::string& access_key,
                   const std::string& protocol, const std::string& file_name,
                   const std::string& xml);
struct StoredXml {
  std::string file_name, xml;
};
std::optional<StoredXml> stored_nfe_xml(db::Connection& conn, const std::string& key);
struct XmlItemValues {
  int nItem = 0;
  std::string codigo, unidade;
  double qtde = 0, unitario = 0;
};
std::vector<XmlItemValues> xml_item_values(db::Connection& conn, const std::string& key);
// Marks the document as the one the NF-e module writes integration files for: every other
// document's marker is cleared.
void select_for_integration(db::Connection& conn, const std::string& key);

}  // namespace purchasing::inbound::store
