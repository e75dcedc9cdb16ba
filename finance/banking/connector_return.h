// The return files the connector companion program reads for its five banks (Caixa, Sicoob,
// Sicredi and Sofisa in CNAB 240, Daycoval in CNAB 400): the system recognises the bank by the
// file's header, finds the company's account from the header's codes, asks the connector to read
// the file and takes the titles of its answer: records separated by "#", fields by "|".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "finance/banking/bank_return_store.h"
#include "platform/vb/currency.h"

namespace finance::banking {

// The connector bank whose file header `line` is ("104", "707", "756", "748", "637"); empty.
std::string connector_bank_of(std::string_view line);
// The connector's subject for reading a return file of the bank.
const char* connector_return_subject(std::string_view bank);

// The account of the file, from its header: Caixa, Sicoob and Sicredi always by the header's
// codes; Daycoval and Sofisa only when no account was given (else the given one). Empty: none.
std::string connector_account(BankReturnStore& store, std::string_view bank,
                              const std::string& header, const std::string& given);

// One title of the connector's answer.
struct ConnectorRecord {
  std::string credit_date;      // field 0, as the connector wrote it
  std::string title_key;        // field 2
  std::string occurrence;       // field 4
  std::string occurrence_text;  // field 5, "_" turned into blanks
  vb::Currency paid;            // field 6, in the regional number format
  vb::Currency interest;        // field 7
  std::string our_number;       // field 11
};

// The records of an answer; blank records are passed over. A record of fewer than 12 fields or
// with an amount that is not a number raises, naming the record.
std::vector<ConnectorRecord> parse_connector_answer(std::string_view answer);

// The occurrence of a record's code for the bank: Caixa and Sicoob by their composed key,
// Sicredi and Sofisa by the Sicredi rows, Daycoval by its bank, layout 400 and code.
struct ConnectorOccurrence {
  std::string key;  // the occurrence key recorded (composed for Caixa and Sicoob)
  std::string desc;
  bool settles = false;
};
ConnectorOccurrence connector_occurrence(BankReturnStore& store, std::string_view bank,
                                         const std::string& code);

// Asks the connector to read the file at `path`; its answer, or nullopt with `error` set.
std::optional<std::string> read_by_connector(std::string_view bank, const std::string& path,
                                             std::string& error);

}  // namespace finance::banking
