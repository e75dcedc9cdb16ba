// The DIFAL memo of a saved outgoing document: the sentence, stored in its extension row, that
// states how the ICMS of the interstate rate difference is shared between the state of origin
// and the state of destination (Constitutional Amendment 87/2015), with the destination base and
// the amounts of each state. A branch under the Simples Nacional regime gets the fixed text of
// the setting "MEMO_DIFAL_LIMINAR_SIMPLES" instead. Runs inside whatever transaction the caller
// holds and traps no errors.
#pragma once

#include <string>

#include "platform/vb/currency.h"

namespace fiscal::nf {

inline constexpr const char* kDifalMemoSimplesSetting = "MEMO_DIFAL_LIMINAR_SIMPLES";

// The amounts the memo states; all as stored in the extension row, the base summed over the
// document's items.
struct DifalMemoAmounts {
  vb::Currency vBCUFDest;
  vb::Currency vICMSUFRemet;
  vb::Currency vICMSUFDest;
  vb::Currency vFCPUFDest;
};

// The memo of a branch outside the Simples Nacional regime in the server's `year`, e.g.
// "[DIFAL EC 87/2015. BASE (vBCUFDest) R$ 1.000,00 - UF ORIGEM R$ 0,00 (0%) - UF DESTINO
// R$ 80,00 (100%) - FCP UF DESTINO R$ 20,00]"; the poverty-fund part only when that amount,
// cut to cents, is above 0. Amounts in the regional currency format.
std::string difal_memo_text(const DifalMemoAmounts& amounts, int year);

// Rewrites `fiex_memo_difal` of the document's extension row (an empty text when the document
// owes no ICMS to the destination state); without an extension row nothing changes.
void calcular_memo_difal(const std::string& fiou_pkey);

}  // namespace fiscal::nf
