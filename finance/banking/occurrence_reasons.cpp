/*
 * Builds the reason text of a return detail by reading the occurrence code, then the reason field
 * at the place the bank uses. Most of the supported banks go through `table_of`, which picks the
 * table for the bank and occurrence, and then look their codes up in its rows.
 */
#include "finance/banking/occurrence_reasons.h"

#include <algorithm>

#include "finance/banking/cnab400_return.h"
#include "finance/banking/occurrence_reasons_data.h"
#include "platform/vb/strings.h"

namespace finance::banking {

namespace {

// The same reason code can mean different things under different occurrences, so both bank and
// occurrence must match; the first such table wins. Null when there is none, which `single`
// accepts.
const ReasonTable* table_of(std::string_view bank, const std::string& occurrence) {
  for (const ReasonTable& t : reason_tables()) {
    if (bank != t.bank) continue;
    if (std::find(t.occurrences.begin(), t.occurrences.end(), occurrence) != t.occurrences.end())
      return &t;
  }
  return nullptr;
}

std::string single(const ReasonTable* t, const std::string& code) {
  if (!t) return {};
  for (const auto& [c, text] : t->rows)
    if (code == c) return text;
  return {};
}

}  // namespace

std::string RetornaMotivoOcorrencia(std::string_view record, std::string_view bank) {
  using cnab400::column;
  const std::string occurrence = column(record, 109, 2);
  std::string reason;
  if (bank == "001") {
    reason = single(table_of(bank, occurrence), column(record, 81, 2));
  } else if (bank == "033" || bank == "399") {
    reason = single(table_of(bank, occurrence), column(record, 302, 2));
  } else if (bank == "237") {
    reason = single(table_of(bank, occurrence), column(record, 319, 2));
  } else if (bank == "409") {
    // Only the last two characters of this six-character field are the code: "000012" is looked up
    // as "12".
    const std::string field = column(record, 380, 6);
    reason = single(table_of(bank, occurrence),
                    field.size() >= 2 ? field.substr(field.size() - 2) : field);
  } else if (bank == "356") {
    reason = column(record, 342, 50);
  } else if (bank == "341") {
    const std::string f = column(record, 378, 8);
    std::string joined;
    // The pairs are joined with ";" so that a search cannot match across two of them: "01020304"
    // becomes "01;02;03;04", where "10" is not found. The size test keeps `substr` within a short
    // field.
    for (size_t i = 0; i < 8; i += 2) {
      if (i) joined += ";";
      if (i < f.size()) joined += f.substr(i, 2);
    }
    // Walking the rows rather than the codes adds each matching row's text once, even if the bank
    // repeats a code.
    if (const ReasonTable* t = table_of(bank, occurrence))
      for (const auto& [c, text] : t->rows)
        if (joined.find(c) != std::string::npos) reason += text;
  }
  // Without a reason the occurrence code is dropped too, so callers never get a bare "06 - ".
  if (vb::Trim(reason).empty()) return {};
  return vb::Trim(occurrence) + " - " + reason;
}

}  // namespace finance::banking
