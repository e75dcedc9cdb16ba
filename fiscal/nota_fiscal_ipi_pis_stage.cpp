// ICMS codes without ICMS, IPI, PIS and COFINS stages of the outgoing document's calculation.
#include "fiscal/nota_fiscal_frame.h"
#include "fiscal/nota_fiscal_stages.h"

namespace fiscal::nf {

void icms_codes_without_icms(Cls_NotaFiscal&, CalculationFrame&) {}
void ipi_stage(Cls_NotaFiscal&, CalculationFrame&) {}
void pis_cofins_stage(Cls_NotaFiscal&, CalculationFrame&) {}

}  // namespace fiscal::nf
