// Look-ups of one customer by key for the registers, documents and prices that link to a
// customer: its code and name, alias, tax regime, price-list terms and contract price.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"

namespace db {
class Connection;
class Recordset;
}  // namespace db

namespace registers::customer_lookups {

struct CodeAndName {
  std::string code;  // `cust_code`
  std::string name;  // `cust_desc`
};
// Nothing when no customer has that key.
std::optional<CodeAndName> code_and_name(const std::string& key);
// `cust_alia`, trimmed; empty when no customer has that key.
std::string alias(const std::string& key);

// Whether the document's recipient withholds ISSQN and is in the Simples Nacional, read on
// `conn`; nothing when no customer has that key.
struct TaxRegime {
  bool withholds_issqn = false;  // `cust_retem_issqn`
  bool simples_nacional = false;
};
std::optional<TaxRegime> tax_regime(db::Connection& conn, const std::string& key);
// Its statement, to be sent with others (db::Connection::open_together), and the regime read
// from that statement's recordset.
db::Connection::Read tax_regime_read(const std::string& key);
std::optional<TaxRegime> tax_regime_of(const db::Recordset& rs);
// `cust_consumidor_final` set; false for a key no customer has.
bool final_consumer(const std::string& key);
// Its statement, to be sent with others (db::Connection::open_together), and the flag read
// from that statement's recordset.
db::Connection::Read final_consumer_read(const std::string& key);
bool final_consumer_of(const db::Recordset& rs);

// What decides the customer's price list: whether it is a final consumer, its state (trimmed)
// and the lists of its own and of its customer type (0 when unset). Nothing when there is no
// customer of that key with a type.
struct PriceListTerms {
  bool final_consumer = false;
  std::string state;
  int own_list = 0;
  int type_list = 0;
};
std::optional<PriceListTerms> price_list_terms(const std::string& key);
// In one read: whether the customer's latest contract price of the product (by key), cut to
// two decimals, is above zero, and the customer's price_list_terms.
struct PriceListFacts {
  bool contract_price = false;
  std::optional<PriceListTerms> terms;
};
PriceListFacts price_list_facts(const std::string& customer_key, const std::string& product_key);
// The same read joined to another statement's rows: its columns for the customer key of
// parameter (or column) `customer` and the product key of expression `product`, the join that
// brings the customer's terms (after the statement's FROM tables), and the facts of a row.
std::string price_list_facts_columns(std::string_view customer, std::string_view product);
std::string price_list_terms_join(std::string_view customer);
PriceListFacts price_list_facts_of(const db::Recordset& rs);
// The same for many products of the customer in one read: whether each has a contract price,
// into `contract_prices`, in the order of `product_keys`.
PriceListFacts price_list_facts(const std::string& customer_key,
                                const std::vector<std::string>& product_keys,
                                std::vector<bool>& contract_prices);

}  // namespace registers::customer_lookups
