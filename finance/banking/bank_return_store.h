// What reading a collection return needs from the database: the company's bank account a
// return header names, the receivable a detail names (by its key, or by the bank's our-number
// and face value to the cent), the bank's occurrence code and the title's data for its
// settlement history. Every value from the file is bound as a parameter; LIKE patterns built
// from it have their wildcards escaped.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace finance::banking {

struct Occurrence {
  std::string key;   // `barv_pkey`
  std::string desc;  // `barv_desc`, trimmed
  bool settles = false;
};

struct ListedTitle {
  std::string key;
  std::string document;
  std::string customer_alias;
};

class BankReturnStore {
 public:
  explicit BankReturnStore(db::Connection& conn) : conn_(&conn) {}

  // The first account of the bank whose code contains `account` and ends with `digit` after it.
  std::optional<std::string> account_by_code(const std::string& bank_code,
                                             const std::string& account, const std::string& digit);
  // The first account of the bank whose code, reduced to digits, begins with `digits`; its code.
  std::optional<std::string> account_code_by_digits(const std::string& bank_code,
                                                    const std::string& digits);
  // The first account of the bank with a CNAB parameter of this value.
  std::optional<std::string> account_by_parameter_value(const std::string& bank_code,
                                                        const std::string& value);
  // The connector banks' headers: the greatest account of the bank with a CNAB parameter of
  // one of `values`; the first account with the parameter `parameter` of this value; the first
  // account of the bank key whose code without "-", left-filled with zeros to `width`, is
  // `piece`.
  std::optional<std::string> account_by_parameter_values(const std::string& bank_code,
                                                         const std::vector<std::string>& values);
  std::optional<std::string> account_by_parameter(const std::string& parameter,
                                                  const std::string& value);
  std::optional<std::string> account_by_zero_filled_code(const std::string& bank_key,
                                                         const std::string& piece, int width);
  // The occurrence row of this key.
  std::optional<Occurrence> occurrence_by_key(const std::string& barv_pkey);
  // `bacc_bank_code` and `bacc_code` of an account.
  std::optional<std::pair<std::string, std::string>> account(const std::string& bacc_pkey);
  // `bank_pkey` and `bank_desc` of the bank of a compensation code.
  std::optional<std::pair<std::string, std::string>> bank(const std::string& bank_code);

  // The reception screen's fields: an account of the bank by its code or key, a movement type
  // by its code or key (code, description and key).
  struct Coded {
    std::string key;
    std::string code;
    std::string desc;
  };
  std::optional<Coded> account_field(const std::string& bank_key, const std::string& code,
                                     const std::string& key);
  std::optional<Coded> movement_type(const std::string& code, const std::string& key);

  std::optional<Occurrence> occurrence(const std::string& bank_key, const std::string& layout,
                                       const std::string& code);
  std::optional<std::string> title(const std::string& tore_pkey);
  // The titles of several keys in one read: each key given that names a title, with the
  // title's key as `title` gives it.
  std::map<std::string, std::string> titles(const std::vector<std::string>& keys);
  std::optional<std::string> title_by_our_number(const std::string& our_number, vb::Currency face);
  std::optional<ListedTitle> listed_title(const std::string& tore_pkey);

  // Locks the title for its settlement; its net open value, nullopt when there is no title.
  std::optional<vb::Currency> lock_title(const std::string& tore_pkey);
  // Locks several titles in key order, in one statement; the net open value of each, by its
  // key in upper case.
  std::map<std::string, vb::Currency> lock_titles(const std::vector<std::string>& keys);
  // The customers with a receivable still open and due on or before `day`, by key.
  std::vector<std::string> overdue_customers(vb::DateTime day);
  // "BAIXA CNAB 400 REF. DOCTO [document] DE [code-name]" of the title.
  std::optional<std::string> settlement_history(const std::string& tore_pkey);
  // The same of several titles in one read, by key in upper case.
  std::map<std::string, std::string> settlement_histories(const std::vector<std::string>& keys);

 private:
  db::Connection* conn_;
};

}  // namespace finance::banking
