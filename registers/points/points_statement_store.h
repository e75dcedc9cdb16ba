// PointsStatementStore: the points statement of a beneficiary (`Pontuacao_Extrato`): the
// entries invoices earn (with the item, and through it the invoice number) and the manual
// credits and debits. Only manual entries are added or removed here. Every value is bound;
// points are exact decimals.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace registers {

struct PointsEntry {
  std::string key;       // `poex_pkey`
  vb::DateTime date;     // `poex_data`
  std::string history;   // trimmed
  std::string invoice;   // the invoice number; "N/A" for a manual entry
  std::string item_key;  // `poex_fiot_fkey`; empty for a manual entry
  vb::Currency points;
};

class PointsStatementStore {
 public:
  // The beneficiary's entries from `from` (the whole statement without it), by date.
  std::vector<PointsEntry> entries(const std::string& beneficiary,
                                   std::optional<vb::DateTime> from);
  // The sum of all the beneficiary's points.
  vb::Currency balance(const std::string& beneficiary);
  // One manual entry dated `date` at 00:00:00.
  void add_manual(const std::string& beneficiary, vb::DateTime date, const std::string& history,
                  vb::Currency points);
  // Deletes a manual entry; an invoice entry is never deleted here. True when one was.
  bool remove_manual(const std::string& key);
};

}  // namespace registers
