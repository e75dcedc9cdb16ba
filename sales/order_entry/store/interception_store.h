// The order-flow interception runs of the entry form: a run tag, the session's staged copy of
// the document (header and lines) for the installation's procedure, the call of that procedure
// and the events it wrote for the tag. Every value goes in as a parameter; the procedure's
// name, which comes from a setting, is taken only as a plain function name and quoted.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/value.h"

namespace sales::order_entry {

// One column of a staged row; a column not named keeps the table's default.
struct StagedColumn {
  std::string name;
  db::Value value;
};

std::string new_run_tag();
// The run tag and session id every staged row carries first.
std::vector<StagedColumn> run_columns(const std::string& tag, const std::string& session_id);
// The staged line's spare-number column n (0 to 19) of the table prefix ("iflx_seli").
std::string spare_column(const std::string& prefix, int n);
// Deletes the session's staged header and lines of the document type.
void clear_staging(int type, const std::string& session_id);
void stage_header(int type, const std::vector<StagedColumn>& columns);
void stage_item(int type, const std::vector<StagedColumn>& columns);
// Calls the procedure with the run tag. Raises vb::RuntimeError for a name that is not a plain
// (optionally schema-qualified) function name.
void call_interception(const std::string& procedure, const std::string& tag);

struct FlowEvent {
  std::string tipo, descricao, diretiva;
};
std::vector<FlowEvent> flow_events(const std::string& tag);
// The list and unit prices of the line staged under the tag, as the procedure left them;
// nothing when it removed the line.
std::optional<std::pair<double, double>> staged_item_prices(int type, const std::string& tag);

// One list a price-list procedure answered with, in the order it gave them.
struct PriceListAnswer {
  int number = 0;    // Null reads as 0, the contract price
  std::string name;  // trimmed; empty lets the form name the list
};
std::vector<PriceListAnswer> price_list_answers(const std::string& tag);
// The list price the price-formation procedure left in the first line staged under the tag;
// 0 when it removed the line or left it Null.
double staged_formed_price(int type, const std::string& tag);

// The returned value of the connector's response to the message, exactly as stored (empty
// without one).
std::string connector_response(const std::string& message_id);

// A line a generator left under the tag in the budget lines' staging, with its product.
struct GeneratedLine {
  std::string product_key, code, description, customer_order, trib_a, trib_b;
  double qty = 0, unit_price = 0, list_price = 0, icms = 0, icms_base = 0, ipi = 0, iss = 0;
  int delivery_days = 0, price_list = 0;
};
// In staging order; rows whose product does not exist are left out.
std::vector<GeneratedLine> generated_budget_lines(const std::string& tag);

}  // namespace sales::order_entry
