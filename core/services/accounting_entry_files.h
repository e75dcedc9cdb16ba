// The accounting-entry files the bank statement exports (Contmatic, Domínio, Folhamatic and
// the MyExpress cash book), written by the exports area, which the program installs here
// with its start services. The bank statement hands over its entries and the package's
// identification and gets the full path of the file written; a failure raises (nothing is
// left at the path) and the caller reports it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/vb/datetime.h"

namespace core {

enum class EntryPackage { Contmatic, Dominio, Folhamatic, MyExpress };

// One entry: a debit and a credit account (Contmatic, Domínio, Folhamatic), or one account
// and its side "C" or "D" (MyExpress: `debit` holds the account).
struct AccountingEntry {
  std::string number;  // the export's running number
  vb::DateTime date;
  std::string debit;
  std::string credit;
  double value = 0;
  std::string history_code;
  std::string complement;
  std::string side;  // MyExpress only: "C" or "D"
};

// A Contmatic multiple entry: the parent (one side "M") and the children that split it.
struct MultipleEntry {
  AccountingEntry parent;
  std::vector<AccountingEntry> children;
};

struct AccountingEntryFileRequest {
  EntryPackage package = EntryPackage::Contmatic;
  std::string folder;
  std::string alias;    // the company's alias or code in the package
  std::string typist;   // Folhamatic
  std::string cnpj;     // MyExpress header
  std::string account;  // MyExpress: the bank account's ledger code, in the file name
  vb::DateTime first, last;
  std::vector<AccountingEntry> entries;
  std::vector<MultipleEntry> multiple;
};

struct AccountingEntryFiles {
  std::function<std::string(const AccountingEntryFileRequest&)> write;
};

AccountingEntryFiles& accounting_entry_files();

}  // namespace core
