// The store of the credit-bureau Relato: the titles the selection lists, what the file reports
// of each title and customer, and the send log (`Serasa_File_Send`, its items and the mark of
// the customers whose relationship was reported), written in one transaction with the file's
// bytes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace finance::bureau {

struct RelationshipRow {
  std::string customer;
  std::string document;  // `cust_docu_01` as stored
  std::optional<vb::DateTime> since;
  std::string status;
};
// The customers of the titles not yet reported for their relationship, locked until the
// transaction ends so that two sends never both report one.
std::vector<RelationshipRow> lock_unreported_customers(const std::vector<std::string>& titles);

struct TitleRow {
  std::string key;
  std::string customer;
  std::string document;  // the customer's registration number as stored
  std::optional<vb::DateTime> issued;
  std::optional<vb::DateTime> due;
  std::string number;
  vb::Currency value;
  // The settlements up to the period end: their sum, latest date and greatest movement key.
  std::optional<vb::Currency> paid;
  std::optional<vb::DateTime> paid_on;
  std::string last_settlement;
};
std::vector<TitleRow> report_titles(const std::vector<std::string>& titles,
                                    const vb::DateTime& period_end);

// The branch's registration number as stored.
std::string branch_document();

struct SendItem {
  std::string title;       // empty for a relationship record
  std::string settlement;  // empty when none
  std::string customer;
};
// Logs the send with its items, marks the customers reported for their relationship and keeps
// the file's bytes, inside the caller's transaction; the send's key.
std::string log_send(const std::string& filename, const std::vector<SendItem>& items,
                     const std::vector<std::string>& related_customers, const std::string& content);

// The settlement date of the receivable of the document number at the branch, as of the
// server's clock: nullopt when the title has no settlement; the title missing is told apart.
struct ConciliationDate {
  bool found = false;
  std::optional<vb::DateTime> paid_on;
};
ConciliationDate conciliation_date(const std::string& document, const std::string& branch);

struct CandidateRow {
  std::string number;
  std::string customer;
  std::optional<vb::DateTime> issued;
  std::optional<vb::DateTime> due;
  vb::Currency value;
  vb::Currency open;
  vb::Currency settled;
  std::optional<vb::DateTime> last_movement;
  std::string key;
};
// The receivables of legal entities of the branch with a movement registered in the period,
// open or settled, issued or due from `since` on.
std::vector<CandidateRow> candidates(const vb::DateTime& from, const vb::DateTime& to,
                                     const std::string& branch, const vb::DateTime& since);

}  // namespace finance::bureau
