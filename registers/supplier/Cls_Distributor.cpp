#include "registers/supplier/Cls_Distributor.h"

#include "platform/db/error.h"
#include "registers/party/party_store.h"

namespace registers {

bool Cls_Distributor::Delete(const std::string& key, std::string& error) {
  return party::delete_record(
      party::kSuppliers, key, {},
      [](const db::Error& e) { return std::string(kSupplierInUseText) + "\r\n\r\n" + e.what(); },
      error);
}

}  // namespace registers
