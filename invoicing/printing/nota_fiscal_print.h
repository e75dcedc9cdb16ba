// The prints of an issued document: the DANFE of an NF-e through the report runtime (with its
// instalments, body texts, bank slips and a PDF copy beside the authorised XML), the NFC-e
// through the connector, and a service document as its RPS or, once authorised, as its NFS-e
// in the way of its series' municipal standard.
//
// A document is marked printed only when its print really happened: a missing template, a
// missing PDF folder or a failed export leaves the mark as it was; a cancelled NFS-e keeps its
// status. PDF copies already in their folder (in any letter case) are never replaced.
#pragma once

#include <string>

namespace invoicing::printing {

// Prints the document by the model of its series ("55" NF-e, "65" NFC-e, "NFSE" service).
// `print_bank_slips` (NF-e only) is cleared when printing without fiscal value; `prepare_only`
// prepares the report without a window (the PDF copy is still made); `pdf_folder` ends with a
// separator, empty for the document's authorised folder. A prepare-only call on a service
// document without protocol does nothing: an RPS has no PDF copy to prepare.
void Print_DANFE(const std::string& sFiou_Pkey, bool& print_bank_slips, bool prepare_only,
                 const std::string& pdf_folder, bool without_fiscal_value);

// Gives the document (and its receivable titles) the number "RPS" + its RPS number zero-filled
// to 7, in one transaction, then previews the series' RPS template; with `print_bank_slips`
// the bank slips of its group document (or its own) are printed.
void Print_RPS(const std::string& sFiou_Pkey, bool print_bank_slips);

// Prints an authorised NFS-e: "GINFES", "TIPLAN", "DSF_v203" and "CHAPECO" open its municipal
// page, "DSF" previews (or only prepares) the series' NFS-e template and keeps
// "NFSE_<number>.pdf" in `pdf_folder`; either marks it printed. Other standards print nothing.
void Print_NFSE(const std::string& sFiou_Pkey, bool print_bank_slips, bool prepare_only,
                const std::string& pdf_folder);

// The folder of the document's authorised files: the branch's transmitter root (setting
// "NFE_UNINFE_PATH") + "Enviado/Autorizados/" + the month "yyyyMM" + "/"; empty when the
// setting or the month is blank.
std::string authorised_folder(const std::string& site, const std::string& month);

}  // namespace invoicing::printing
