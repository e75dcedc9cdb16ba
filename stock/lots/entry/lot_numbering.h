// Automatic lot numbers and their postings: the pending items of an inbound document, the
// produced item of a production posting and square-metre pieces of one item. Each generation
// is one transaction that holds the numbering of automatic lots to its end, so two
// workstations generating at once never give out one number twice.
#pragma once

#include <string>

#include "platform/vb/datetime.h"

namespace stock::lots {

// The lot number of an inbound document under the document rule: a numeric document number as a
// whole number, else as typed, then "/" and the year's last two digits.
std::string document_lot(const std::string& fiin_code, const vb::DateTime& today);
// The 11-character head of square-metre lots of a product code.
std::string square_metre_head(const std::string& prod_bar_code);

struct Generated {
  int posted = 0;  // lot movements written
};

// `mode` is the setting's "1" or "2" with its prefix; `per_unit` numbers one lot per whole
// pending unit by the branch rule instead.
Generated generate_inbound(const std::string& fiin_pkey, const std::string& mode,
                           const std::string& prefix, bool per_unit, const vb::DateTime& now);
// One lot per whole pending unit of the produced item, by the production-order rule.
Generated generate_produced(const std::string& prom_pkey, const vb::DateTime& now);
Generated generate_square_metres(const std::string& kard_pkey, const std::string& prod_pkey,
                                 int pieces, double length, double width, const vb::DateTime& date);

// The panels of the last automatic lot: its number and where it came from.
struct LastAutomaticLot {
  std::string lote = "NÃO EXISTE", origem = "NÃO EXISTE";
};
LastAutomaticLot last_automatic_lot(const std::string& mode, const std::string& prefix);

}  // namespace stock::lots
