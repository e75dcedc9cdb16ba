// The fiscal printer: the device that prints a counter sale's coupon and keeps the fiscal
// memory. The program talks to it through this interface; a real driver speaks the make's
// protocol on its port. No fiscal printer is attached to this machine, so the stand-in below
// records what a printer would receive and answers as the test or the demo asks.
#pragma once

#include <string>
#include <vector>

#include "platform/vb/currency.h"

namespace reports {

struct FiscalCouponItem {
  std::string code;
  std::string description;
  std::string unit;
  vb::Currency quantity;
  vb::Currency unit_price;
  vb::Currency total;
};

// One coupon as the printer receives it: the document it prints, its items and its total.
struct FiscalCoupon {
  std::string document;
  std::vector<FiscalCouponItem> items;
  vb::Currency total;
};

class FiscalPrinter {
 public:
  virtual ~FiscalPrinter() = default;
  // Prints the coupon; false when the printer refused it (nothing counts as printed then).
  virtual bool print_coupon(const FiscalCoupon& coupon) = 0;
};

// The stand-in: keeps every coupon it was sent, in order, and accepts them unless told not to.
class RecordingFiscalPrinter : public FiscalPrinter {
 public:
  bool print_coupon(const FiscalCoupon& coupon) override;

  bool accept = true;
  std::vector<FiscalCoupon> received;
};

}  // namespace reports
