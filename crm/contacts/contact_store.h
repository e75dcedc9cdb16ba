// The contact persons (table Contact): one contact read and written by the contact form, the
// list with its filters, the deletion of one contact, and the look-ups the form checks with.
// Every value typed by the user reaches the database as a parameter; a prefix filter matches
// "%" and "_" literally.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/datetime.h"

namespace crm {

// The owner kinds as stored in cont_tabl.
inline constexpr const char* kContactFree = "Livre";
inline constexpr const char* kContactCustomer = "Customer";
inline constexpr const char* kContactSupplier = "Distributor";
inline constexpr const char* kContactCarrier = "Carrier";

struct ContactRecord {
  std::string id;  // cont_id; empty for a new contact
  std::string table, owner_key;
  std::string name, dept, dept_complement, position, phone, phone_ext, fax, fax_ext, mobile, email,
      memo, address, number, complement, district, zip, city, state, country, msn, skype, site;
  std::optional<vb::DateTime> birth;
};

struct ContactFilter {
  std::string table;      // empty: every kind
  std::string owner_key;  // empty: every owner
  int field = 0;          // the filter field, 0..11
  std::string prefix;
  bool hide_inactive = false;
};

struct ContactRow {
  std::string id, owner_key, table, name, email, phone, mobile, linked, owner, dept, position,
      phone_ext, fax, fax_ext, address, number, complement, zip, district, city, state, country,
      customer_type, site, skype;
  std::optional<vb::DateTime> birth, last_budget;
};

class ContactStore {
 public:
  std::optional<ContactRecord> load(const std::string& id) const;
  // Inserts (empty id) or updates the contact; the owner is written on insert only. The id.
  std::string save(const ContactRecord& c) const;
  bool remove(const std::string& id) const;
  std::vector<ContactRow> list(const ContactFilter& f) const;
  // Up to ten other contacts with this e-mail: name and e-mail.
  std::vector<std::pair<std::string, std::string>> same_email(const std::string& email,
                                                              const std::string& except_id) const;
  std::vector<std::string> departments() const;
  std::vector<std::string> positions() const;
  // The owner's code and name; nothing when there is no such owner.
  std::optional<std::pair<std::string, std::string>> owner(const std::string& table,
                                                           const std::string& key) const;
  bool city_in_state(const std::string& city, const std::string& state) const;
  bool country_in_bacen_list(const std::string& country) const;
};

// The filter fields of the contact list, in their order.
std::vector<std::string> contact_filter_fields();

}  // namespace crm
