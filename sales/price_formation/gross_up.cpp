#include "sales/price_formation/gross_up.h"

#include "core/app_title.h"
#include "core/voq_proc_text.h"
#include "platform/ui/desktop.h"

namespace sales::price_formation {

double net_price(double cost, double margin_percent) {
  return Voq_Proc::RoundValue((margin_percent / 100 + 1) * cost, 2);
}

std::optional<double> grossed_up(double net, double taxes_percent) {
  const double divisor = 1 - taxes_percent / 100;
  if (divisor <= 0) {
    ui::MsgBox(
        "Os impostos somados atingem 100% do preço; não é possível formar o preço de "
        "venda.",
        ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return std::nullopt;
  }
  return Voq_Proc::RoundValue(net / divisor, 2);
}

}  // namespace sales::price_formation
