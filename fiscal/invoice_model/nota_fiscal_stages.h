// The stages of Cls_NotaFiscal::CalculateBuffer, in the order the frame runs them. Each walks
// every item of the document in collection order, reading the frame's rows and switches.
#pragma once

namespace fiscal {

class Cls_NotaFiscal;
struct CalculationFrame;

namespace nf {

// ICMS rates, base reductions, situation codes and substitution of every item; runs when the
// movement type calculates ICMS.
void icms_stage(Cls_NotaFiscal& doc, CalculationFrame& frame);
// ICMS rates zeroed and situation codes resolved from the registers, when it does not.
void icms_codes_without_icms(Cls_NotaFiscal& doc, CalculationFrame& frame);
// IPI rate, situation code and framework code of every item.
void ipi_stage(Cls_NotaFiscal& doc, CalculationFrame& frame);
// PIS and COFINS rates and situation codes of every item.
void pis_cofins_stage(Cls_NotaFiscal& doc, CalculationFrame& frame);
// The document's freight, expenses, insurance and discount shared over the items.
void apportionment_stage(Cls_NotaFiscal& doc, CalculationFrame& frame);
// Other taxes, withholdings, ICMS relief, free-zone discounts, the ISS observation and the
// fiscal histories' memo entries.
void withholding_stage(Cls_NotaFiscal& doc, CalculationFrame& frame);
// CFOP of every item.
void cfop_stage(Cls_NotaFiscal& doc, CalculationFrame& frame);
// The issuing site's history memo entry and the IBS/CBS classification of every item.
void site_history_and_ibscbs_stage(Cls_NotaFiscal& doc, CalculationFrame& frame);

}  // namespace nf
}  // namespace fiscal
