// The ICMS relief and the free-zone (ZFM) discounts a movement type grants on an outgoing
// document, and the net price factor: how much a price grows when its ICMS is added to it.
#pragma once

#include <memory>
#include <string>

#include "fiscal/invoice_model/Cls_NotaFiscal.h"

namespace fiscal {
struct CalculationFrame;
}

namespace fiscal::nf {

// With the movement type's relief the document keeps its ICMS total as Desconto_ICMS (read
// while the items still carry it) and every item stops carrying ICMS. Otherwise nothing
// changes.
void apply_icms_relief(Cls_NotaFiscal& doc, const CalculationFrame& frame);

// The three free-zone switches, each on for the document and every item when the movement type
// has it; they never go back off.
void apply_free_zone_discounts(Cls_NotaFiscal& doc, const CalculationFrame& frame);

// The factor gross price / price net of ICMS, cut to two decimals, from a calculation of one
// unit of the product at 100.00 on a scratch document with this document's movement type,
// destination, freight and discount. `objItem` comes back with quantity 1, unit price 100, the
// product and what the calculation set on it; dValor_ICMS receives the ICMS of that price. An
// ICMS equal to the price raises Division by zero (11). dUnitario_Digitado is not used.
double Get_Fator_Liquido(const Cls_NotaFiscal& doc, std::shared_ptr<Cls_NotaFiscal_Item>& objItem,
                         double& dValor_ICMS, const std::string& sFilial,
                         const std::string& sProd_Pkey, double dUnitario_Digitado);

}  // namespace fiscal::nf
