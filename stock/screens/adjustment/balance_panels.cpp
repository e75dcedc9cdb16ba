/*
 * Fills or blanks the balance captions shared by the stock screens, reading the figures anew at
 * each call. A panel the screen does not have is passed as null and skipped.
 */
#include "stock/screens/adjustment/balance_panels.h"

#include "platform/ui/busy_pointer.h"
#include "platform/ui/panel.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "production/orders/Cls_OP.h"
#include "purchasing/buy_orders/Cls_Buy_Order.h"
#include "stock/posting/Cls_Stock.h"

namespace stock {

void BalancePanels::clear() const {
  for (ui::Panel* p : {moment, available, reserved, physical, in_production, on_order})
    if (p) p->SetCaption("");
}

void BalancePanels::show(const std::string& product, const std::string& warehouse,
                         const std::string& stock_format) const {
  ui::BusyPointer busy;
  if (moment) moment->SetCaption(vb::Format(vb::Variant(vb::Now()), "dd/MM/yyyy hh:mm:ss"));
  Cls_Stock stock;
  const double free = stock.GetActual_Qty(product, "", warehouse);
  const double held = stock.GetLock_Qty(product, "", warehouse);
  auto put = [](ui::Panel* p, double value, const std::string& format) {
    if (p) p->SetCaption(vb::Format(vb::Variant(value), format));
  };
  put(available, free, stock_format);
  put(reserved, held, stock_format);
  // The available figure leaves out what is reserved, so the physical one is their sum: 70
  // available and 30 reserved show 100.
  put(physical, free + held, stock_format);
  // The balance is read even when its panel is null, because put tests the pointer only after its
  // arguments are evaluated.
  put(in_production, production::Cls_OP().Get_Saldo_EmProducao(product), "Standard");
  put(on_order, Cls_Buy_Order().Get_Saldo_Encomendado(product).to_double(), "Standard");
}

}  // namespace stock
