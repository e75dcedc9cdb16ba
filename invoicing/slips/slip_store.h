// The store of the slips sent to a printer port: the header row and the items of a sales order
// or a budget as the five slip layouts print them, and the port each workstation prints its
// slips on. It alone holds their SQL; every key reaches the statements as a parameter.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/value.h"

namespace slips {

// The kind of document a slip prints: 1 a sales order, 2 a budget.
inline constexpr int kSalesOrder = 1;
inline constexpr int kBudget = 2;

// The header row of layouts 1 to 3: the document, its branch, its customer and, of the
// customer's contacts, the one of the lowest key. Texts NULL in the database are "".
struct SlipHeader {
  db::Value registered;  // the document's registration date
  std::string cnpj, branch_name, branch_alias, address, number, city, state, phone, internet;
  std::string document_number;
  std::string seller_key;   // the effective seller's key (layouts 1 and 2)
  std::string seller_text;  // last four of the seller's key, "-", his alias (layout 3)
  std::string document_customer_name, document_customer_phone;
  std::string customer_code, company_name, customer_address, customer_number, customer_city,
      customer_state;
  std::string contact_phone, contact_name;
  std::string delivery_alias, delivery_address, delivery_number, delivery_city, delivery_state;
};

// One item of layouts 1 to 3, in the document's item order. `value` is the quantity times the
// unit price (a budget's total quantity times it); NULL when either is.
struct SlipItem {
  std::string code;  // the product's code, trimmed
  std::string description, unit;
  db::Value quantity, unit_price, value;
};

// The header of layouts 4 and 5, with the payment term's description already looked up.
struct TermSlipHeader {
  std::string number, seller_alias, customer_name;
  db::Value registered;
  bool has_term = false;  // the document names a payment term
  std::string term_description;
};

// One item of layouts 4 and 5: the customer's own reference and description of the product
// (of the lowest key, "" without one) beside the product's.
struct TermSlipItem {
  std::string code, description, unit;
  db::Value quantity, unit_price;
  std::string customer_reference, customer_description;
};

// Layouts 1 to 3 join the seller only for layout 3, which leaves out a document without one.
enum class SellerJoin { None, Required };

// nullopt when no document of that kind and key is there with its branch and customer (and
// seller when required), or the kind is neither 1 nor 2.
std::optional<SlipHeader> slip_header(int kind, const std::string& key, SellerJoin seller);
std::vector<SlipItem> slip_items(int kind, const std::string& key);
// nullopt when no document of that kind and key is there with its seller and customer.
std::optional<TermSlipHeader> term_slip_header(int kind, const std::string& key);
std::vector<TermSlipItem> term_slip_items(int kind, const std::string& key);

// The port this workstation (the session's computer) prints the slips of `setting` on: its own,
// else the value of the setting for all workstations, else "".
std::string workstation_port(const std::string& setting);
// Keeps `port` as this workstation's port for `setting`; the other workstations keep theirs.
void save_workstation_port(const std::string& setting, const std::string& port);

}  // namespace slips
