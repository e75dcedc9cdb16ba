// The suppliers' quality certificates of inbound lots: the items and lot movements of one
// inbound document, the certificates of an item's lot, the addresses already used for a lot,
// the RRI numbers of the items. A certificate is added only while the quantities of its item's
// lot, read from the database under a lock of the item, stay within the lot's quantity.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"

namespace invoicing::certificates {

// The highest RRI recorded: in the "RUVO" database the largest number before the first
// hyphen ("0" when none), elsewhere the largest text.
std::string highest_rri(bool numbered_before_hyphen);

struct InboundSearch {
  bool issuer_is_customer = false;
  std::string issuer_key, series, number, branch, product_key;
};
struct InboundItem {
  std::string code, description, unit, lot, rri, unit_cost, fiit_pkey, prod_fkey, almx_fkey;
  vb::Currency qty, lot_qty;
};
std::vector<InboundItem> inbound_items(const InboundSearch& search);

struct Certificate {
  std::string number, address, key;
  vb::Currency qty;
};
std::vector<Certificate> certificates(const std::string& fiit_pkey, const std::string& lot);
std::vector<std::string> addresses(const std::string& lot);

enum class AddResult { Added, OverLot };
AddResult add_certificate(const std::string& fiit_pkey, const std::string& prod_fkey,
                          const std::string& lot, const std::string& number, vb::Currency qty,
                          const std::string& address);
void remove_certificate(const std::string& crtt_pkey);
void set_rri(const std::string& fiit_pkey, const std::string& rri);

struct Party {
  std::string key, code, name;
};
// The customer (cust_code, cust_desc) or supplier (dist_code, dist_alia) of that key.
std::optional<Party> issuer(bool customer, const std::string& key);
// The product whose code is that, or of that key.
std::optional<Party> product_by_code(const std::string& code);
std::optional<Party> product_by_key(const std::string& key);

}  // namespace invoicing::certificates
