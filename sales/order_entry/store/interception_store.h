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

}  // namespace sales::order_entry
