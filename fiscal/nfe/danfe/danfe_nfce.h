// The DANFE NFC-e: the consumer's receipt of an NFC-e, laid out by the report runtime from the
// template "DANFE_NFCe.rpt" on an 80 mm roll. The document's own rows give the issuer, items and
// totals; its authorised XML (else the extension row) gives the QR code text and the address
// where the key is consulted; the payment lines, the consumer and the approximate taxes come
// from the same reading the NF-e builder makes. Nothing is written to the database: the caller
// marks the document printed once the receipt went out.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace db {
class Connection;
}
namespace reports {
class Report;
}

namespace fiscal::nfe::danfe {

inline constexpr const char* kDanfeNfceTemplate = "DANFE_NFCe.rpt";

struct PreparedDanfe {
  std::shared_ptr<reports::Report> report;  // null when it could not be prepared
  std::string error;                        // why, in Portuguese
};

// The report of NFC-e `fiou_pkey`, its formulas given, from the template in `report_folder`
// (empty: setting "Report_Directory", else the program's report folder).
PreparedDanfe prepare_danfe_nfce(db::Connection& conn, const std::string& fiou_pkey,
                                 const std::filesystem::path& report_folder = {});

// Where the receipt goes: a PDF file when `pdf` is given, else the workstation's printer.
struct DanfeNfceOutput {
  std::filesystem::path pdf;
  std::filesystem::path report_folder;
};
// Prints the DANFE NFC-e; an empty text when it went out, else the Portuguese reason.
std::string print_danfe_nfce(db::Connection& conn, const std::string& fiou_pkey,
                             const DanfeNfceOutput& output);

}  // namespace fiscal::nfe::danfe
