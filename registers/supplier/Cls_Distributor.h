// Cls_Distributor: deleting a supplier with its contacts and CRM events (their reminders and
// participants) in one transaction. A supplier that documents or other rows name is kept whole:
// their foreign keys refuse its row and every deletion is undone. Shows nothing; keeps no state.
#pragma once

#include <string>

#include "registers/party/party_kind.h"

namespace registers {

// The form whose rights allow creating, changing and deleting suppliers, whichever window does.
inline constexpr const char* kSupplierForm = party::kSuppliers.card_form;

inline constexpr const char* kSupplierInUseText =
    "O fornecedor não pode ser excluído porque já foi movimentado pelo sistema (documentos ou "
    "cadastros dependem dele).";

class Cls_Distributor {
 public:
  // True when the supplier of `key` and its dependants were deleted (also when no supplier has
  // the key). False with `error` set when the database refused or failed; nothing is deleted.
  bool Delete(const std::string& key, std::string& error);
};

}  // namespace registers
