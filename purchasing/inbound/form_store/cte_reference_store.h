// The reads of the freight document reference picker: one of the company's own invoices by
// series and number, or an inbound document by its issuer, series and number.
#pragma once

#include <optional>
#include <string>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace purchasing::inbound::form_store {

struct FoundDocument {
  std::string key;
  std::string name;  // the customer, or the issuer's name
  std::optional<vb::DateTime> date;
  vb::Currency total;
};

// The own invoice of series `serie` numbered `numero` (as stored, zero-filled).
std::optional<FoundDocument> own_invoice(const std::string& serie, const std::string& numero);
// The inbound document of the issuer key (a customer's when `customer`), of series `serie`
// when it is not blank, numbered `numero`.
std::optional<FoundDocument> issued_inbound(bool customer, const std::string& issuer_key,
                                            const std::string& serie, const std::string& numero);

}  // namespace purchasing::inbound::form_store
