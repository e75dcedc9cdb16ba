// Reads of one invoicing release request for its detail dialog: the request's remarks and
// transport data, its linked order with the customer, the items it asks to release and every
// item of its order with what is still pending. Nothing is written.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sales::order_release {

struct ReleaseRequest {
  std::string order_key;  // trimmed; may be empty
  std::string memo_invoice, memo_internal, memo;
  std::string gross_weight, net_weight, volumes, kind, numbers;  // as plain text
};
std::optional<ReleaseRequest> release_request(long request_id);

struct RequestOrder {
  std::string number, customer_code, customer_alias;
};
std::optional<RequestOrder> request_order(const std::string& vivi_pkey);

// One row of a request's items (quantities: requested) or of its order's items (ordered,
// invoiced, cancelled and pending).
struct RequestLine {
  std::string code, description, unit, warehouse;
  double quantity = 0, invoiced = 0, cancelled = 0, pending = 0;
};
std::vector<RequestLine> request_items(long request_id);
std::vector<RequestLine> request_order_items(const std::string& vivi_pkey);

}  // namespace sales::order_release
