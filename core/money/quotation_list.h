// The reads of the exchange-rate screens: the registered currencies, and the daily rates of
// one currency or of all within a period, newest first. Every value of the filter is bound.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace core::money {

// A currency of `Monetary`, as the currency combos list it.
struct CurrencyEntry {
  std::string key;
  std::string desc;    // trimmed
  std::string symbol;  // trimmed
};

// Every currency, by description.
std::vector<CurrencyEntry> read_currencies();

// What the rate list shows: no currency is every currency; a period from the start day at
// 00:00:00 to the end day at 23:59:59, or from the start day on when no end is given.
struct QuotationFilter {
  std::string currency;
  std::optional<vb::DateTime> from;
  std::optional<vb::DateTime> to;
};

struct QuotationRow {
  vb::DateTime day;
  std::string currency;  // mone_pkey
  std::string desc;      // the currency's trimmed description
  std::string symbol;
  vb::Currency value;
};

std::vector<QuotationRow> list_quotations(const QuotationFilter& filter);

}  // namespace core::money
