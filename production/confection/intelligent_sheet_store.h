// The statements of the attribute-driven technical sheet: the attribute definitions by group,
// the values stored for a product and those a definition allows, the value restrictions and
// their switches, the components whose recorded attributes match a group's choice with their
// cost through phantom sheets, the lines of a sheet, and what the generation composes from.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace production::confection::intelligent {

struct AttributeRow {
  std::string group, group_name;
  std::string definition, name_pt, name_en, name_es;
  int code_size = 1;
};
// One row per definition of each group: groups by their order, definitions by their order in
// the group.
std::vector<AttributeRow> attribute_rows(db::Connection& conn);
// The group keys in their order, empty groups included.
std::vector<std::string> group_keys(db::Connection& conn);

struct ValueInfo {
  std::string key, definition, code, name;
  std::string desc_pt, desc_en, desc_es, desc_short;
};
// The values stored for a product by the sheet's save.
std::vector<ValueInfo> stored_values(db::Connection& conn, const std::string& product);
// The values in use of a definition, by code.
std::vector<ValueInfo> values_of(db::Connection& conn, const std::string& definition);
std::optional<ValueInfo> value(db::Connection& conn, const std::string& key);

// One chosen value as the restrictions name it.
struct Triple {
  std::string group, definition, value;
  bool operator==(const Triple&) const = default;
};
// The attributes (group and definition) that the value restricts.
std::vector<std::pair<std::string, std::string>> restricted_attributes(db::Connection& conn,
                                                                       const Triple& value);
bool permitted(db::Connection& conn, const Triple& value, const Triple& companion);
// The values whose choice switches the value's restrictions off.
std::vector<Triple> switches(db::Connection& conn, const Triple& value);

// A product as the component grid shows it.
struct ComponentInfo {
  std::string key, code, description;
  vb::Currency buy_price, sell_price;
  bool alert = false;  // an alert memo, or inactive
  bool service = false;
  bool inactive = false;
  vb::DateTime last_cost;  // 1900-01-01 without a cost log
};
// The products that carry every (definition, value) pair, by code.
std::vector<ComponentInfo> matching_products(
    db::Connection& conn, const std::vector<std::pair<std::string, std::string>>& chosen);
std::optional<ComponentInfo> component(db::Connection& conn, const std::string& key);
// The product whose technical sheet is `sheet`, trimmed; empty when none is.
std::string sheet_product(db::Connection& conn, const std::string& sheet);
// The cost of a quantity of the product: through its sheet's items when the sheet is a phantom,
// else its replacement cost. A phantom sheet that contains itself costs nothing past that point.
vb::Currency component_cost(db::Connection& conn, const std::string& product, double qty);

// A line of a sheet.
struct SheetLine {
  ComponentInfo product;
  double qty = 0;
  vb::Currency unit_cost, sell_price;
  std::string memo;
};
std::vector<SheetLine> sheet_lines(db::Connection& conn, const std::string& sheet);

// Definitions in one of the composition orders, with whether their name heads their line.
enum class Order { Description, Short, Code };
struct OrderedDefinition {
  std::string key;
  bool show_name = false;
};
std::vector<OrderedDefinition> ordered_definitions(db::Connection& conn, Order order);

// The fiscal defaults of a value.
struct FiscalDefaults {
  std::string family, fiscal_class, trib_situ, trib_situ_a, pis, cofins, ipi, service_list;
  double aliquota_pis = 0, aliquota_cofins = 0, icms = 0, base_icms = 0, ipi_rate = 0, iss = 0;
};
std::optional<FiscalDefaults> fiscal_defaults(db::Connection& conn, const std::string& value);

// What the save writes: the sheet's lines, the finished product and the values chosen.
struct SavedLine {
  std::string product;
  vb::Currency qty, unit_cost, sell_price;
  std::string memo;
};
struct FinishedProduct {
  std::string family;  // the family code, without the company code
  std::string description, technical_pt, technical_en, technical_es, unit, fiscal_class;
  std::string origin, situation, pis, cofins;
  std::string ipi;           // empty: not subject to IPI
  std::string service_list;  // empty: none
  std::string type;          // tipr_code, empty: not classified
  vb::Currency cost_total, sale_total;
  vb::Currency icms, icms_base, ipi_rate, iss, pis_rate, cofins_rate;
  int lead_time = 0;       // days
  std::string associated;  // prod_bar__code of the product associated on repair returns
};
struct SheetSave {
  std::string sheet;       // empty: a new sheet and a new product
  std::string order_item;  // the sales-order item whose copy of the sheet follows it
  std::string shown_code;  // the product code shown: "PREFIX-?????" or the stored code
  std::vector<SavedLine> lines;
  FinishedProduct product;
  std::vector<std::pair<std::string, std::string>> chosen;  // (definition, value)
};
// The stock position of the components.
struct StockProduct {
  std::string key, code, description, sheet, unit;
};
std::optional<StockProduct> stock_product(db::Connection& conn, const std::string& key);
// The open purchase-order items of a product: Pedido, Fornecedor, Encomendado, Pendente,
// Entrega, by delivery date.
db::Recordset open_purchase_items(db::Connection& conn, const std::string& key);
// The production orders of a product still to be finished: OP, Pedido Venda, Cliente,
// Previsão, Solicitado, Produzido, Pendente, by number.
db::Recordset open_production_orders(db::Connection& conn, const std::string& key);
// The stock tree: every component of the list and, below each one with a sheet, the lines of
// that sheet, level by level (a product already above on its path is listed, not expanded),
// each with its balances. Two statements a level (its products with their balances, and the
// lines of their sheets) and one for what is in production.
struct StockNode {
  std::vector<int> path;  // the positions from the top, 1 for the first
  StockProduct product;
  double qty = 0;  // per unit of the node above, or of the finished product at the top
  double physical = 0, locked = 0, available = 0, in_production = 0, ordered = 0;
  double quarantine = 0, wip = 0;
  std::optional<vb::DateTime> first_delivery;
};
std::vector<StockNode> stock_tree(db::Connection& conn,
                                  const std::vector<std::pair<std::string, double>>& top);
// The products of the keys with their balances, one statement: the stock of the main
// warehouse, of the quarantine and work-in-progress warehouses and the purchases still to be
// received, in the order of the keys.
struct Balances {
  std::optional<StockProduct> product;  // none for a key of no product
  double physical = 0, locked = 0, available = 0, ordered = 0, quarantine = 0, wip = 0;
  std::optional<vb::DateTime> first_delivery;
};
std::vector<Balances> balances(db::Connection& conn, const std::vector<std::string>& keys);
// The statement balances runs, $1 the keys packed.
extern const char* const kBalancesStatement;

// The copy of a sheet kept for a sales-order item, with its registration.
struct OrderItemSheet {
  std::string sheet;
  std::optional<vb::DateTime> registered;
};
std::optional<OrderItemSheet> order_item_sheet(db::Connection& conn, const std::string& item);

// The alert memo of a product, trimmed.
std::string alert_memo(db::Connection& conn, const std::string& key);

// The state (prod_type, trimmed) of a product; empty when there is no such product.
std::string product_state(db::Connection& conn, const std::string& key);
// The description of an item of the service list, trimmed; empty when none has the code.
std::string service_list_description(db::Connection& conn, const std::string& code);

// The finished product whose technical sheet is `sheet`, with its key and code; none when no
// product has it. Its family comes without the company code.
struct LoadedProduct {
  std::string key, code;
  FinishedProduct fields;
};
std::optional<LoadedProduct> finished_product(db::Connection& conn, const std::string& sheet);

enum class SheetOutcome { Saved, NoPrefix, NoFreeCode, Missing };
struct SheetSaved {
  SheetOutcome outcome = SheetOutcome::Saved;
  std::string sheet, product, code;
};
// The prefix of a product code: the text before its first "-", upper-cased; empty when the
// code has no "-" or nothing before it.
std::string code_prefix(const std::string& code);
// The next code of the prefix: the prefix, "-" and the highest sequence after it plus one, at
// least five digits.
std::string next_product_code(db::Connection& conn, const std::string& prefix);
// One transaction: the sheet and its lines, the product (new: key and code numbered under
// lock; altered: locked, its code kept unless the prefix changed), the associated product, the
// cost and price logs, the values chosen and the order item's copy of the sheet. Nothing is
// kept unless Saved: NoPrefix when a code is needed and the shown code has no prefix,
// NoFreeCode when five codes in a row are taken, Missing when no product has the sheet.
SheetSaved save_sheet(db::Connection& conn, const SheetSave& s);

}  // namespace production::confection::intelligent
