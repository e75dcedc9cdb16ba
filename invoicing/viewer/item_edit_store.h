// The writes of the outgoing document viewer's item, order and stock commands: the panel values
// a recalculation starts from, the header totals summed again from the saved items, the
// in-grid item edits, the unlinking from the sales orders and the forced stock posting's
// reads and kardex links. Every key and value reaches the statements as a parameter; the
// callers bracket the statements in their transactions.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace invoicing::viewer::item_store {

using Money = vb::Currency;

// The amount cut (not rounded) to two decimals, as the screens' numbers are read.
Money cut2(Money value);
// The number a typed text stands for ("12,349" and "12.349" are 12.349); nullopt when it is
// no number.
std::optional<Money> number_of(const std::string& text);

// --- recalculation ---
struct PanelValues {
  Money freight, discount, expenses, insurance;
  bool final_consumer = false;
};
// Writes the values typed on the tax panel and the final-consumer flag into the header and
// extension rows (no row is created).
void write_panel_values(const std::string& fiou_pkey, const PanelValues& v);
std::string nfe_protocol(const std::string& fiou_pkey);

// --- header totals refresh ---
struct ItemSums {
  Money base_icms, icms, base_st, st, ipi, base_pis, pis, base_cofins, cofins, services, products;
  Money icms_uf_dest, icms_uf_remet, fcp_uf_dest, ipi_devol, fcp_st;
};
// The sums over the items whose product row exists, each item's value rounded to two decimals
// first; services and goods by the product's prod_service 1 and 0.
ItemSums item_sums(const std::string& fiou_pkey);
// The thirteen tax and value columns of the header.
void write_header_sums(const std::string& fiou_pkey, const ItemSums& s);
// The DIFAL and FCP totals of the extension row.
void write_extension_sums(const std::string& fiou_pkey, const ItemSums& s);
// fiou_valu from the header's own columns, plus `extra` (returned IPI and FCP-ST) when given.
void write_total_from_columns(const std::string& fiou_pkey, Money extra);
void write_total(const std::string& fiou_pkey, Money total);
// Whether an item's CFOP begins with "3." (an import).
bool has_import_items(const std::string& fiou_pkey);

// --- in-grid edits ---
// The item columns the grid writes.
enum class ItemField {
  Code,
  Description,
  Quantity,
  UnitPrice,
  Cfop,
  CustomerOrder,
  OrderItemNumber,
  TaxSituationA,
  TaxSituationB,
  CstIpi,
  CstPis,
  CstCofins,
  CustomsValue,
  CommissionBase,
  Commission1,
  Commission2,
  TechnicalDescription,
  PrintTechnical,
  Memo,
};
// Writes one text column of the item; an empty optional writes NULL.
void write_item_text(const std::string& fiot_pkey, ItemField field,
                     const std::optional<std::string>& value);
void write_item_number(const std::string& fiot_pkey, ItemField field, Money value);
// The registers the grid's codes are checked against.
enum class Register { Cfop, SituationA, SituationB, CstIpi, CstPis, CstCofins };
bool code_exists(Register reg, const std::string& code);
void write_product_ncm(const std::string& prod_pkey, const std::string& ncm);

// --- unlinking from the sales orders ---
struct OrderLink {
  std::string seli_pkey, product, warehouse;
  Money length, width, quantity;
};
// The document's links whose order item still exists, in key order.
std::vector<OrderLink> order_links(const std::string& fiou_pkey);
// Whether the document's movement type moves stock; nullopt when it has no movement type row.
std::optional<bool> movement_moves_stock(const std::string& fiou_pkey);
void give_back_invoiced(const std::string& seli_pkey, Money quantity);
double open_quantity(const std::string& seli_pkey);
void delete_order_links(const std::string& fiou_pkey);

// --- forced stock posting ---
struct PendingItem {
  std::string fiot_pkey, product, moty, code, description;
  Money quantity, unit_price;
};
struct PendingPosting {
  std::string document_moty, number;
  vb::DateTime date;
  std::vector<PendingItem> items;  // moty: the item's, else the document's
};
// The items without a kardex link (NULL or 0), in key order.
PendingPosting pending_items(const std::string& fiou_pkey);
void link_kardex(const std::string& fiot_pkey, const std::string& kard_pkey);
struct MovementType {
  bool found = false;
  std::string kind;  // moty_tipo, upper case
  bool moves_stock = false;
};
MovementType movement_type(const std::string& moty_pkey);
// Whether the product is one whose stock is kept: no service, not of the direct-sale family.
bool product_keeps_stock(const std::string& prod_pkey);

// --- foreign trade ---
// Writes the rate into every item and prices each again from its foreign-currency price.
void apply_export_rate(const std::string& fiou_pkey, Money rate);
// The document's import expenses (extension row), cut to three decimals.
void write_import_expenses(const std::string& fiou_pkey, Money expenses);

// The billing group the document belongs to; "" for none.
std::string billing_group(const std::string& fiou_pkey);

// --- items imported from another document ---
struct ImportContext {
  std::string moty, site, moty_kind;
  bool moves_stock = false;
};
ImportContext import_context(const std::string& fiou_pkey);
bool customer_final_consumer(const std::string& cust_pkey);
// The active movement types of a kind that issue a document: (text "code - description", key).
std::vector<std::pair<std::string, std::string>> import_movement_types(const std::string& kind);
// One item as the import writes it; the product's own columns are read from its register.
struct ImportedItem {
  std::string fiot_pkey, product, moty, cfop, cst_a, cst_b, csosn, cst_ipi, cst_pis, cst_cofins;
  Money qty, unit_price, icms_rate, icms_redu, ipi_rate, iss_rate, pis_rate, cofins_rate;
  Money icms_base, icms, ipi, pis_base, pis, cofins_base, cofins, iva, st_base, st;
};
void insert_imported_item(const std::string& fiou_pkey, const ImportedItem& item);

// --- unit masks ---
std::string product_unit(const std::string& prod_pkey);
std::string document_status(const std::string& fiou_pkey);
struct ProductUnits {
  std::string unit;      // prod_unit, trimmed
  std::string ncm_unit;  // the foreign-trade unit of the product's NCM; "" without one
  Money net_weight;
};
ProductUnits product_units(const std::string& prod_pkey);

// --- lot repairs ---
struct LotRow {
  std::string klot_pkey;
  std::string lot;  // trimmed lot number
};
// For each product that stands on more than one item of the document, its items' lot rows,
// items and rows in key order.
std::vector<std::vector<std::vector<LotRow>>> repeated_product_lots(const std::string& fiou_pkey);
// The documents on which one lot number stands on more than one exit lot row of an item.
std::vector<std::string> documents_with_repeated_lots();

// --- loading lists ---
std::string document_movement_type(const std::string& fiou_pkey);
// One stock posting of a loading list: the list's row (item id or consumption record key) and
// its kardex row.
struct PackingListPosting {
  std::string row;
  std::string kard_pkey;
};
std::vector<PackingListPosting> entry_list_postings(const std::string& rment_id);
void delete_entry_list_item(const std::string& rmeit_id);
void delete_entry_list(const std::string& rment_id);
// The consumption records of a schedule shipped on the document.
std::vector<PackingListPosting> production_list_postings(const std::string& prom_pkey,
                                                         const std::string& fiou_pkey);
void clear_consumption(const std::string& prhy_pkey);
// Unbinds the schedule from its document and end date; returns its production order.
std::string unship_schedule(const std::string& prom_pkey);
std::string schedule_order(const std::string& prom_pkey);
// The lot rows of a kardex row.
std::vector<std::string> lot_rows_of_kardex(const std::string& kard_pkey);

// --- receivables ---
// Whether the receivable has been settled in part or whole (a movement besides its issue).
bool receivable_settled(const std::string& tore_pkey);
// Deletes the receivable with its day movements, bank-file rows, retroactive-report rows,
// cheque links, renegotiations on either side, commissions and movements.
void delete_receivable(const std::string& tore_pkey);

}  // namespace invoicing::viewer::item_store
