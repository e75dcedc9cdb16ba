// The delivery days the firm proposes for a product picked: the order position's days, else the
// installation's default, then the product's own days unless the position is the one that
// keeps its own ("01001"); each made a whole number, halves to the even one.
#include <cmath>
#include <limits>
#include <string>

#include "core/settings/marn_generic_settings.h"
#include "custom/quenda/quenda_order_store.h"
#include "custom/screens/quenda/frmPedVenda_Quenda.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"

namespace custom {

namespace qs = quenda::store;

namespace {

constexpr const char* kOwnDaysPosition = "01001";

// Days as a whole number, halves to the even one; 0 for what is no whole number of days.
long whole_days(double days) {
  const double whole = std::nearbyint(days);
  if (!std::isfinite(whole) || whole <= 0 || whole > std::numeric_limits<short>::max()) return 0;
  return static_cast<long>(whole);
}

}  // namespace

std::string frmPedVenda_Quenda::order_position_key() const {
  if (cboTipoPedido.ListIndex() <= 0) return {};  // entry 0: no position
  return vb::Trim(vb::Right(cboTipoPedido.Text(), 10));
}

void frmPedVenda_Quenda::propose_delivery_days(const std::string& product_key) {
  const std::string position = order_position_key();
  const qs::DeliveryDays read = qs::delivery_days(position, product_key);
  long days = position.empty() ? 0 : whole_days(read.position);
  if (days == 0)
    days = whole_days(read_number(Marn_Generic::GetSetting("SEBU_DIAS_ENTREGA_PADRAO")));
  if (days > 0) txtDeli_Days.SetText(std::to_string(days));
  if (position == kOwnDaysPosition) return;
  if (const long own = whole_days(read.product); own > 0) txtDeli_Days.SetText(std::to_string(own));
}

void frmPedVenda_Quenda::wire_product_pick() {
  perProduto.Search = [this, previous = perProduto.Search](std::string& key, bool& found,
                                                           int mode) {
    if (previous) previous(key, found, mode);
    if (found && !loading()) propose_delivery_days(key);
  };
}

}  // namespace custom
