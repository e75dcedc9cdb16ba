// The reads of the cash maintenance console: a branch's cash-desk openings, its sellers, an
// opening's header, the cash account's extract and summary of a period, and the period's sale
// invoices with their items, receivables and exchange documents. Nothing is written. Periods
// are half-open ranges [from, to).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace sales::cash_desk {

struct ConsoleOpening {
  std::string key;
  vb::DateTime start;
  std::optional<vb::DateTime> end;
};
// The openings whose cash account belongs to the branch (`site_fkey`: company + branch) and
// that started in the period, by start and end.
std::vector<ConsoleOpening> console_openings(const std::string& site_fkey, vb::DateTime from,
                                             vb::DateTime to);

struct ConsoleSeller {
  std::string key, alias;
};
// The sellers whose user works in the branch, or may switch branches; by alias.
std::vector<ConsoleSeller> console_sellers(const std::string& branch);

struct ConsoleShift {
  vb::DateTime start;
  std::optional<vb::DateTime> end;
  vb::Currency initial_change;
  std::string account, opened_by, closed_by;
};
// None when the opening or its opening employee is gone.
std::optional<ConsoleShift> console_shift(const std::string& key);
// The branch's first bank account, for the whole period.
std::string branch_account(const std::string& site_fkey);

struct ExtractLine {
  vb::DateTime date;
  std::string document, history;
  vb::Currency credit, debit, balance;
};
std::vector<ExtractLine> console_extract(const std::string& account, vb::DateTime from,
                                         vb::DateTime to);
struct SummaryTotal {
  std::string type;
  vb::Currency total;
};
std::vector<SummaryTotal> console_summary(const std::string& account, vb::DateTime from,
                                          vb::DateTime to);

struct ConsoleInvoice {
  std::string key, seller, number, order, customer;
  vb::DateTime date;
  vb::Currency total, rebated;
};
// The branch's issued sale invoices of the period, by date; with `seller`, those whose first
// sales order is that seller's.
// Its statement: $1 branch, $2 and $3 the period, $4 the seller ('' for any).
const std::string& console_invoices_sql();
std::vector<ConsoleInvoice> console_invoices(const std::string& branch, vb::DateTime from,
                                             vb::DateTime to, const std::string& seller);
struct ConsoleItem {
  std::string code, batch, reference, description;
  double qty = 0;
  vb::Currency unit, total;
};
std::vector<ConsoleItem> console_items(const std::string& invoice);
struct ConsoleReceivable {
  std::string key, document, payment_type;
  vb::Currency value, rebate, net;
  double rebate_percent = 0;
  std::optional<vb::DateTime> due;
};
// The receivables of the invoice, or of its group's leading invoice.
std::vector<ConsoleReceivable> console_receivables(const std::string& invoice);
struct ConsoleExchange {
  std::string key, item_key, number, code, batch, product;
  vb::Currency total;
};
// The items of the exchange documents of the invoice's sales orders.
std::vector<ConsoleExchange> console_exchanges(const std::string& invoice);

}  // namespace sales::cash_desk
