// The store of the credit-grant forms: the title they settle, the company accounts and the
// movement types they offer, the credit still pending on a title, and the adjustments of a
// grant on the title. Movements themselves go through the finance engine.
#pragma once

#include <string>
#include <vector>

#include "platform/vb/currency.h"

namespace finance::settlement {

// One title as the forms show it; empty party when it does not exist.
struct GrantTitle {
  std::string party, alias, document, due_date;
  vb::Currency net;
};
GrantTitle grant_title(int nature, const std::string& key);

// The company's open bank accounts as combo entries, by bank code; the key is the entry's last
// 15 characters.
std::vector<std::string> grant_accounts();

// The first movement type of each role the forms use.
struct GrantTypes {
  std::string credit, credit_reversal, reversal;
};
GrantTypes grant_types();

// Credit granted on the title less the credit reversed on it.
vb::Currency pending_credit(int nature, const std::string& key);

// Inside the posting's transaction: the title's row locked until it ends, so two postings on
// one title take turns; then its net value, or the pending credit, as it stands now.
vb::Currency locked_net_value(int nature, const std::string& key);
vb::Currency locked_pending_credit(int nature, const std::string& key);

// Lowers the title's net value by `value`, and with `issue` its issue movements' value too.
void lower_title(int nature, const std::string& key, vb::Currency value, bool issue);

// The party's credit balance as the credit-account form shows it (a customer's with its sign
// turned), read under the credit account's lock held until the transaction ends, so two
// debits of one credit take turns and the second sees what the first left.
vb::Currency locked_party_balance(const std::string& account, bool customer);
// A customer's or supplier's code and description by key; empty when there is none.
struct PartyName {
  std::string code, description;
};
PartyName party_name(bool customer, const std::string& key);

// Whether the company account takes only movements with cheques.
bool cheques_only(const std::string& account);

}  // namespace finance::settlement
