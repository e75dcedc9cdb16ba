// What the payable form's "CNAB - SISPAG" tab reads besides the code lists: the payment forms a
// payment type allows, the stored row of a payable, and its history of sendings and returns.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "finance/titles/title_store.h"
#include "platform/vb/datetime.h"

namespace finance::titles {

// "code - description" keyed by `cnsfp_id`, in the order the join gives them (by form code).
std::vector<ListEntry> sispag_forms_of_type(const std::string& type_id);

// The stored row of the payable (ids as text, "" for NULL); none when it has no row.
std::optional<SispagRow> stored_sispag_row(const std::string& payable);

struct SispagHistoryEntry {
  vb::DateTime when;
  bool sending = false;  // 'E'; otherwise a return
  long long id = 0;
};
std::vector<SispagHistoryEntry> sispag_history(const std::string& payable);

// The security directive that lets a user see the payee's bank account and the bar code.
inline constexpr const char* kSispagBankDataRight = "VISUALIZAR DADOS BANCARIOS SISPAG";

}  // namespace finance::titles
