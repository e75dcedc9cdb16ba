// The store of sales budgets: the only holder of the SQL of Sell_Order_Budget and its items,
// installments, participants and follow-up history. Writers run inside the caller's
// transaction; readers take what the budget object, the conversion and the dialogs show.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/datetime.h"

class Cls_Sell_Order_Budget;
class Cls_Sell_Order_Budget_Item;

namespace sales::budgets {

// --- saving ---
std::string new_key();
// The branch's budget numbering lock, held by the saving transaction.
void lock_numbering(const std::string& site);
bool number_used(const std::string& site, const std::string& number);
// The branch's next free number (ten digits), passing over numbers that other workstations
// hold reserved; taken under the branch's lock.
std::string next_number(const std::string& site);
// Drops the reservation of a number the workstation proposed, once the budget is saved.
// Writes the number of a budget inserted without one (the save takes it last).
void set_number(const std::string& key, const std::string& number);
void release_number(const std::string& number);

struct Position {
  std::string key;
  int days = 0;
};
// A new budget's position: the revised budget's when it is open, else the first active open
// position by description; its next-action days.
Position default_position(const std::string& revised_key);
// The position of a budget superseded by a revision (empty when none is flagged).
std::string revised_position();

// The eight delivery values of the customer (or of the prospect when `prospect` is set); none
// when there is no such row.
std::optional<std::vector<std::string>> delivery_address(const std::string& customer,
                                                         const std::string& prospect);

// Products of the lines that are inactive and subject to the rule (not direct-sale or tinting
// products), by product key.
std::vector<std::string> inactive_products(const std::vector<std::string>& product_keys);

void insert_header(const Cls_Sell_Order_Budget& b, const std::string& key,
                   const std::string& number, const std::string& owner, const Position& position,
                   const std::string& revised_key);
// Writes the stored header; returns the budget's save count after this save.
std::int64_t update_header(const Cls_Sell_Order_Budget& b, const std::string& key);
// Locks the stored budget's row for its save; false when it is gone or was saved since its
// save count was `stamp`.
bool lock_unchanged_budget(const std::string& key, std::int64_t stamp);
// The message of a stored budget's save refused because another save came in between.
inline constexpr const char* kBudgetChangedElsewhere =
    "O orçamento foi alterado e salvo em outra estação de trabalho depois de aberto aqui. Nada "
    "foi gravado; abra o orçamento novamente para ver as alterações.";
void link_revision(const std::string& old_key, const std::string& new_key);

// The keys of the budget's stored items.
std::vector<std::string> stored_item_keys(const std::string& budget_key);
void delete_items_except(const std::string& budget_key, const std::vector<std::string>& keep);
void insert_item(const std::string& budget_key, const std::string& customer,
                 const Cls_Sell_Order_Budget_Item& item, const std::string& item_key);
// Rewrites a stored item, its quantity and dimensions included; its converted quantity and
// its links stay.
void update_item(const std::string& budget_key, const Cls_Sell_Order_Budget_Item& item);
void set_approved(const std::string& budget_key, bool approved);
void write_installments(const Cls_Sell_Order_Budget& b, const std::string& key);
void write_participants(const Cls_Sell_Order_Budget& b, const std::string& key);
void move_history(const std::string& old_key, const std::string& new_key);
void set_position(const std::string& budget_key, const std::string& position);

struct HistoryRow {
  std::string budget, origin, destination, memo, email, phone;
  std::string competitor_id, loss_reason_id;  // "" for none
  std::optional<vb::DateTime> next_action;
  bool approval = false;
  std::optional<bool> non_contributor;
  std::string customer_state;
};
// Writes one follow-up row at the server's time under the signed-in user; returns its key.
std::string add_history(const HistoryRow& row);
// Removes a provisional composition with its rows unless a product was made from it.
void delete_composition(const std::string& prbc_key);

// --- stored budgets ---
struct BudgetState {
  bool found = false;
  std::string key, number, site, customer, prospect, movement, position, next_revision;
  bool approved = false, position_closed = false;
  vb::DateTime issued;
  long id = 0;
};
BudgetState budget_state(const std::string& key);
// The same, the budget's row locked until the transaction ends; none when another
// workstation holds it (no wait).
std::optional<BudgetState> lock_budget(const std::string& key);
void set_customer(const std::string& budget_key, const std::string& customer);
// The first active series open to the branch (empty when none).
std::string series_for_branch(const std::string& site);
void move_to_branch(const std::string& budget_key, const std::string& site,
                    const std::string& series, const std::string& number);
// Whether the user may choose the position (its group, manual use); false for a missing one.
bool position_selectable(const std::string& position, const std::string& user_key);
// The (classification, item number) of the budget's items, in classification then item order.
std::vector<std::pair<std::string, int>> fiscal_classes(const std::string& budget_key);

// One follow-up entry with its competitor's name and its loss reason's text ("" for none).
struct HistoryEntry {
  bool found = false;
  std::string budget, user, destination, memo, email, phone, competitor, loss_reason;
  std::string competitor_id, loss_reason_id;
  std::optional<vb::DateTime> registered, next_action;
};
HistoryEntry history_entry(const std::string& sbpo_pkey);
// Rewrites what an entry records of the contact, at the server's time under the signed-in
// user; its positions stay.
struct HistoryEdit {
  std::string memo, email, phone, competitor_id, loss_reason_id;  // ids: "" for none
  std::optional<vb::DateTime> next_action;
};
void update_history(const std::string& sbpo_pkey, const HistoryEdit& edit);

// --- rooms of the items ---
struct RoomItem {
  std::string key, code, product;
  double qty = 0;
  std::optional<std::string> room;  // none while no room was given
};
// The budget's items by room position (Null as 0), then room (items without one last), then
// item order.
std::vector<RoomItem> room_items(const std::string& budget_key);
// The budget's rooms ("<VAZIO>" for the items without one) by their position, the highest
// among each room's items.
std::vector<std::string> budget_rooms(const std::string& budget_key);
// Every room used by any budget, trimmed, empty ones left out.
std::vector<std::string> all_rooms();
void set_item_room(const std::string& sebi_pkey, const std::string& room);
// Gives every item of the budget in the room (as budget_rooms names it) the position.
void set_room_order(const std::string& budget_key, const std::string& room, int order);

// --- conversion into an order ---
// One stored row by lower-case column name; a column the row lacks reads as Null.
class Row {
 public:
  db::Value value(const std::string& column) const;
  std::string text(const std::string& column) const;  // Null as "", trimmed
  double number(const std::string& column) const;     // Null as 0
  bool flag(const std::string& column) const;         // non-zero number
  bool is_null(const std::string& column) const;
  std::unordered_map<std::string, db::Value> values;
};
std::optional<Row> header(const std::string& budget_key);
std::optional<Row> item(const std::string& sebi_pkey);
// Items in their order; installments by sequence; participants by key.
std::vector<Row> items(const std::string& budget_key);
std::vector<Row> installments(const std::string& budget_key);
std::vector<Row> participants(const std::string& budget_key);
// What the line choice shows of the items, in their order, each with the product's free stock
// in the item's warehouse (`free_stock`, 0 without a product).
std::vector<Row> items_with_stock(const std::string& budget_key);
// The highest delivery days among the budget's items (0 when none).
int highest_delivery_days(const std::string& budget_key);
void set_converted(const std::string& sebi_pkey, double converted);
// Every item of the budget is wholly converted.
bool wholly_converted(const std::string& budget_key);
void delete_item(const std::string& sebi_pkey);
// Removes a provisional mount with its rows unless a product was made from it.
void delete_mount(const std::string& prbm_key);
// --- products made from the provisional products of budget lines ---
enum class ProvisionalKind { Mount, Composition };
// The provisional product's row, its columns named without their prefix ("desc", "fact_fkey",
// "link" for the sheet or composition it is made from); none when no row has the key.
std::optional<Row> provisional_product(ProvisionalKind kind, const std::string& key);
// The product code pattern of the sheet or composition ("" when none).
std::string code_pattern(ProvisionalKind kind, const std::string& link);
// The next product code of the manufacturer and level-3 family: the highest numeric code of
// the pair plus one, under the pair's numbering lock until the transaction ends.
std::int64_t next_product_code(const std::string& manufacturer, const std::string& family);

// What the conversion writes of the new order: its total, the two numbers a customisation
// carries from the budget, and its lines' commission bases.
void set_order_total(const std::string& vivi_pkey, double total);
void copy_budget_numbers(const std::string& sebu_pkey, const std::string& vivi_pkey);
void set_commission_bases(const std::string& vivi_pkey, double base, double base_v2);
// The first order of the number (by key) with its movement type; empty when none.
struct NumberedOrder {
  std::string key, movement;
};
NumberedOrder first_order_of_number(const std::string& docu_numb);
// Why the budget may not be deleted now (empty when it may), its row locked for the rest of
// the caller's transaction: gone meanwhile, or revised by a later version.
std::string deletion_refusal(const std::string& sebu_pkey);
// Deletes the budget with everything that hangs on it (installments, items and their own
// compositions, history, steps, follow-ups, participants, its prospect when no other budget
// names it) and unlinks what points to it (its revised budget, orders, contract closings).
void delete_budget(const std::string& sebu_pkey);

// The first position flagged so (`bupo_sebu_fechado` or `bupo_sebu_parcial`).
std::string position_flagged(bool closed);
// Whether the movement type moves stock and allows negative stock.
struct MovementStock {
  bool moves = false, negative_allowed = false;
};
MovementStock movement_stock(const std::string& movement_key);
// The customer's alias, for the dialogs' header.
std::string customer_alias(const std::string& customer_key);
// Calls the installation's budget-to-order procedure for the budget under the run tag.
// Raises vb::RuntimeError for a name that is not a plain (optionally schema-qualified)
// function name.
void call_budget_to_order_hook(const std::string& procedure, const std::string& session_id,
                               const std::string& budget_key, const std::string& tag);

// Calls the installation's budget-print procedure under the run tag with the report and the
// selection formula; its answer row's RPT and SELECTION_FORMULA, when it gives one. Raises as
// call_budget_to_order_hook does.
struct PrintReplacement {
  std::string report, formula;
};
std::optional<PrintReplacement> call_budget_print_hook(
    const std::string& procedure, const std::string& session_id, const std::string& budget_key,
    const std::string& tag, const std::string& report, const std::string& formula);
// Marks the budget printed.
void set_printed(const std::string& budget_key);

// --- what the budget commands read and write ---
// The items whose stored contributor flag or state differ from the customer's now, as
// "ITEM n | [code]-[description] | Lista l"; none when the customer's state is SP.
std::vector<std::string> items_with_changed_taxpayer(const std::string& budget_key);
// An item of a product line not enabled for the budget's branch lacks a second seller's share.
bool line_needs_second_seller(const std::string& budget_key);
// The number of the first order made from the budget's id (empty when none).
std::string order_from_budget(long sebu_id);
// The acceptance date is recorded.
bool budget_accepted(const std::string& budget_key);
// The request date (none when Null); found false for no budget.
struct RequestDate {
  bool found = false;
  std::optional<vb::DateTime> date;
};
RequestDate request_date(const std::string& budget_key);
void set_request_date(const std::string& budget_key, const vb::DateTime& day);
// The branches other than `site` as "site - alias", by branch.
std::vector<std::string> other_branches(const std::string& site);
// The trade name and total the summary list shows for the budget.
std::pair<std::string, std::string> budget_row_texts(const std::string& budget_key);

// One line of the colour legend: a position's colour (none when not registered) and its
// description, trimmed; the active budget positions, or every sales order position.
struct LegendLine {
  std::optional<long> color;
  std::string description;
};
std::vector<LegendLine> legend_lines(bool budget_positions);

// --- approval ---
struct BudgetCustomer {
  bool found = false;
  std::string key, code, alias, state;
  bool final_consumer = false;
};
BudgetCustomer budget_customer(const std::string& budget_key);
// The approval's history row and mark, in one transaction.
void approve(const std::string& budget_key, const std::string& memo, bool non_contributor,
             const std::string& customer_state);

// --- what the entry form shows of a budget ---
// The number of the budget an order came from ("N/A" without one).
std::string origin_budget_number(const db::Value& sebu_id);
// One follow-up entry of a budget, as the history list shows it.
struct FollowUpEntry {
  std::string key, date, position, next_action, user, memo;
  bool approval = false;
};
// The budget's entries, oldest first.
std::vector<FollowUpEntry> follow_up_history(const std::string& budget_key);
bool budget_printed(const std::string& key);
// The budget stands in a final, locked position or one that closes it.
bool budget_position_closed(const std::string& key);

// --- what the entry form reads of a stored budget ---
db::Recordset entry_header(const std::string& key);
// The statements of the rest of the load, run together by the entry form's store: the items
// with their product's service flag (`svc`), the customer's reference of the product
// (`cust_ref`), the warehouse's name (`almx_name`) and the product's fiscal columns
// (fiscal::nf::ProductFiscalCache::select_list), in item order; the installments with their
// payment type's name, by sequence; the participants: dist_pkey, dist_alia, Comissao,
// tall_pkey, tall_desc, Valor.
struct EntryReads {
  db::Connection::Read items, installments, participants;
};
EntryReads entry_reads(const std::string& key, const std::string& customer_key);
std::string stored_number(const std::string& key);
std::string stored_id(const std::string& key);
std::string stored_customer(const std::string& key);
std::string key_of_number(const std::string& site, const std::string& number);
bool number_used_by_other(const std::string& site, const std::string& number,
                          const std::string& except_key);
// The customer's latest budget price of the product (a selling movement type): price, numb,
// regi; $1 the customer, $2 the product.
const char* last_price_sql();

}  // namespace sales::budgets
