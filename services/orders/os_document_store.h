// The store of the service order document: the only place that holds the statements of the
// form frmOrdemServico. It reads an order with its lists and side lists, saves an order whole
// (header, the registers it updates, its lists, the CRM link and the automatic reservation) in
// one transaction, writes a revision, and answers the form's look-ups and combo lists.
//
// Saving an existing order locks its OS row first and refuses, with a message and nothing
// written, when another workstation changed or deleted it since the form read it (the row
// version read at load). A new order takes its number under the numbering lock inside the
// same transaction, so ten workstations saving at once never share one.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/numbering/marn_generic_codes.h"
#include "platform/db/connection.h"
#include "services/orders/os_document.h"

namespace services::document_store {

using document::HeaderField;
using document::ListKeys;
using document::OrderLists;

// One OS row by column name (lower case), with its customer's kind and the row version.
struct StoredOrder {
  bool found = false;
  std::string version;
  int customer_kind = 0;  // cust_is___ente
  std::map<std::string, db::Value> columns;
  // The column as trimmed text; "" for Null or a column the row lacks.
  std::string text(const std::string& column) const;
  const db::Value& value(const std::string& column) const;
};
StoredOrder load_header(db::Connection& c, const std::string& key);
std::vector<document::LoadedItem> load_items(db::Connection& c, const std::string& key);
std::vector<document::LoadedLabour> load_labour(db::Connection& c, const std::string& key);
std::vector<document::LoadedWithdrawal> load_withdrawals(db::Connection& c, const std::string& key);
// True when the order's latest appointment is a confirmed conference.
bool last_appointment_confirmed(db::Connection& c, const std::string& key);
// The row version an existing order has now; "" when the row is gone.
std::string current_version(db::Connection& c, const std::string& key);

struct SaveContext {
  std::string user_key;
  std::string database;  // upper case
  Marn_Generic::CodeHolder holder;
  bool auto_reserve = false;  // "ERP_OS_AUTO_EMPENHO" is "1"
};

// The customer's vehicle chosen on the order and the tachograph values copied back to it.
struct VehicleUpdate {
  std::string vehicle_id;
  std::string make, model, number;
};

// The object product's code change of the installation with disposable products.
struct DisposableRename {
  std::string product_key, shown_code;
  std::string family_setting;  // "PROD_DESCARTAVEL_FAL3"
};

struct SaveRequest {
  std::string key;      // empty: a new order
  std::string version;  // the row version read at load, for an existing order
  std::string shown_number;
  std::string site;
  std::string numbering_customer;  // company code + customer code shown
  std::vector<HeaderField> header;
  OrderLists lists;
  std::string crm_customer;  // the customer key the order's CRM events take
  std::optional<VehicleUpdate> vehicle;
  std::optional<DisposableRename> disposable;
  // Items the form regenerates: the withdrawal rows returned against them lose the link and
  // stay, while the items themselves go with the rows the grids no longer show.
  std::vector<std::string> regenerated_items;
};

struct SaveResult {
  bool saved = false;
  std::string message;  // why nothing was saved
  std::string key, number, version;
  bool number_changed = false;
  ListKeys keys;
};

// Saves the order whole in one transaction (nested in the caller's when one is open); a
// refusal or a failure leaves nothing of it written.
SaveResult save(db::Connection& c, const SaveContext& ctx, const SaveRequest& request);

// Copies the stored order into a new revision with its cost items and links the previous row
// to it, in one transaction; returns the new key.
std::string write_revision(db::Connection& c, const std::string& key, const std::string& user_key);

// Whether each product is a service, read once for all the keys asked.
std::map<std::string, bool> service_kinds(db::Connection& c, const std::vector<std::string>& keys);
// The closing status rule: true when the status closes orders.
bool status_closes(db::Connection& c, const std::string& status);

// Look-ups of the form.
using Entries = std::vector<std::pair<std::string, std::string>>;  // (text, key)
Entries employees(db::Connection& c);
std::string user_employee(db::Connection& c, const std::string& user_key);
struct TypeEntry {
  std::string key, description;
  bool is_default = false;
};
std::vector<TypeEntry> order_types(db::Connection& c);
struct StatusEntry {
  std::string key, description;
  bool is_default = false;
};
std::vector<StatusEntry> statuses_for_type(db::Connection& c, const std::string& type);
bool status_transitions_exist(db::Connection& c);
struct StatusLook {
  long color = 0;
  bool stamps_withdrawal = false;
};
StatusLook status_look(db::Connection& c, const std::string& status);
std::string type_problem_text(db::Connection& c, const std::string& type);
Entries defects(db::Connection& c);
Entries defect_causes(db::Connection& c);
Entries company_vehicles(db::Connection& c);
// Movement types that issue a document (stock_movement: whether each moves stock).
Entries document_movement_types(db::Connection& c);
Entries sale_movement_types(db::Connection& c);
bool movement_moves_stock(db::Connection& c, const std::string& moty);
Entries fiscal_series(db::Connection& c, const std::string& site);
Entries fiscal_histories(db::Connection& c);
std::string fiscal_history_text(db::Connection& c, const std::string& id);
std::vector<std::string> earlier_remarks(db::Connection& c, const std::string& column);
std::string sell_order_number(db::Connection& c, const std::string& vivi);

struct CustomerBlock {
  bool found = false;
  std::string document, name, alias, street, number, complement, zip, district, city, state,
      country, phone, mail, type, mobile, status;
  int kind = 0;
};
CustomerBlock customer(db::Connection& c, const std::string& key);
std::string customer_status_text(db::Connection& c, const std::string& status);
std::vector<std::string> customer_contacts(db::Connection& c, const std::string& key);
Entries customer_vehicles(db::Connection& c, const std::string& key);
// The entry of one vehicle (plate - brand - model), for a vehicle not in the customer's list.
std::optional<std::pair<std::string, std::string>> vehicle_entry(db::Connection& c,
                                                                 const std::string& id);
struct Tachograph {
  std::string number, make, model, k, tyre;
};
std::optional<Tachograph> vehicle_tachograph(db::Connection& c, const std::string& id);

struct ProductInfo {
  bool found = false;
  std::string key, code, description;
  bool service = false;
  vb::Currency prices[10];  // prod_sell_price, prod_sell_pric2 … prod_sell_pric10
};
ProductInfo product_by_code(db::Connection& c, const std::string& code);
ProductInfo product_by_key(db::Connection& c, const std::string& key);
vb::Currency contract_price(db::Connection& c, const std::string& customer,
                            const std::string& product);
// The product of a batch or serial number in the branch's default warehouse.
struct SerialProduct {
  bool found = false;
  std::string key, code, description, number;
};
SerialProduct product_by_serial(db::Connection& c, const std::string& number,
                                const std::string& site);
// A supplier's reference of the product, trimmed; "" when it has none.
std::string supplier_reference(db::Connection& c, const std::string& product);
int customer_default_list(db::Connection& c, const std::string& customer);
bool has_technical_sheet(db::Connection& c, const std::string& product);
long withdrawals_of_item(db::Connection& c, const std::string& item);
std::optional<vb::DateTime> stored_closing(db::Connection& c, const std::string& key);

// The units to collect proposed for a withdrawal order: the extinguishers of its recharge items
// (by grade, summed) unless one was withdrawn already, and the hoses of its hose services (one a
// item) unless one was withdrawn already.
struct ProposedWithdrawal {
  std::string code, description, product;
  vb::Currency qty;
};
std::vector<ProposedWithdrawal> proposed_withdrawals(db::Connection& c, const std::string& key);

// The descriptions of the order's own items, each followed by ";", kept in the order's spare
// text that its label prints.
void write_label_items(db::Connection& c, const std::string& key);

// A photo of the order, stored with its picture in one statement; its number.
long add_photo(db::Connection& c, const std::string& key, const std::string& description,
               const db::Bytes& picture);
// The picture of one photo of the order; empty when there is none.
db::Bytes photo_picture(db::Connection& c, const std::string& key, long id);
void delete_photo(db::Connection& c, const std::string& key, long id);
// The picture files as photos "IMAGEM n" of the order, numbered on from its photos under the
// order's lock, all or none; each file is read as it is stored, and one that holds no picture
// is passed over without a number. How many were stored.
int import_photos(db::Connection& c, const std::string& key,
                  const std::vector<std::filesystem::path>& files);
// The description of one photo of the order.
std::string photo_description(db::Connection& c, const std::string& key, long id);
// The owner of a CRM event of the order; "" when the order has no such event.
std::string crm_event_owner(db::Connection& c, const std::string& key, const std::string& event);
// Deletes a CRM event of the order with its alerts, participants and extension rows, together.
void delete_crm_event(db::Connection& c, const std::string& key, const std::string& event);

// Binds a payable title to the order (the title's service order column belongs to this area).
void bind_payable(db::Connection& c, const std::string& key, const std::string& title);

// Side lists: the invoices issued from the order's items, its photos, CRM events and payables.
struct SideRow {
  std::vector<db::Value> cells;
};
std::vector<SideRow> issued_invoices(db::Connection& c, const std::string& key);
std::vector<SideRow> photos(db::Connection& c, const std::string& key);
std::vector<SideRow> crm_events(db::Connection& c, const std::string& key);
// The order's CRM events as its agenda shows them, grouped by responsible (those without one
// together) and by start within each; the events of owners who are no users are left out.
struct AgendaRow {
  std::string event, subject, responsible, employee_name, memo, place;
  vb::DateTime start, end;
  bool particular = false;
};
std::vector<AgendaRow> agenda_events(db::Connection& c, const std::string& key);
// Writes the new start and end of an event of the order, nothing else; false when it is gone.
bool move_crm_event(db::Connection& c, const std::string& key, const std::string& event,
                    vb::DateTime start, vb::DateTime end);
std::vector<SideRow> payables(db::Connection& c, const std::string& key);

// Reservation check before a save: what an item needs, net of what was already sent.
struct StockNeed {
  vb::Currency available, needed;
  std::string product_text;
};
extern const char* const kStockNeedSql;
StockNeed stock_need(db::Connection& c, const std::string& order, const std::string& item,
                     const std::string& product, vb::Currency qty, const std::string& site);

}  // namespace services::document_store
