// The commission on receipts, computed into the workstation's work tables: per settlement
// movement of a receivable (by the seller of the title's customer or of its invoice), or per
// invoice item, gross and net of taxes, for the sellers of the invoice. Each run replaces only
// the workstation's rows and runs in one transaction, so a failed run leaves the last result
// whole. A simulation run reads the commission-simulation movements there are when it starts
// and deletes exactly those as it commits; one posted meanwhile by another workstation stays.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/vb/datetime.h"

namespace db {
class Connection;
}

namespace finance::commissions {

enum class ReceiptMode { Title, Invoice, Item };
enum class SellerChoice { First, Second, Both };
enum class RateSource { Item, Product, Customer };

struct ReceiptRun {
  ReceiptMode mode = ReceiptMode::Title;
  // Only the commission-simulation movements count; the types and the period play no part.
  bool simulation = false;
  std::vector<std::string> finance_types;  // `mofi_pkey` of the commissionable types chosen
  bool due_date_basis = false;             // the period applies to the due date, else settlement
  vb::DateTime from, to;                   // whole days, both included
  std::vector<std::string> series;         // fiscal series; none: every series
  bool independent_titles = false;         // title mode: titles without invoice count too
  SellerChoice sellers = SellerChoice::First;
  RateSource rates = RateSource::Item;
  std::vector<std::string> customers;    // item mode: receivables of these customers only
  std::string workstation;               // trimmed
  std::string database_upper;            // the installation's database name, upper-cased
  db::Connection* connection = nullptr;  // the session's when none is given
};

// Replaces the workstation's `Account_Comission` rows: one per settlement movement.
void Process_Movement_Commission(const ReceiptRun& run);
// Replaces the workstation's rows of the three work tables: per item of each selected sale
// invoice the net and the gross commission of each commissioned seller. `progress` is told
// each invoice's position and the invoice count.
void Process_Item_Commission(const ReceiptRun& run,
                             const std::function<void(long at, long of)>& progress = {});

}  // namespace finance::commissions
