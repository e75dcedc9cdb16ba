// The screens of areas built after sales that the cash desk's screens open, installed by those
// areas for the session (empty until then): the bank transfer, the receivable's form and the
// cheque registration of finance; the fiscal document viewer and the redefinition of a
// document's receivables of invoicing.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/vb/currency.h"

namespace sales::cash_desk {

// A cheque registered for a payment: the days from today to its date and its key.
struct RegisteredCheque {
  int days = 0;
  std::string key;
};

struct CashDeskScreens {
  // The transfer between bank accounts, shown beside the workbench.
  std::function<void()> bank_transfer;
  // The cheque of `amount` registered through the cheque form, dated today when `on_sight`
  // and from tomorrow on otherwise; none when the user gave up.
  std::function<std::optional<RegisteredCheque>(vb::Currency amount, bool on_sight)>
      register_cheque;
  // The receivable in its form, open to change with `updatable`.
  std::function<void(const std::string& tore_pkey, bool updatable)> receivable;
  // The outgoing document in the fiscal document viewer; its fields open for editing as the
  // document's state allows only when `may_edit`.
  std::function<void(const std::string& fiou_pkey, bool may_edit)> document;
  // The redefinition of the document's receivables at the cash desk, settled on the account.
  std::function<void(const std::string& fiou_pkey, const std::string& bank_account)>
      duplicates_redefinition;
};
CashDeskScreens& cash_desk_screens();

}  // namespace sales::cash_desk
