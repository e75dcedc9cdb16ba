// The return of part of a sales order: the source order's header and returnable lines, what
// earlier returns of it already took back, the checks of the customer's supplier and the
// participants, and the posting of the return order (header, negative lines, participants and,
// in the Quenda installation, the product family rule and the titles) in one transaction.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/vb/datetime.h"

namespace sales::order_returns {

struct Entry {
  std::string text, key;
};
// "code - description" of the active order movement types: those that issue an invoice when
// `all` (the setting "SELLER_SHOW_ALL_MOTY" is "1"), else the sale types; by description.
std::vector<Entry> movement_types(bool all);

struct SourceHeader {
  std::string number, customer_alias, seller_key, customer_key, site, moty_key;
  vb::DateTime date;
  double total = 0;
};
std::optional<SourceHeader> source_header(const std::string& vivi_pkey);

// The lines with a positive quantity by position: "Código", "Produto", "UN", "Qtde",
// "Unitário", "Qtde Devolvida" (0), "Unitário Dev", "Almoxarifado", "Seli_Pkey",
// "Seli_Prod_Fkey".
db::Recordset returnable_lines(const std::string& vivi_pkey);

// The return number of an order number: its last nine characters, then "D".
std::string return_number(const std::string& source_number);

// What earlier returns of this order took back of the product (negative; 0 for none), cut to
// two decimals. Only returns posted from this order count (those posted before returns were
// linked to their order: the ones of its number in its branch).
double returned_before(const std::string& vivi_pkey, const std::string& prod_pkey);

// The seller's alias by key; "" when none.
std::string seller_alias(const std::string& sell_pkey);

// The customer's CPF or CNPJ (trimmed) and the supplier whose document has the same digits.
std::string customer_document(const std::string& cust_pkey);
std::string supplier_of_document(const std::string& document);

// A participant of the order (its supplier) and the customer with its document's digits.
struct Participant {
  std::string dist_pkey, alias, document;
  double commission = 0;
};
std::vector<Participant> participants(const std::string& vivi_pkey);
std::string customer_of_participant(const Participant& p);

struct ReturnLine {
  std::string seli_pkey;
  double quantity = 0, price = 0;  // already cut to two decimals
};

struct ReturnPosting {
  std::string source_key;
  std::vector<ReturnLine> lines;  // those with a positive quantity
  std::string site, moty_key;
  std::string seller_key;  // empty: the source order's seller stays
  std::string memo;
  bool quenda = false;  // the product family rule and the titles
};

// A posting refused under the source order's lock: a line returns more than is left of it.
class ReturnRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct PostingResult {
  std::string return_key;
  // What the titles could not do (each a message for the user), shown once the return is
  // committed.
  std::vector<std::string> title_failures;
};
// Raises ReturnRefused (nothing written) or the database's error (nothing written).
PostingResult post_return(const ReturnPosting& posting);

}  // namespace sales::order_returns
