// The Nota Fiscal Paulista store: the only code holding the statements of the screen's
// selection rows (NFP_Selection) and the reads of the documents, items and titles that the two
// file layouts write.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/datetime.h"

namespace exports::nfp {

struct SelectionFilter {
  vb::DateTime first, last;  // whole days
  std::string series;        // the internal series key
  bool sales_only = true;    // sales and sales returns; else every type that issues documents
};

// Replaces the rows of `old_key` (when not empty) by a new selection of the period's printed,
// numbered documents of the series, every one marked "I"; returns the new key.
std::string build_selection(db::Connection& conn, const std::string& old_key,
                            const SelectionFilter& filter);
// The selection's rows by date and number.
db::Recordset selection_rows(db::Connection& conn, const std::string& key);
// Writes the functions of the documents named, in one statement.
void set_functions(db::Connection& conn, const std::string& key,
                   const std::vector<std::pair<std::string, std::string>>& functions);
void drop_selection(db::Connection& conn, const std::string& key);

// Model 1: the selection's documents to send (function not empty), by date and number.
db::Recordset mod1_documents(db::Connection& conn, const std::string& key);
// The items of a document with their product's NCM and service flag, by sequence.
db::Recordset mod1_items(db::Connection& conn, const std::string& fiou_pkey);
// The CFOP of the document's item of highest value (ties by sequence) and its nature.
std::pair<std::string, std::string> main_item_cfop(db::Connection& conn,
                                                   const std::string& fiou_pkey);
double max_iss_rate(db::Connection& conn, const std::string& fiou_pkey);

// Series D: the period's printed sale documents of the series with a registered customer;
// with a selection key, only those it marks with a function.
db::Recordset mod2_documents(db::Connection& conn, const vb::DateTime& first,
                             const vb::DateTime& last, const std::string& series,
                             const std::string& selection = {});
// The items of a document with the CFOP of their product's fiscal history for the state.
db::Recordset mod2_items(db::Connection& conn, const std::string& fiou_pkey,
                         const std::string& branch_state);
// The document's own titles (not from a renegotiation): how many, and how many fall due on
// another day than its issue.
std::pair<long, long> installment_terms(db::Connection& conn, const std::string& fiou_pkey,
                                        const vb::DateTime& issue);
db::Recordset installments(db::Connection& conn, const std::string& fiou_pkey);

}  // namespace exports::nfp
