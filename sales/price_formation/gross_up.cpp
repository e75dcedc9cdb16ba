#include "sales/price_formation/gross_up.h"

#include "core/session/app_title.h"
#include "core/text/voq_proc_text.h"
#include "platform/vb/interaction.h"

namespace sales::price_formation {

bool below_whole(double percent) { return Voq_Proc::RoundValue(percent, 6) < 100; }

double net_price(double cost, double margin_percent) {
  return Voq_Proc::RoundValue((margin_percent / 100 + 1) * cost, 2);
}

std::optional<double> grossed_up(double net, double taxes_percent) {
  const double divisor = 1 - taxes_percent / 100;
  if (!below_whole(taxes_percent)) {
    refuse_price("Os impostos somados atingem 100% do preço");
    return std::nullopt;
  }
  return Voq_Proc::RoundValue(net / divisor, 2);
}

std::optional<double> over_shares(double amount, double shares_percent) {
  const double divisor = 1 - shares_percent / 100;
  if (!below_whole(shares_percent)) {
    refuse_price("A margem de negociação somada às comissões atinge 100% do preço");
    return std::nullopt;
  }
  return Voq_Proc::RoundValue(amount / divisor, 2);
}

void refuse_price(const std::string& reason) {
  vb::MsgBox(reason + "; não é possível formar o preço de venda.", vb::vbOKOnly | vb::vbExclamation,
             core::kAppTitle);
}

}  // namespace sales::price_formation
