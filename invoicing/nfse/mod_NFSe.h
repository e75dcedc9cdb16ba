// mod_NFSe: the readers of the municipalities' NFS-e answers that the transmitter leaves in
// "nfse/Retorno" below a branch's transmitter folder, one per family of municipal standards.
// Each reads the error files, batch receipts and queries of its standard, finds the outgoing
// document each answers (by RPS number, or for DSF by the system's batch number) and writes
// the outcome onto it: status text, receipt, verification code, XML, e-mail flag and the
// NFS-e number as the document's number. The rules they share (keys, tags, dates, one
// transaction per file, removal, files refused) are in nfse_return_files.h; what a reader
// could not take is told in the report.
#pragma once

#include <filesystem>
#include <string>

#include "invoicing/nfse/nfse_return_files.h"

namespace mod_NFSe {

using invoicing::nfse::ReturnReport;

// GINFES: documents are matched by RPS number across every branch.
void Processar_Retorno_GINFES(const std::filesystem::path& folder, ReturnReport& report);
// TIPLAN (and CHAPECO) and DSF_v203: matched by RPS number within the branch; the issued
// NFS-e keeps its document's status.
void Processar_Retorno_TIPLAN(const std::filesystem::path& folder, const std::string& branch,
                              ReturnReport& report);
void Processar_Retorno_DSF_v203(const std::filesystem::path& folder, const std::string& branch,
                                ReturnReport& report);
// DSF: whole batches of the branch. `result` is emptied, then set by each answer of note that
// was read (the last one wins), so a waiting screen knows that something arrived.
void Processar_Retorno_DSF(const std::filesystem::path& folder, std::string& result,
                           const std::string& branch, ReturnReport& report);

}  // namespace mod_NFSe
