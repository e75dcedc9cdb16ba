// The inputs of the KRT default price of one unit, kept in extension-number slots 1 to 16:
// 1 margin, 2 unit cost, 3 purchase IPI %, 4 purchase ST %, 5 to 15 the rates IRPJ, CSLL, PIS,
// COFINS, ICMS, CPP, IPI, commissions, financial cost, freight and administrative expenses,
// 16 DIFAL. The order entry keeps them with the line; the product search's price page keeps
// them for its detail dialog. `v` points so that v[n] is slot n.
#pragma once

#include <string>

#include "sales/order_entry/pricing/Cls_Formar_Preco_KRT.h"

namespace sales::krt {

// Slot 2 and 3 from the product's latest positive quotation (unit cost 0 and the IPI kept
// without one), slot 3 from the product's extension row when still 0; slot 4 is 0.
void read_quoted_cost(const std::string& product_key, double* v);
// Slots 5 to 15 but ICMS (9) from the installation's default rate settings.
void read_default_rates(double* v);
// The default ICMS rate of the branch ("ERP_KRT_FP_PADRAO_ICMS").
double default_icms(const std::string& site);
// Slot 16 for a sale from the branch (in `site_state`) to `state`: the product's specific DIFAL
// rate, else the state's internal rate less the interstate one; 0 within the branch's state.
double difal_rate(const std::string& site, const std::string& site_state,
                  const std::string& product_key, const std::string& movement_key,
                  const std::string& state, bool non_contributor);
// The formation of one unit: the cost raised by its purchase IPI and ST, the rates, the margin
// and the DIFAL of the slots.
Cls_Formar_Preco_KRT one_unit(const double* v);

}  // namespace sales::krt
