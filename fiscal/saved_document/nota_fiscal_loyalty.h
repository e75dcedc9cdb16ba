// Two postings that follow from a saved outgoing document, each in one transaction (nested in
// the caller's when one is open):
// - the loyalty points of its items on the statement of the document's points-programme
//   beneficiary (`Pontuacao_Extrato`), taken back for an entry document;
// - the fee payable of each card receivable that has none yet, to the card administrator, with
//   one cost-centre share of 100 % and its issue movement, linked to the receivable. Its texts
//   carry "@DOCUMENTO", which the numbering of the document replaces by the number.
#pragma once

#include "platform/vb/currency.h"

namespace fiscal {

// The administration fee of a card receivable: value and percentage cut to two decimals, the
// fee rounded to the cent with halves to even (12.50 at 1 % gives 0.12).
vb::Currency card_fee(vb::Currency value, vb::Currency percent);

}  // namespace fiscal
