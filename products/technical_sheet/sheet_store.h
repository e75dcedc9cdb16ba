// The technical-sheet store: the one place that holds the statements on the sheet headers
// (`Product_Mount`) and their items (`Product_Mount_Iten`). A product is assembled when its
// `prod_prmo_fkey` names a header; an item's sub-structure is its off-line copy
// (`prmi_offline_prmo_fkey`) when it has one, else its component's own sheet. The zero key marks
// an off-line item whose component had nothing to copy.
//
// Every change that writes several rows runs in one transaction that locks what it decides on
// (the product whose sheet it may create, the sheet it adds to) and takes the structure lock, so
// two workstations never build a cycle or a second sheet for one product between them. The
// structure walks carry a visited set: a cycle already stored ends the walk instead of looping.
// Production orders, kit explosions and the confection forms read sheets through here.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace products::technical_sheet {

inline constexpr const char* kZeroKey = "00000000-0000-0000-0000-000000000000";
inline constexpr const char* kMainWarehouse = "11111111-1111-1111-1111-111111111111";

// A GUID text without its braces; keys are compared case-blind without them.
std::string bare_key(std::string_view key);
bool same_key(std::string_view a, std::string_view b);
bool is_zero_key(std::string_view key);

struct ProductHead {
  std::string key;
  std::string code;  // trimmed
  std::string description;
  std::string alias;
  std::string unit;
  std::string type;   // "2" active, "4" inactive
  std::string sheet;  // prod_prmo_fkey as stored, "" when none
  double buy_price = 0;
  bool fci_exempt = false;
  bool inactive() const { return type == "4"; }
};
std::optional<ProductHead> product(db::Connection& conn, const std::string& key);

// A typed code as the product field resolves it: the key by the code alone, the description
// only for a product with a family that is not the direct-sale family.
struct ResolvedCode {
  std::string key;
  std::string description;
};
ResolvedCode resolve_code(db::Connection& conn, const std::string& code);

struct SheetHeader {
  std::string key;
  bool phantom = false;
  bool locked = false;
  std::string post_status;  // default production-order status, "" when none
  bool packaging = false;
  bool explode_auto = false;
  bool parent_price = false;
  double multiple = 0;
  bool ignore_reprocess = false;
};
std::optional<SheetHeader> header(db::Connection& conn, const std::string& sheet);
// The lock flag; a missing sheet or a NULL flag is unlocked.
bool locked(db::Connection& conn, const std::string& sheet);
void set_locked(db::Connection& conn, const std::string& sheet, bool locked);

// One item of a sheet with its component's register data.
struct Item {
  std::string key;
  std::string sheet;
  std::string component;
  std::string code;  // trimmed
  std::string description;
  std::string alias;
  std::string unit;
  std::string type;
  double qty = 0;
  double unit_cost = 0;  // the cost recorded in the item
  double buy_price = 0;  // the component's replacement cost now
  double sell_price = 0;
  double dollar = 0;
  double euro = 0;
  std::string offline;  // prmi_offline_prmo_fkey, "" when on line
  bool raw_intermediate = false;
  std::string component_sheet;            // the component's own sheet, "" when none
  std::optional<bool> component_phantom;  // none when the component has no sheet
  // The sheet below the item: its off-line copy when it has one, else the component's sheet.
  std::string followed_sheet() const { return offline.empty() ? component_sheet : offline; }
};
// The items of a sheet in prmi_order (an empty key has none).
std::vector<Item> items(db::Connection& conn, const std::string& sheet);
int count_items(db::Connection& conn, const std::string& sheet);
// How many items use the product as component; with `online_only` only on-line items count.
int uses_as_component(db::Connection& conn, const std::string& product, bool online_only);

// The whole structure below a product, depth first in prmi_order (each item followed by its own
// items): the sheet shown below the root is the product's own, the sheet below an item its
// followed sheet. `parent` indexes the node's parent in the list (-1 for the root's items).
// A branch that would lead back into itself is not followed.
struct StructureNode {
  int parent = -1;
  int level = 1;
  Item item;
};
std::vector<StructureNode> structure(db::Connection& conn, const std::string& product);

// Whether `sought` occurs anywhere in the structure of `product`, following both the products'
// own sheets and the items' off-line copies.
bool contains(db::Connection& conn, const std::string& product, const std::string& sought);

// A new empty header (the server's GUID, now, the session's user, the phantom flag). Links it
// to nothing; the caller writes prod_prmo_fkey or prmi_offline_prmo_fkey.
std::string generate_header(db::Connection& conn, bool phantom);

// Copies the item into the target sheet with an off-line copy of everything below it; sheets
// are created only where there is something to copy. Needs the caller's transaction.
void copy_offline(db::Connection& conn, const std::string& item, const std::string& target);

// --- Adding a component ---------------------------------------------------------------------
enum class AddOutcome {
  Added,
  Inactive,   // the component is inactive (when refused)
  Self,       // the component is the node's own product
  Parent,     // the component is the product of the node's parent
  Cycle,      // the node's product occurs in the component's structure
  Duplicate,  // the component is in the target sheet already
  Missing,    // the component or the node's product no longer exists
  Locked,     // the target sheet was locked meanwhile
};
struct AddRequest {
  std::string node_product;    // the product of the selected node
  std::string node_sheet;      // the sheet in the node's tag: "" none, the zero key, or a sheet
  std::string parent_product;  // the product of the node's parent; "" for the root
  std::string parent_sheet;    // the sheet in the parent node's tag
  std::string component;
  double qty = 1;
  std::optional<double> unit_cost;  // none: the component's replacement cost
  bool offline = false;
  bool phantom = false;  // the phantom flag of the headers created
  bool refuse_inactive = true;
};
struct AddResult {
  AddOutcome outcome = AddOutcome::Added;
  std::string sheet;  // the sheet the item went into (a new one when the node had none)
  std::string item;
};
// The checks and the writing in one transaction: the node's product row is locked (so its
// sheet is created once) and the target sheet's header, and the structure lock is held, so the
// checks still hold when the item is written. Nothing is written unless Added.
AddResult add_component(db::Connection& conn, const AddRequest& request,
                        std::string_view source = "frmProduct_FichaTecnica.cmdAdicionar_Click()");

// --- Removing, ordering, editing -------------------------------------------------------------
// Removes every item of the component from the sheet; a sheet left empty is dropped (its
// product loses its sheet, an off-line item pointing at it gets the zero key). One transaction.
// False when nothing was removed (also when the sheet is locked).
bool remove_component(db::Connection& conn, const std::string& sheet, const std::string& component);
// The items keep their order of `item_keys` (positions from 1).
void write_order(db::Connection& conn, const std::vector<std::string>& item_keys);
enum class SortColumn { Description, Code };
void sort_sheet(db::Connection& conn, const std::string& sheet, SortColumn column, bool ascending);
enum class ItemValue { Qty, UnitCost, SellPrice, Dollar, Euro };
// False when the item no longer exists.
bool set_item_value(db::Connection& conn, const std::string& item, ItemValue what, double value);

// --- Copying a structure ---------------------------------------------------------------------
enum class CopyOutcome { Copied, NothingToCopy, Cycle, Missing };
struct CopyResult {
  CopyOutcome outcome = CopyOutcome::Copied;
  std::string sheet;  // the product's sheet after the copy ("" when it still has none)
};
// Appends on-line copies of the items of the source's sheet to the product's sheet (created
// when missing); refused when the product occurs in the source's structure. One transaction.
CopyResult copy_online(db::Connection& conn, const std::string& product, const std::string& source);
// Appends off-line copies of the source's items; NothingToCopy (nothing written) when the
// source has no items.
CopyResult copy_offline_from(db::Connection& conn, const std::string& product,
                             const std::string& source);

// --- The copy a sales-order item keeps ------------------------------------------------------
// Replaces the sheet copy kept for the sales-order item by a copy of the product's current own
// sheet (its items keep their off-line links, so the copy points to the same private sheets);
// nothing is kept for a product without a sheet. A confection keeps its base line and the
// orientation and spacing of its items. Runs in the caller's transaction.
void record_order_item_sheet(db::Connection& conn, const std::string& product,
                             const std::string& order_item);
// Drops the sheet copy kept for the sales-order item.
void delete_order_item_sheet(db::Connection& conn, const std::string& order_item);

// --- Options ---------------------------------------------------------------------------------
enum class SheetFlag { Packaging, ExplodeAuto, ParentPrice, IgnoreReprocess };
void set_flag(db::Connection& conn, const std::string& sheet, SheetFlag flag, bool on);
void set_multiple(db::Connection& conn, const std::string& sheet, double multiple);
void set_post_status(db::Connection& conn, const std::string& sheet, const std::string& status);
// False when no product has the code.
bool set_fci_exempt(db::Connection& conn, const std::string& code, bool exempt);
void set_phantom(db::Connection& conn, const std::string& sheet, bool phantom);

struct Status {
  std::string key;
  std::string description;
};
std::vector<Status> production_order_statuses(db::Connection& conn);

// The date of the product's latest inbound fiscal document, or none.
std::optional<std::string> last_entry_date(db::Connection& conn, const std::string& product);

}  // namespace products::technical_sheet
