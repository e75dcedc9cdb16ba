// BankMovementStore: what the bank movement dialogs read: the company's name, the history
// templates, a bank's open accounts and the labels of one, a title's settlement bank,
// description and linked cheques, the cash and cheque restrictions of an account and the
// cheques of titles that no bank movement of their direction has moved yet. It writes nothing;
// the callers post through the finance engine. Every value is bound.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"

namespace finance::banks {

class BankMovementStore {
 public:
  struct Entry {
    std::string text;
    std::string key;
  };
  // The bank's name by its key; empty when there is none.
  std::string bank_name(const std::string& bank_pkey);
  // The session company's name, trimmed.
  std::string company_name();
  // The history templates: "code - description", keyed by the template's key.
  std::vector<Entry> histories();
  // The bank's open accounts: the account code, keyed by the account key.
  std::vector<Entry> open_accounts(const std::string& bank_pkey);
  struct AccountLabels {
    std::string bank_code;
    std::string site;
    std::string code;
  };
  std::optional<AccountLabels> account_labels(const std::string& account);
  struct Restrictions {
    bool cheques_only = false;
    bool cash_only = false;
  };
  // Nullopt when the account is not there.
  std::optional<Restrictions> restrictions(const std::string& account);

  // Titles: nature 1 payable, 2 receivable; any other nature has none of these.
  long linked_cheques(int nature, const std::string& title);
  std::string settlement_bank(int nature, const std::string& title);
  std::string title_description(int nature, const std::string& title);
  // The cheques linked to the titles that no bank movement of the titles' direction (debit
  // for payables, credit for receivables) has moved yet.
  long unused_cheques(int nature, const std::vector<std::string>& titles);

  // For each cheque linked to one of the titles, the first such title (in the titles' order).
  std::vector<std::pair<std::string, std::string>> cheque_titles(
      int nature, const std::vector<std::string>& cheques, const std::vector<std::string>& titles);

  // The document number and value of a registered cheque.
  struct Cheque {
    std::string number;
    vb::Currency value;
  };
  std::optional<Cheque> cheque(const std::string& key);
};

}  // namespace finance::banks
