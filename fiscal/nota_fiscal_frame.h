// CalculationFrame: what one run of Cls_NotaFiscal::CalculateBuffer reads in its set-up and keeps
// for every stage: the caller's switches, the movement type row, its fiscal history, the regimes
// of customer and site and the withholding decisions. It lives only for the run.
#pragma once

#include <string>

#include "fiscal/Cls_NotaFiscal.h"

namespace fiscal {

struct CalculationFrame {
  // --- set-up: caller's switches, movement type, history, regimes ---
  // --- end set-up ---

  // --- ICMS and codes ---
  // --- end ICMS and codes ---

  // --- apportionment, withholding, CFOP, IBS/CBS ---
  // --- end apportionment ---
};

}  // namespace fiscal
