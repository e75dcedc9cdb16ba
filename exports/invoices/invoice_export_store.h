// The invoice exports' store: the reads of the period's fiscal documents, their items and the
// company's row that the accounting packages' files are written from. Nothing here writes.
#pragma once

#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/datetime.h"

namespace exports::invoices {

struct Period {
  vb::DateTime first, last;  // whole days
};

// The first branch row, for the company record of the native file.
db::Recordset company_row(db::Connection& conn);

// Native file: the documents of a pass with the columns of its document record, "Pkey" and
// "Tabela" ("FIOU" or "FIIN") and the movement type's CFOP "moty_cfop_code". Outgoing: the
// printed documents of the series of exit types. Incoming: the supplier documents entered in
// the period and the company's own printed documents of entry types of the series, by entry
// date. Cancelled documents are left out.
db::Recordset native_documents(db::Connection& conn, bool outgoing, const Period& period,
                               const std::string& series);
// Every item of those documents, by document and sequence, with "Doc" (the document key),
// "Tabela", "CFOP" (trimmed), "Rate", "Qty", "Price", "Redu", "Ipi", "Iss", and the texts.
db::Recordset native_items(db::Connection& conn, bool outgoing, const Period& period,
                           const std::string& series);

// The Contimatic G5 invoices: the printed sale documents of the company and branch, series and
// period, numbered, with their customer's `cust_desc` and `cust_pkey`, by number.
db::Recordset sale_invoices(db::Connection& conn, const Period& period, const std::string& series,
                            const std::string& company, const std::string& site);
// The items of one outgoing document with their product's fiscal classification, by sequence.
db::Recordset invoice_items(db::Connection& conn, const std::string& fiou_pkey);
// The customer's row; empty when there is none.
db::Recordset customer_row(db::Connection& conn, const std::string& cust_pkey);
// The company's short name (`ente_alia`), trimmed.
std::string company_alias(db::Connection& conn, const std::string& company);

// Módulos: the printed sale documents of the series and period with a registered customer, by
// date and number; and a document's items that are goods (no services), by sequence.
db::Recordset modulos_documents(db::Connection& conn, const Period& period,
                                const std::string& series);
db::Recordset goods_items(db::Connection& conn, const std::string& fiou_pkey);

// Contimatic alternative layout: one row per printed outgoing document of the company, branch,
// series and period and ICMS rate, its items summed, by number and rate.
db::Recordset rate_rows(db::Connection& conn, const Period& period, const std::string& series,
                        const std::string& company, const std::string& site);

// Asplan: one row per document and ICMS rate (outgoing also per item CFOP), items summed, by
// number and rate. Incoming rows are the supplier documents of the period and the company's
// own printed entry documents of the series (never series "1").
db::Recordset asplan_lines(db::Connection& conn, bool outgoing, const Period& period,
                           const std::string& series);
// The items behind one Asplan row: of that rate and, when `cfop` is given, that CFOP.
db::Recordset asplan_items(db::Connection& conn, bool supplier_document, const std::string& key,
                           const db::Value& rate, const std::string* cfop);

}  // namespace exports::invoices
