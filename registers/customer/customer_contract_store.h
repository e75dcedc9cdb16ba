// A customer's service contracts based on hours (`Customer_Contract`) and the products and
// services each one puts on a service order (`Customer_Contract_Product`): loading one, saving
// it with its product lines rewritten in one transaction, and the look-ups of the contract
// window (shifts, products by code or key). Amounts are exact decimals. Nothing is shown here.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace db {
class Connection;
}

namespace registers {

struct ContractProductLine {
  std::string product_key;
  std::string description;  // trimmed `prod_desc`
  vb::Currency quantity;
  vb::Currency unit_price;
};

struct ServiceContract {
  std::string key;  // `cuct_pkey`; empty for a contract not stored yet
  std::string customer_key;
  std::string description;
  vb::DateTime start;
  std::optional<vb::DateTime> end;  // none: open-ended
  vb::Currency travel_time;
  std::string travel_memo;
  vb::Currency minimum_time;
  std::string minimum_memo;
  vb::Currency monthly_hours;
  vb::Currency extra_hour_cost;
  std::string shift_key;  // empty: no shift
  vb::Currency surcharge_percent;
  std::string surcharge_memo;
  vb::Currency surcharge_tolerance;
  std::vector<ContractProductLine> products;  // in the order they are written
};

// The contract with its lines by product description; none when no contract has the key.
std::optional<ServiceContract> load_service_contract(db::Connection& conn, const std::string& key);

// Writes the contract (a new one gets a new key) and replaces its lines, in one transaction
// joining the caller's: either everything is stored or nothing. Returns the contract's key.
// Raises what the server raises.
std::string save_service_contract(const ServiceContract& contract);

// The shifts by description: (description, key).
std::vector<std::pair<std::string, std::string>> contract_shifts(db::Connection& conn);

struct ContractProduct {
  std::string key, code, description;  // trimmed
};
std::optional<ContractProduct> contract_product_by_code(db::Connection& conn,
                                                        const std::string& code);
std::optional<ContractProduct> contract_product_by_key(db::Connection& conn,
                                                       const std::string& key);

}  // namespace registers
