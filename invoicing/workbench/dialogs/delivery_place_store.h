// The delivery places of an outgoing document's customer (its extra addresses and its own
// delivery address) and the write of the chosen one as the document's delivery row.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace invoicing::workbench {

inline constexpr const char* kStandardDelivery = "<ENTREGA PADRÃO>";
inline constexpr long kStandardDeliveryId = -1;

// One row of the chooser's grid.
struct DeliveryPlace {
  std::string name;  // "Nome do Local"
  std::string document;
  std::string street;
  std::string number;
  std::string city;
  std::string state;
  long id = kStandardDeliveryId;  // clend_id; -1 for the customer's own delivery address
};

// The document's customer key, empty when there is no such document.
std::string document_customer(const std::string& fiou_pkey);
// The customer's extra places and its own delivery address, ordered by the place name.
std::vector<DeliveryPlace> delivery_places(const std::string& cust_pkey);

// Whether the chooser is to be offered for a document just saved: the setting
// "ERP_FAT_NFE_ENTREGA_AUTO" is "1" and the customer has an extra place or the document's
// delivery street differs from the customer's.
bool delivery_place_wanted(const std::string& fiou_pkey);

// Replaces the document's delivery row by the place with this id (the name written as shown),
// in one transaction; false, with nothing changed, when the place can no longer be read.
bool assign_delivery_place(const std::string& fiou_pkey, long id, const std::string& name);

}  // namespace invoicing::workbench
