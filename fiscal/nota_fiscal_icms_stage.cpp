// ICMS stage of the outgoing document's calculation.
#include "fiscal/nota_fiscal_frame.h"
#include "fiscal/nota_fiscal_stages.h"

namespace fiscal::nf {

void icms_stage(Cls_NotaFiscal&, CalculationFrame&) {}

}  // namespace fiscal::nf
