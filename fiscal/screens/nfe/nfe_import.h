// Where no transmitter is configured, the workbench's "Processar Retorno" imports the
// authorised NF-e files of a branch's receive folder into their documents by access key; and
// the guarded folder test the workbench's reload uses on the transmitter's folders.
#pragma once

#include <filesystem>
#include <string>

namespace fiscal::nfe {

// frmFaturamento.Processar_Retorno_NFe: with the transmitter in use (`uninfe`) it only
// refreshes the workbench. Otherwise each "*.xml" of the branch's "NFE_RECEIVE_PATH" (used as
// a name prefix, as stored) that carries a protocol and the access key of a document is
// stored into it (protocol, file name, text and bytes) and deleted, with the document's
// request file "<key>-nfe.xml" of "NFE_SEND_PATH"; a file of no document stays. A blank
// setting reads no folder. Ends with the refresh and "Retorno Processado".
void Processar_Retorno_NFe(bool uninfe, const std::string& branch);

// frmFaturamento.Safe_Dir: the name of the first ordinary file matching `pattern` (a path
// whose file name may hold "*", compared without regard to case); empty when none matches or
// the folder cannot be read.
std::string Safe_Dir(const std::filesystem::path& pattern);

}  // namespace fiscal::nfe
