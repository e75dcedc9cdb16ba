// The numbering of an outgoing document just before its electronic document is generated:
// an NF-e or NFC-e takes the next number of its series, carried into its stock movements and
// the document numbers of its titles, the titles that replaced them, their fee payables and
// bank movements; a service document takes the next RPS number of its series.
//
// Each numbering is one transaction with the series' counter (Fiscal_Document_Out_Counter):
// two workstations numbering documents of one series never take one number, a workstation
// that finds the document numbered meanwhile leaves it as it is, and a failure anywhere
// renumbers nothing.
#pragma once

#include <functional>
#include <string>

#include "platform/db/connection.h"

namespace fiscal::nfe {

// Numbers the document when its number is blank: the series' next number written with "0" to
// 10 characters, the print date (and, for model "65", the document date) the server's now.
// True when it numbered the document; false when it already had a number.
bool number_nfe(const std::string& fiou_pkey);
// The same on `conn` (another workstation's connection).
bool number_nfe(db::Connection& conn, const std::string& fiou_pkey);

// Gives a service document the next RPS number of its series when its RPS number is 0 (a
// NULL one stays NULL) and sets its print date in every case.
void number_rps(const std::string& fiou_pkey);

// The document numbers of the document's titles from its number N: its own titles (those
// that replace no renegotiated one) N "/" i, with "-" and their count when setting
// "TORE_DOC_TOTAL_PARCELAS" is "1", in the order of their due dates; a title that replaced own
// title i that number, "-R" and its position; "@DOCUMENTO" in the fee payables of a replacing
// title becomes its number, and its settled bank movements take it. One level of replacement.
// Runs on `conn` inside the caller's transaction.
void number_titles(db::Connection& conn, const std::string& fiou_pkey, const std::string& number);

// The FCI numbers of the items, filled once the document has its number; installed by the
// item adjustments. Nothing is done without one.
void install_fci_adjuster(std::function<void(const std::string& fiou_pkey)> adjuster);

}  // namespace fiscal::nfe
