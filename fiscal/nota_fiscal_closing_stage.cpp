// Apportionment and closing stages of the outgoing document's calculation.
#include "fiscal/nota_fiscal_frame.h"
#include "fiscal/nota_fiscal_stages.h"

namespace fiscal::nf {

void apportionment_stage(Cls_NotaFiscal&, CalculationFrame&) {}
void withholding_stage(Cls_NotaFiscal&, CalculationFrame&) {}
void cfop_stage(Cls_NotaFiscal&, CalculationFrame&) {}
void site_history_and_ibscbs_stage(Cls_NotaFiscal&, CalculationFrame&) {}

}  // namespace fiscal::nf
