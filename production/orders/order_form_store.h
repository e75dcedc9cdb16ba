// The production order form's store: the choices it offers (production movement types,
// warehouses, order types and statuses, inspection types), the header of one order, its
// component lines with their stock figures, its programmings and the quality report that opened
// it, and the writes the form makes itself: the update of a loaded order (one transaction that
// locks the order, relabels its programmings and re-reserves its components), the in-place edits
// of a component line and the cancelling of a shipping-list programming. New orders, explosions
// and postings go through Cls_OP.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/vb/datetime.h"

namespace db {
class Connection;
}

namespace production::order_form {

struct Choice {
  std::string key, text;
};
struct MovementTypeChoice {
  std::string key, text, kind;  // kind "E" entry, "S" exit
};
struct WarehouseChoice {
  std::string key, text;
  bool wip = false, third_parties = false, wip_picking = false, quarantine = false;
};

// Movement types flagged for production, in the order the table gives them (by key).
std::vector<MovementTypeChoice> production_movement_types(db::Connection& conn);
// Warehouses that belong to no production order, by description.
std::vector<WarehouseChoice> free_warehouses(db::Connection& conn);
std::vector<Choice> order_types(db::Connection& conn);     // by description
std::vector<Choice> order_statuses(db::Connection& conn);  // by description
// The values of the settings "OP_TIPO_INSPECAO_…" of every branch, by value.
std::vector<std::string> inspection_types(db::Connection& conn);

struct OrderHeader {
  vb::DateTime created;  // zero date when unknown
  std::string creator_name;
  vb::DateTime issued, forecast;
  std::string number, classification;
  std::string product_key, product_code, product_desc;
  double quantity = 0;
  std::string desc_tecn, memo, inspection_memo, reference, inspection_type, standard, drawing;
  bool inspection = false, rqt = false, drawing_approved = false, ignore_quarantine = false;
  double lead_time = 0;
  std::string project_id, project_name;
  std::string cost_basis;  // "M", "R" or as stored
  std::string entry_type, exit_type;
  std::string mp_key, mp_desc, pa_key, pa_desc, wip_key, wip_desc;
  std::string order_type, status;
};
// The order with its three warehouses; none when it does not exist or names a warehouse that
// does not.
std::optional<OrderHeader> load_header(db::Connection& conn, const std::string& order);

struct ProductRef {
  std::string key, code, desc;
  std::string situation;   // prod_type: "2" active, "4" inactive
  bool has_sheet = false;  // a technical sheet or a confection link
  std::string grade_id;    // prod_progr_id: set on the father of a grade
};
std::optional<ProductRef> product_by_code(db::Connection& conn, const std::string& code);
std::optional<ProductRef> product_by_key(db::Connection& conn, const std::string& key);

bool order_number_exists(db::Connection& conn, const std::string& number);
// What the order's programmings hold, of every kind and state.
double programmed_total(db::Connection& conn, const std::string& order);
long programming_count(db::Connection& conn, const std::string& order);
long loading_list_count(db::Connection& conn, const std::string& order);

// One row of the component grid. Structure lines come first, by description, then the lines
// added in a programming (added = true), by description.
struct ComponentRow {
  std::string line, product, code, desc, unit, situation, product_type;
  bool added = false;
  double per_unit = 0, required = 0, used = 0, separated = 0;
  double available = 0, reserved = 0, quarantine = 0, programmed = 0;
  double unit_cost = 0, planned_cost = 0;
};
// The order's component lines with their stock figures, read in one statement: free and
// reserved stock in the order's raw-material warehouse (every warehouse for added lines, or
// when the order has none), quarantine stock, and what programmed production still requires.
std::vector<ComponentRow> component_rows(db::Connection& conn, const std::string& order);

struct ProgrammingRow {
  std::string key;
  vb::DateTime registered, forecast, finished;  // zero dates when null
  int kind = 0;
  std::string sequence, user_name;
  double quantity = 0, produced = 0, percent = 0, in_rqd = 0, deviation = 0;
  bool cancelled = false, invoiced = false, has_appointment = false;
};
// The order's programmings, oldest first, with the quantity held in quality reports on the
// order's product and whether each has an appointment.
std::vector<ProgrammingRow> programmings(db::Connection& conn, const std::string& order);

// The order's component lines ranked by planned cost: code, description, quantity, cost, line
// amount, its share of the order's total, the complement of that share and the stored class.
db::Recordset abc_rows(db::Connection& conn, const std::string& order);
// The technical notes of the order's components: code, component, title, file, user, date, two
// empty button columns, the note's key and the component's key.
db::Recordset attachment_rows(db::Connection& conn, const std::string& order);
// The stored file of a technical note; none when the note has no file.
std::optional<std::string> attachment_file(db::Connection& conn, const std::string& note);

// One document that depends on the order: a sales order (with its item) or another order.
struct DependentRow {
  bool sales_order = false;
  std::string document, customer, creator, key, link;
  vb::DateTime issued, delivery, factory;  // zero dates when unknown
  bool factory_na = false;                 // "N/A" in the factory delivery
  double criticality = 0;                  // of the sales-order item
};
// The order's dependents in the order of their links; none when the order does not exist.
std::optional<std::vector<DependentRow>> dependents(db::Connection& conn, const std::string& order);

// The warehouses an order type suggests (raw material, work in process, finished goods); none
// when the type does not exist.
struct TypeSuggestions {
  std::string mp, wip, pa;
};
std::optional<TypeSuggestions> type_suggestions(db::Connection& conn, const std::string& type);
// The warehouse of third parties of a supplier; "" when none is open.
std::string supplier_warehouse(db::Connection& conn, const std::string& supplier);
// Opens the supplier's warehouse of third parties with a zero balance of every stocked product,
// in one transaction; another workstation opening it meanwhile wins and this one writes
// nothing. The warehouse's key either way.
std::string open_supplier_warehouse(db::Connection& conn, const std::string& supplier);
// Removes one link of the order in one locked statement; false when it was gone.
bool remove_link(db::Connection& conn, const std::string& order, const std::string& link);
// What a link points at: the other production order and the sales order.
struct LinkTarget {
  std::string production_order, sales_order;
};
LinkTarget link_target(db::Connection& conn, const std::string& link);
std::string project_name(db::Connection& conn, const std::string& project);

// The items of the order's product in a sales order: by our order number, or by a part of the
// customer's order reference. Columns: item, order number, product, quantity, item key.
enum class ItemSearch { ByNumber, ByReference };
db::Recordset sales_order_items(db::Connection& conn, const std::string& product,
                                const std::string& text, ItemSearch by);
struct FoundOrder {
  std::string key, code, desc;
  double quantity = 0;
  vb::DateTime issued;
};
std::optional<FoundOrder> order_by_number(db::Connection& conn, const std::string& number);
// One link of an order: a sales-order item (its sales order found from the item) or another
// production order, with the quantity it covers.
struct NewLink {
  std::string item, other_order;
  double quantity = 0;
};
// Writes the links in one transaction, the order's row locked first; nothing is written when
// the order is gone or the link would tie the order to itself.
bool add_links(db::Connection& conn, const std::string& order, const std::vector<NewLink>& links);
// The customer's alias of the sales order of that number.
std::string sales_order_customer(db::Connection& conn, const std::string& number);

// Whether a component line was consumed by a shipping-list programming.
bool line_in_shipping_list(db::Connection& conn, const std::string& line);
// A component added by hand: its product, quantity per unit and the order's figures.
struct ManualComponent {
  std::string order, product;
  double per_unit = 0, order_qty = 0;
  std::string wip, mp, pa;
  long valuation = 0;
  std::string classification, project;
  bool ignore_quarantine = false;
};
enum class ManualOutcome { Added, AlreadyListed, Refused };
// Adds the component in one transaction (the order locked): exploded into its own components
// when its technical sheet is marked to use them, else one line; then the order's
// reservations. Refused (nothing kept) when the explosion fails; a product listed meanwhile is
// not added twice.
ManualOutcome add_manual_component(db::Connection& conn, const ManualComponent& c);
// Removes a component line with its reservation, consumption rows and separation log in one
// transaction; false when it was gone.
bool remove_component(db::Connection& conn, const std::string& order, const std::string& line,
                      const std::string& product);
// The separated quantity of the line's newest separation record; none without one.
std::optional<double> last_separated(db::Connection& conn, const std::string& line);

// The quality reports raised on a programming: number, date, quantity, non-conformity,
// disposition and who opened it, one row per disposition step, and the report's key.
db::Recordset programming_rqds(db::Connection& conn, const std::string& programming);

// The summary of an order, or of one of its programmings.
struct OrderSummary {
  std::string number, product, desc_tecn, memo, linked_sale, sequence;
  vb::DateTime issued;
  double quantity = 0;
  bool programming_asked = false, programming_found = false;
};
std::optional<OrderSummary> order_summary(db::Connection& conn, const std::string& order,
                                          const std::string& programming);

// A sales order's number and customer; none when it does not exist.
struct SaleHeading {
  std::string number, customer;
};
std::optional<SaleHeading> sale_heading(db::Connection& conn, const std::string& sale);
// The items of a sales order: code, product, quantity and the item's key.
db::Recordset sale_items(db::Connection& conn, const std::string& sale);
// The production orders of a sales-order item, each followed by the orders below it in the
// tree of classifications: number, classification, quantity, whether the entry and exit
// movement types move stock, and the order's key.
db::Recordset item_orders(db::Connection& conn, const std::string& item);
// The shop-floor appointments of an order's programmings.
db::Recordset order_appointments(db::Connection& conn, const std::string& order);

struct RqdOrigin {
  std::string key, number, defect;
};
std::optional<RqdOrigin> rqd_origin(db::Connection& conn, const std::string& order);

// The fields of a loaded order that its form writes back.
struct OrderUpdate {
  vb::DateTime issued, forecast;
  double quantity = 0;  // two decimals
  std::string memo, order_type, status, inspection_memo, inspection_type, standard, drawing,
      reference, project_id, desc_tecn;
  bool inspection = false, rqt = false, drawing_approved = false;
  double lead_time = 0;
};
enum class UpdateOutcome { Saved, Missing, BelowProgrammed };
// Writes the order in one transaction: locks its row, refuses a quantity below what is
// programmed (re-read under the lock), rewrites the component requirements and the labels of
// the programmings when the quantity differs from `loaded_quantity`, updates the header,
// re-reserves the components when the exit movement type moves stock and classifies them.
UpdateOutcome update_order(db::Connection& conn, const std::string& order, const OrderUpdate& u,
                           double loaded_quantity);
// The label of a programming: "from-to/total".
std::string sequence_label(double from, double to, double total);

// In-place edits of one component line, each one locked transaction.
void set_line_type(db::Connection& conn, const std::string& line, const std::string& text);
void set_line_cost(db::Connection& conn, const std::string& line, bool planned, double cost);
// Replaces the line with one of the new quantities through Cls_OP; false when the core refused.
bool replace_line_quantity(db::Connection& conn, const std::string& order, const std::string& line,
                           const std::string& product, double per_unit, double required,
                           const std::string& wip, long valuation, const std::string& mp);

struct ShippingState {
  bool invoiced = false, cancelled = false;
};
// The end date of a programming; the zero date when it has none.
vb::DateTime programming_finished(db::Connection& conn, const std::string& programming);
ShippingState shipping_state(db::Connection& conn, const std::string& programming);
// Cancels a pending shipping-list programming: deviations of its consumption records, the
// cancelled flag and the end date, and the audit of its order's reservations, in one
// transaction. False when it was no longer pending under the lock.
bool cancel_shipping_list(db::Connection& conn, const std::string& programming);

}  // namespace production::order_form
