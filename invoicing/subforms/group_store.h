// What a billing group shows (read only): the number of the document that names the group,
// the member documents (those whose extension row points to the group and whose series is
// registered) and the group's receivables.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace invoicing::subforms {

struct GroupDocument {
  std::string number, series, key;
  vb::Currency total;
};

struct GroupReceivable {
  std::string number, key;
  std::optional<vb::DateTime> original_due;
  vb::Currency value, net;
};

// The document number of the group's own document; empty when it does not exist.
std::string group_document_number(const std::string& group_key);
// The member documents, in number order.
std::vector<GroupDocument> group_documents(const std::string& group_key);
// The group's receivables by document number, then original due date.
std::vector<GroupReceivable> group_receivables(const std::string& group_key);

}  // namespace invoicing::subforms
