// The cheque register's dialogs that screens below it open: the registration of a new cheque
// and the post-dated cheques of an instalment, installed by the cheque forms at the program's start
// (empty until then); and the choice of the titles a cheque pays, which the cheque form opens
// and the invoicing area installs.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "finance/dialogs/portfolio_store.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace finance::cheques {

// Registers a new cheque through the registration form; its key, none when the user closed
// the form without saving.
using NewChequeDialog = std::function<std::optional<std::string>()>;
NewChequeDialog& new_cheque_dialog();

// The post-dated cheques that pay one instalment of `value` due on `due`, registered when the
// user confirms them; their keys, none when the entry was not confirmed (nothing registered).
using PreDatedChequesDialog =
    std::function<std::optional<std::vector<std::string>>(vb::DateTime due, vb::Currency value)>;
PreDatedChequesDialog& predated_cheques_dialog();

// A receipt split among payment types: each share with its payment type, value, the days until
// its money is available and, for a cheque type, the cheque's data (registered by the caller
// inside the transaction that posts the receipt); and the discount with its financial code.
struct ClassifiedShare {
  std::string payment_type, name;
  vb::Currency value;
  long days = 0;
  std::optional<dialogs::ChequeData> cheque;
};
struct ClassifiedReceipt {
  std::vector<ClassifiedShare> shares;
  vb::Currency discount;
  std::string discount_code;  // empty without a discount
};
// The classified receipt of `total` (for a sales-order instalment, its payment type proposed);
// none when the user gave up.
using ClassifiedReceiptDialog = std::function<std::optional<ClassifiedReceipt>(
    vb::Currency total, const std::string& seto_pkey)>;
ClassifiedReceiptDialog& classified_receipt_dialog();

// A title a cheque pays: a receivable (natureza 2) or a payable (1), by its key.
struct ChequeTitleKey {
  int natureza = 0;
  std::string pkey;
};
// The titles the user picks among those of the documents ("Associação de Cheque com Título");
// none when the user gave up.
using ChequeTitlesDialog = std::function<std::optional<std::vector<ChequeTitleKey>>()>;
ChequeTitlesDialog& cheque_titles_dialog();

}  // namespace finance::cheques
