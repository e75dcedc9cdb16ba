// What the boleto issue reads and writes: the receivable with its payment type and boleto data,
// the accounts configured for boletos in a branch, the our-number sequences of the accounts
// (taken under a row lock inside the issue's transaction), and the boleto columns of the
// receivable. Every key is bound as a parameter.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace finance::banking {

struct BoletoTitle {
  std::string key;
  std::string boleto_account;  // empty: not issued yet
  std::string boleto_bank_code;
  std::string carteira, our_number, body, mora, multa;
  std::string bar_code, line;  // as the connector stored them (its banks)
  std::string year, code, site;
  bool has_payment_type = false;
  std::optional<bool> collection;  // the payment type's bank-collection flag
  vb::Currency net;
  std::optional<vb::DateTime> due;
};

struct BoletoAccount {
  std::string key, code, bank_desc, bank_code;
};

// The texts a first issue stores.
struct BoletoIssue {
  std::string account, bank_key, carteira, our_number, body, mora, multa;
};

class BoletoStore {
 public:
  explicit BoletoStore(db::Connection& conn) : conn_(&conn) {}

  // The receivable, its row locked when `lock` (inside the issue's transaction).
  std::optional<BoletoTitle> title(const std::string& tore_pkey, bool lock = false);
  std::vector<BoletoAccount> configured_accounts(const std::string& site);
  std::string bank_code(const std::string& bacc_pkey);
  std::string bank_key(const std::string& bacc_pkey);
  std::string parameter(const std::string& bacc_pkey, const std::string& key);
  // The account's next sequence number of `key`, written back under a row lock: the stored
  // number (its digits, or its integer value when `integer`) plus one. With `create` a missing
  // or empty parameter starts at 1 (its row made when missing); without it nothing is taken
  // and nullopt comes back.
  std::optional<long long> take_sequence(const std::string& bacc_pkey, const std::string& key,
                                         bool integer, bool create);
  void issue(const std::string& tore_pkey, const BoletoIssue& issue);
  void second_copy(const std::string& tore_pkey);
  // A connector bank's first issue: the collecting account, its bank and the first-issue time
  // set on a receivable not yet issued, before the connector is asked; false when another
  // workstation issued it meanwhile.
  bool mark_issued(const std::string& tore_pkey, const std::string& bacc_pkey,
                   const std::string& bank_key);
  // What the connector stores of a boleto it issued: carteira, our-number, the three texts, the
  // bar code and the digitable line (the account, bank and issue time stay as marked).
  void store_connector_boleto(const std::string& tore_pkey, const BoletoIssue& issue,
                              const std::string& bar_code, const std::string& line);
  // The receivable counts as not issued again (the connector failed).
  void unmark_issued(const std::string& tore_pkey);
  void set_bank(const std::string& tore_pkey, const std::string& bank_key);
  std::string collection_email(const std::string& tore_pkey);
  // Whether the receivable's payment type is bank collection.
  bool collected_by_bank(const std::string& tore_pkey);
  // The customer's name and the receivable's issue value as plain number text.
  std::pair<std::string, std::string> customer_and_value(const std::string& tore_pkey);

 private:
  db::Connection* conn_;
};

}  // namespace finance::banking
