// The statements of the voucher billing run: the pending items offered, the memo proposed,
// the payment conditions, the items locked and checked before they are billed, the outgoing
// document's header, extension, items and voucher links, and the billed quantities. Writes run
// inside the run's transaction on the connection given.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace sales::vouchers {

struct PendingRow {
  std::string code, description, voucher_code, item, product, voucher;
  double pending = 0, unit_price = 0;
  bool service = false;
};
// The items of the vouchers with a pending quantity, by product.
std::vector<PendingRow> pending_rows(db::Connection& conn,
                                     const std::vector<std::string>& vouchers);
// "PEDIDO: " number " - " memo " " for each voucher, trimmed.
std::string proposed_memo(db::Connection& conn, const std::vector<std::string>& vouchers);

struct PaymentTypeEntry {
  std::string key, name;
};

struct PlanDay {
  int days = 0;
  double percent = 0;
};
// A payment condition's rows in order, its business-day rule and deviation; nullopt when the
// condition or its rows are missing.
struct Condition {
  std::string key, code, description, deviation;
  int rule = 0;
  std::vector<PlanDay> days;
};
std::optional<Condition> condition(db::Connection& conn, const std::string& key);

// The payment types an instalment may take: those of any instalment and those of instalments
// with a term (`term`) or paid at once; only those allowed to the customer when it has any.
std::vector<PaymentTypeEntry> payment_types(db::Connection& conn, const std::string& customer,
                                            bool term);

// The ISS the customer withholds on the service amount at the branch's rate; 0 when it does
// not withhold or the branch has no rate.
double withheld_rate(db::Connection& conn, const std::string& customer, const std::string& branch);

// What the document phase reads of the first voucher and its movement type and customer.
struct BillingHeader {
  std::string voucher, site, customer, movement_type, seller;
  bool generates_receivables = false;
  std::string customer_state, customer_country;
  std::string cfop_inside, cfop_other_state, cfop_abroad, cfop_desc;
  bool customer_found = false;
};
std::optional<BillingHeader> billing_header(db::Connection& conn, const std::string& voucher);
bool cfop_exists(db::Connection& conn, const std::string& cfop);

// Locks the voucher items being billed and answers whether each still has the quantity
// pending (another workstation may have billed or cancelled it meanwhile).
bool lock_pending(db::Connection& conn, const std::vector<std::pair<std::string, double>>& items);

struct DocumentHeader {
  std::string key, company, site, year, series, sequence, customer, movement_type, cfop, cfop_desc,
      memo, seller, user, nsu;
  vb::DateTime now;
};
void insert_document(db::Connection& conn, const DocumentHeader& h);
// The next item key: "##" and 32 digits.
std::string next_item_key(db::Connection& conn);
void insert_document_item(db::Connection& conn, const std::string& item_key,
                          const DocumentHeader& h, const std::string& product, double qty,
                          double unit_price, int sequence);
void insert_voucher_link(db::Connection& conn, const std::string& item_key,
                         const std::string& voucher_item, const std::string& document,
                         const std::string& voucher, double qty);
vb::Currency document_value(db::Connection& conn, const std::string& document);
void close_item(db::Connection& conn, const std::string& item, double qty);
// Whether the cash desk controls receipts (any workstation has a cash-desk account).
bool cash_desk_control(db::Connection& conn);

}  // namespace sales::vouchers
