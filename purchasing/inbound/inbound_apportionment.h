// Spreading the header charges of an inbound document over its items, and the entry cost of
// each item that follows from its shares and taxes.
//
// Ratear_Custo spreads one amount in proportion to the items' totals (ICMS-ST only over the
// items in an ICMS-ST situation). Each share is rounded to four decimals on its own and no
// remainder is moved to any item: a typed share or a reloaded document gives the same shares
// again, and the sum differs from the amount by at most half a ten-thousandth per item.
// Zero or opposite-signed totals give shares of 0; nothing ever divides by zero.
#pragma once

#include "purchasing/inbound/inbound_tax_reads.h"
#include "purchasing/inbound/inbound_values.h"

namespace purchasing::inbound {

enum class ChargeKind : int {
  Frete = 1,      // freight -> frete_rat
  Desconto = 2,   // discount -> desconto_rat
  DespAcess = 3,  // accessory expenses -> desp_acess_rat
  Seguro = 4,     // insurance -> seguro_rat
  IcmsSt = 5,     // ICMS-ST -> icms_st, only for CST-B 10, 30 and 70
};

// Writes each item's share of `amount` into the kind's column (unless the apportionment is
// disabled) and then every item's entry cost. Kind IcmsSt with no item in an ICMS-ST situation
// (or with their totals adding to 0) changes nothing at all. A kind outside 1 to 5 writes no
// share but still recomputes the costs.
void Ratear_Custo(InboundDocumentValues& doc, int kind, vb::Currency amount);

// Spreads the header's discount, expenses, freight and insurance (in that order). With the
// apportionment disabled the typed shares stay and the four header amounts become their sums.
void Atualiza_Rateio(InboundDocumentValues& doc);

// Recomputes "Custo Total" and "Custo Unit." of every item from its current shares and taxes.
void Calcula_Custos(InboundDocumentValues& doc, InboundTaxReads& reads);

// An item's share of `amount` weighted by `part` of `whole`, rounded half to even to four
// decimals from the exact product: 0 when whole × amount is not above 0.
vb::Currency proportional_share(vb::Currency amount, vb::Currency part, vb::Currency whole);

}  // namespace purchasing::inbound
