// The store of purchase requisitions: it alone holds the SQL of `Requisition`,
// `Requisition_Account`, `Requisition_Liberation` and `Report_Requisition_Free`. Creation,
// releases, share rewrites and deletion each run in one transaction on the connection given;
// quantities are exact (four decimals) and the pending quantity cuts both of its terms to two
// decimals, as the invoicing screens read it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace purchasing::requisition_store {

enum Status : int { kAwaiting = 1, kAttended = 2, kRejected = 3 };

// The status caption the form and the console show; the number itself for any other value.
std::string status_caption(long status);

// One cost-centre share of a requisition.
struct Share {
  std::string account;
  vb::Currency percent;
};

// What a new requisition holds; blank texts are "not given".
struct NewRequisition {
  std::string site;  // "001" when blank; the caller's value is set to it
  std::string product;
  vb::Currency quantity;
  std::string memo;
  std::string sell_order;
  std::string sell_item;
  std::optional<vb::DateTime> expected;  // stored at 00:00
  std::string document;
  std::string production_order;
  std::string project_id;  // an integer, or blank
  std::string free_text;   // the description of an item without product
  std::string user;        // the requesting user
  std::vector<Share> shares;
};

// Creates the requisition with its shares in one transaction and returns its key. The number
// is the workstation's date as "ddMMyy" and the site's day sequence, taken under the
// requisition numbering lock so two workstations never share one.
std::string create(db::Connection& conn, NewRequisition& r);
// One more share of a requisition.
void add_share(db::Connection& conn, const std::string& requisition, const Share& share);

// One release row and the status it causes, in one transaction; the requisition is locked
// meanwhile. `status` -1 sets status 2 once the released total reaches the request, 3 rejects.
struct Release {
  std::string requisition;
  vb::Currency quantity;
  std::string memo;
  std::string inbound_item;
  int status = -1;
  std::string quotation;
  std::string buy_order;
  std::string user;
};
void add_release(db::Connection& conn, const Release& release);

// Removes the requisition with its releases and shares, in one transaction.
void remove(db::Connection& conn, const std::string& requisition);

// The pending quantity of a product's requisitions, narrowed to a sales-order item and/or one
// requisition when given.
vb::Currency pending(db::Connection& conn, const std::string& product,
                     const std::string& sell_item = {}, const std::string& requisition = {});
// The pending quantity of one requisition; 0 when it does not exist.
vb::Currency pending_of(db::Connection& conn, const std::string& requisition);
// The free (released, not yet invoiced) quantity of a sales-order item; nullopt when the item
// has no requisition.
std::optional<vb::Currency> free_of_item(db::Connection& conn, const std::string& sell_item);
// Consumes up to `quantity` of the unconsumed released quantity of the product's requisitions
// of these sales orders, oldest release first; returns what no release could take.
vb::Currency consume(db::Connection& conn, const std::vector<std::string>& sell_orders,
                     const std::string& product, vb::Currency quantity);

// A requisition waiting for a product, with its pending quantity, oldest first.
struct WaitingRequisition {
  std::string key;
  std::string number;
  vb::DateTime registered;
  std::string customer;  // of its sales order; empty without one
  vb::Currency pending;
};
// The product's requisitions with a pending quantity above 0, oldest first, read in one
// statement.
std::vector<WaitingRequisition> waiting_for(db::Connection& conn, const std::string& product);

// An item of an inbound document whose goods wait to be received into stock.
struct InboundItem {
  std::string key;
  std::string product;
  std::string document_number;
  std::string supplier_name;
  vb::Currency balance;  // its quantity not yet received, less what it already released
};
std::vector<InboundItem> inbound_items(db::Connection& conn, const std::string& document);

// Fills the release summary's rows of `workstation` for the inbound document.
void fill_release_summary(db::Connection& conn, const std::string& document,
                          const std::string& workstation);

// ---- Requisition record form ----
struct StoredRequisition {
  bool found = false;
  std::string key, site, number, document, product, product_code, free_text, sell_order,
      sell_order_number, customer_alias, production_order, production_number, production_product,
      memo, requester_name, project_id, project_name;
  vb::DateTime registered;
  std::optional<vb::DateTime> expected;
  vb::Currency quantity;
  long status = 0;
};
StoredRequisition load(db::Connection& conn, const std::string& requisition);
struct ReleaseLine {
  std::string memo;
  vb::Currency released, unconsumed;
  std::string user_alias;
};
std::vector<ReleaseLine> releases_of(db::Connection& conn, const std::string& requisition);
struct ShareLine {
  std::string name;  // classification " - " description, or the description
  vb::Currency percent;
  std::string account;
};
std::vector<ShareLine> shares_of(db::Connection& conn, const std::string& requisition);
// Requisitions registered on `day` in all sites: the form's number preview counts them.
long count_of_day(db::Connection& conn, vb::DateTime day);

// The changes the record form may make to a requisition still waiting.
struct Change {
  std::string requisition, document, user, project_id;
  vb::DateTime registered;
  std::optional<vb::DateTime> expected;
  vb::Currency quantity;
  std::string memo;
  std::vector<Share> shares;
};
// Rewrites the shares and updates the requisition in one transaction.
void save_change(db::Connection& conn, const Change& change);

// The sales-order item of `product` on the order numbered `number`: the first one read.
struct SellOrderLink {
  std::string order, item, number, customer_alias;
};
std::optional<SellOrderLink> find_sell_order_item(db::Connection& conn, const std::string& number,
                                                  const std::string& product_code);
// The sales order of a sales-order item; empty when the item no longer exists.
std::string sell_order_of_item(db::Connection& conn, const std::string& item);
bool sell_order_number_exists(db::Connection& conn, const std::string& number);

// ---- Console ----
struct ConsoleFilter {
  std::string site;
  std::vector<std::string> products;
  std::string number, batch, buy_order_number, requester;
  std::optional<vb::DateTime> from, to;
  std::vector<int> statuses;
  int supervised = -1;  // -1 all, 0 not, 1 supervised
  int linked = -1;      // -1 all, 0 not linked to a purchase order, 1 linked
};
// The console's statement for the filter and its parameters.
struct Statement {
  std::string sql;
  std::vector<db::Value> params;
};
Statement console_statement(const ConsoleFilter& filter);
db::Recordset open_console(db::Connection& conn, const ConsoleFilter& filter);

struct RowFacts {
  bool found = false;
  std::string buy_order, product;
  long supervised = 0;
  long id = 0;
  std::string requester;
};
RowFacts facts_of(db::Connection& conn, const std::string& requisition);
// Toggles the supervision flag, the server's time with it.
void toggle_supervision(db::Connection& conn, const std::string& requisition);
// True when `user` may supervise the requisitions of `requester`.
bool may_supervise(db::Connection& conn, const std::string& user, const std::string& requester);
// Authorises `user` to supervise the requisitions of `requester`.
void authorise_supervisor(db::Connection& conn, const std::string& user,
                          const std::string& requester);

// Ties the requisition to a purchase order and item (both may be empty: untied).
void link_buy_order(db::Connection& conn, const std::string& requisition, const std::string& order,
                    const std::string& item);
struct BuyOrderItem {
  std::string order, item, buyer, supplier, product;
  vb::DateTime registered;
};
std::vector<BuyOrderItem> buy_order_items(db::Connection& conn, const std::string& number);

// ---- Substitution ----
struct SubstitutionFacts {
  bool found = false;
  std::string product, family;
};
SubstitutionFacts substitution_facts(db::Connection& conn, const std::string& requisition);
// "code - description" of the requisition's product, or "ITEM SEM CADASTRO: " and its text.
std::string current_item_caption(db::Connection& conn, const std::string& requisition);
// Replaces the requisition's product, and that of its quotations and of the request items
// they answered, in one transaction.
void substitute(db::Connection& conn, const std::string& requisition, const std::string& product,
                const std::string& description, const std::string& source);

// ---- Link to a purchase order ----
db::Recordset open_linkable(db::Connection& conn, const std::string& order);

}  // namespace purchasing::requisition_store

namespace purchasing::requisition_store {

// The site's default cost centre (its default account, else the account marked default):
// key and description; nullopt when there is none.
struct CostCentre {
  std::string key, description;
};
std::optional<CostCentre> default_cost_centre(db::Connection& conn, const std::string& site);

}  // namespace purchasing::requisition_store

namespace purchasing::requisition_store {

// A product as the requisition forms show it.
struct ProductRef {
  std::string key, code, description, unit;
};
std::optional<ProductRef> product_by_key(db::Connection& conn, const std::string& key);
// The product with this code (the first by key); with `exclude_disposable` the description is
// left empty for a product of the disposable family or of none, whose key is still given.
std::optional<ProductRef> product_by_code(db::Connection& conn, const std::string& code,
                                          bool exclude_disposable = false);

}  // namespace purchasing::requisition_store

namespace purchasing::requisition_store {

// The marked requisitions walked in order, as read now, before a purchase order is made from
// them: the walk stops at one already ordered or of a free-text item; `unsupervised` tells
// whether one walked was not supervised.
struct OrderCheck {
  enum class Stop { None, AlreadyOrdered, FreeText };
  Stop stop = Stop::None;
  bool unsupervised = false;
};
OrderCheck check_for_purchase_order(db::Connection& conn, const std::vector<std::string>& keys);

}  // namespace purchasing::requisition_store

namespace purchasing::requisition_store {

// The name of a project (`proj_nome`); empty when there is none.
std::string project_name(db::Connection& conn, const std::string& project_id);

}  // namespace purchasing::requisition_store

namespace purchasing::requisition_store {

// A requisition becoming an item of a new purchase order, with the last purchase of its
// product (any supplier and branch; 0 when it was never bought).
struct OrderLine {
  std::string key, product, memo, project, user_alias;
  vb::Currency quantity;
  std::optional<vb::DateTime> expected;
  double weight = 0;
  double last_price = 0, last_ipi = 0, last_icms = 0, last_reduction = 0;
};
// The requisitions of registered products among `keys`, in the order given.
std::vector<OrderLine> order_lines(db::Connection& conn, const std::vector<std::string>& keys);

// The cost-centre shares of a purchase order made from `keys`: each share weighs its
// requisition's quantity times its percentage, summed per account and given as a percentage of
// all weights (two decimals), smallest first; empty when the requisitions have no share or
// every share weighs nothing.
struct OrderShare {
  std::string account, classification, desc;
  vb::Currency percent;
};
std::vector<OrderShare> order_shares(db::Connection& conn, const std::vector<std::string>& keys);

}  // namespace purchasing::requisition_store
