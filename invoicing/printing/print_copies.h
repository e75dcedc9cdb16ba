// The PDF copy of a printed document kept in a folder (the DANFE beside the authorised XML,
// the NFS-e of the DSF standard): written once, never replacing a file of that name in any
// letter case.
#pragma once

#include <string>

#include "platform/reports/report.h"

namespace invoicing::printing {

enum class CopyResult { Written, AlreadyThere, NoFolder, Failed };

// Exports the prepared report as PDF to `folder` + `file_name` unless the folder already holds
// that name; NoFolder when the folder is empty or missing, Failed when examining the folder or
// the export raised. Never raises, never shows anything.
CopyResult keep_pdf_copy(reports::Report& report, const std::string& folder,
                         const std::string& file_name);

}  // namespace invoicing::printing
