// The cheque register's reads and writes for its forms: a cheque with its title links, the
// bank name of a code, the same-cheque test, the save of a cheque with its links in one
// transaction, the console's list and the deletion of a cheque still to be deposited.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "finance/cheques/Cls_Checks.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace finance::cheques {

struct TitleLink {
  int natureza = 0;  // 1 payable, 2 receivable
  std::string pkey, document, note;
  vb::Currency issue_value, net_value;
};

struct ChequeRecord {
  std::string key, bank_code, bank_desc, agency, account, number, drawer, drawer_kind, docu_01,
      docu_02, status;
  vb::DateTime credit_date;
  vb::Currency value;
};

// Stores with every cheque to be credited in the whole days from..to the part of it still in
// custody; the number of cheques.
long long refresh_custody(const vb::DateTime& from, const vb::DateTime& to);

// The bank's name for a bank key (company code and bank code); empty when there is none.
std::string bank_name(const std::string& bank_pkey);
std::optional<ChequeRecord> load_cheque(const std::string& key);
// The titles the cheque is linked to, receivables and payables, in link order.
std::vector<TitleLink> cheque_links(const std::string& key);
// A title's link row for the list, none when there is no such title.
std::optional<TitleLink> title_link(int natureza, const std::string& pkey);

// The party of a title (the customer of a receivable, the supplier of a payable) as a drawer.
struct Drawer {
  std::string party, name, docu_01, docu_02;
  bool company = false;
};
std::optional<Drawer> title_drawer(int natureza, const std::string& pkey);
// A customer (by its alias) or a supplier as a drawer.
std::optional<Drawer> party_drawer(bool customer, const std::string& pkey);

// A party as the console shows it: its code and name.
struct TitleParty {
  std::string code, name;
};
// The party of a payable (1) or receivable (2) title: the code of its key (characters 3 to 8)
// and the party's name.
TitleParty title_party(int natureza, const std::string& title_pkey);
// A customer or supplier by key: its code and name; none when there is no such party.
std::optional<TitleParty> party_named(bool customer, const std::string& pkey);

// True when a cheque of that bank key, agency, account and number is registered under a key
// other than `except_key`.
bool registered_elsewhere(const std::string& bank_pkey, const std::string& agency,
                          const std::string& account, const std::string& number,
                          const std::string& except_key);

enum class SaveResult { Saved, Duplicate, Gone };
// Registers (empty CurrentKey) or rewrites the cheque and replaces its title links by `links`,
// all in one transaction; a row whose nature is neither 1 nor 2 is not linked. Duplicate: a
// cheque of that bank, agency, account and number is registered under another key; Gone: the
// rewritten cheque was deleted meanwhile. Nothing is written unless Saved.
SaveResult save_cheque(Cls_Checks& cheque, const std::vector<TitleLink>& links);

// Registers the cheques of one payment in one transaction, each under its next key; their keys
// in order, or none (nothing written) when one of them is already registered.
std::optional<std::vector<std::string>> register_cheques(std::vector<Cls_Checks>& cheques);

struct ConsoleFilter {
  std::string status;  // empty: every status
  std::string drawer, agency, number;
  std::optional<vb::DateTime> credit_from, credit_to, registered_from, registered_to;
  vb::Currency value, variation;
  std::string title_pkey;  // restricted to the cheques of one title
  int title_natureza = 0;
  int credit_day = 0;      // 1..31: the day of the month of the credit date; 0 any
  std::string party_pkey;  // the cheques of the titles of a customer (2) or supplier (1)
  int party_natureza = 0;
  // With a party: only its titles settled in this period.
  std::optional<vb::DateTime> settled_from, settled_to;
  bool custody_only = false;
};
struct ConsoleRow {
  std::string key, bank_desc, agency, number, drawer, status, status_text, settlement;
  vb::DateTime credit_date;
  vb::Currency value, custody;
  std::string passed_to;
};
// The status text the screens show for a status code.
std::string status_text(const std::string& code);
// The cheques of the filter whose bank exists, each with its custody balance and, when that is
// 0, the party it was passed on to.
std::vector<ConsoleRow> console_rows(const ConsoleFilter& filter);

// The cheques offered to settle titles: 0 those linked to the titles (every cheque when no
// title is given), 1 those still to deposit, 2 all; each once, by credit date. Custody and
// payee are not read.
std::vector<ConsoleRow> available_cheques(int option, int natureza,
                                          const std::vector<std::string>& titles);

// The cheques offered to be linked to titles: the drawer, agency and number filters match
// anywhere in the column; never_linked keeps the cheques never linked to a title of that
// nature. Only cheques whose bank exists, ordered by `order` (a column of the list and ASC or
// DESC, never typed by the user).
struct LinkFilter {
  std::string drawer, agency, number;
  std::optional<vb::DateTime> credit_date, registered_from, registered_to;
  vb::Currency value;
  bool never_linked = true;
  int natureza = 0;
};
std::vector<ConsoleRow> linkable_cheques(const LinkFilter& filter, const std::string& order);
// Links every cheque to every title of the nature, in one transaction.
void link_cheques(int natureza, const std::vector<std::string>& cheques,
                  const std::vector<std::string>& titles);

enum class DeleteResult { Deleted, NotToDeposit, Gone };
// Deletes a cheque still "AD" with its title and bank-movement links, in one transaction; the
// status is read again under the row's lock, so a cheque deposited meanwhile stays.
DeleteResult delete_cheque(const std::string& key);

}  // namespace finance::cheques
