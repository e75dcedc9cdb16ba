// The store of a customer's credit rules and credit position: the nominal-limit history, the
// payment and sale movement types the customer may use, the blocking criteria for overdue
// titles, the status, the open titles against the limit and the credit analysis work table.
// An empty customer key stands for the default rules (rows whose customer column is NULL),
// which new customers receive. Every value enters the statements as a parameter.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace finance::credit {

struct LimitEntry {
  vb::DateTime date;
  std::string memo;
  vb::Currency value;  // not above 0: no limit
  std::string user;    // the description of the user who entered it
};

// The history of the customer's nominal limits, oldest first; the last is in force.
std::vector<LimitEntry> limits(const std::string& customer);
// Adds an entry dated by the server's clock, signed by `user_key`.
void add_limit(const std::string& customer, vb::Currency value, const std::string& memo,
               const std::string& user_key);

// An allowed payment type (`acpa_pkey`, `acpa_nome`) or sale movement type (`moty_pkey`,
// `moty_desc`).
struct AllowedType {
  std::string key;
  std::string name;
};
enum class TypeKind { Payment, Movement };

std::vector<AllowedType> allowed_types(TypeKind kind, const std::string& customer);
// Adds the type for the customer; false when it was listed already (nothing written).
bool add_allowed_type(TypeKind kind, const std::string& customer, const std::string& type_key);
// Removes every row of the customer and the type; false when there was none.
bool remove_allowed_type(TypeKind kind, const std::string& customer, const std::string& type_key);
// The name of a payment type, or of a sale movement type (only types with `moty_venda` = 1);
// empty when there is none.
std::string type_name(TypeKind kind, const std::string& type_key);

struct Criteria {
  std::optional<bool> block;  // "SIM" / "NÃO"; none chosen: no blocking
  int days = 0;
  bool not_at_sight = false;  // the rule is not applied to sales at sight
};
std::optional<Criteria> criteria(const std::string& customer);
// Writes the customer's one criteria row: the row is looked for and inserted or updated under
// a lock of the table, so two workstations saving at once never make two rows.
void save_criteria(const std::string& customer, const Criteria& c);

struct Status {
  std::string code;
  std::string description;
};
std::vector<Status> customer_statuses();
std::string customer_status(const std::string& customer);
void set_customer_status(const std::string& customer, const std::string& status);
// The customer's trimmed `cust_alia`; empty when there is no such customer.
std::string customer_alias(const std::string& customer);

struct Position {
  vb::Currency pending;     // net value of the open receivables
  vb::Currency discounted;  // settled titles still in a discount portfolio
};
Position position(const std::string& customer);

struct OpenTitle {
  vb::DateTime issued;
  std::string document;
  vb::DateTime due;
  vb::Currency value;
  vb::Currency net;
  vb::Currency discount_pending;
  bool overdue = false;
  std::string portfolio;
  std::string key;
};
// The open titles and the settled titles still in a discount portfolio, by due date.
std::vector<OpenTitle> open_titles(const std::string& customer);

// Refills this workstation's rows of the analysis work table for one customer, or for every
// customer when the key is empty, in one transaction; `progress` is told the position and the
// count as customers are analysed. The count of customers analysed.
int analyse_credit(const std::string& customer,
                   const std::function<void(int position, int count)>& progress = {});

}  // namespace finance::credit
