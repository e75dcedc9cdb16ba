// The printing of an issued outgoing document by the kind of its series: a fiscal-printer
// coupon, a CF-e SAT through the connector, the print form on the series layout, or numbering
// without output. The series counter ("FIOU" + series + "_ACTU_NUMBER") is taken under the
// row lock of its setting rows inside the transaction that writes the number into the
// document, so two workstations never print one number; the print form takes it the same way
// (forms/reports/fiscal_print_store.h).
#pragma once

#include <memory>
#include <string>

#include "platform/db/connection.h"
#include "platform/reports/fiscal_printer.h"

namespace fiscal {

// The fiscal printer of this workstation; none until the program or a test attaches one.
struct FiscalPrinterDevice {
  std::shared_ptr<reports::FiscalPrinter> printer;
};
FiscalPrinterDevice& fiscal_printer_device();

// The next printed number of the series, zero-filled to 10 characters (a longer one stays
// whole): the company-wide counter plus one; 1 without a counter. Takes nothing.
std::string next_printed_number(db::Connection& conn, const std::string& series);

// Takes the next printed number of the series inside the caller's open transaction: the
// counter rows stay locked until it ends and hold the number taken (a series without a counter
// row gives 1 and writes nothing). Raises std::logic_error outside a transaction.
std::string take_printed_number(db::Connection& conn, const std::string& series);

}  // namespace fiscal
