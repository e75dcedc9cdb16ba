// The prints of one sales order that the order commands ask for (the sales flow's order bar and
// print menu, the sales-order report form), and the trade bills of its receivables: the
// installations' own area (custom/) does them and the program's start installs them here.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace sales {

struct OrderPrintServices {
  // The order's print, the template chosen by installation, currency and branch country; with
  // `export_pdf` (one installation) the order and its trade bills written as PDF files into a
  // folder of their own, handed back in `folder`.
  std::function<void(const std::string& order_key, bool export_pdf, std::string& folder)>
      print_order;
  // The order's second model.
  std::function<void(const std::string& order_key)> print_order_model_2;
  // The order exported and handed to the connector for the digital signature.
  std::function<void(const std::string& order_key)> send_for_signature;
  // The trade bills of the receivables, in that order: previewed, or with `export_pdf` written
  // into `folder` under the order number.
  std::function<void(const std::vector<std::string>& receivables, bool export_pdf,
                     const std::string& folder, const std::string& order_number)>
      print_trade_bills;
  // The third parties' trade bills of every receivable of the order.
  std::function<void(const std::string& order_key)> print_third_party_bills;
  // The matrix-printer order (model 1) or separation copy (model 2) of the installations that
  // use one; nothing elsewhere.
  std::function<void(const std::string& order_key, int model)> matrix_print;
};
OrderPrintServices& order_print_services();

}  // namespace sales
