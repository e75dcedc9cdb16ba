// What the transfer console makes of the FTP component's reports: a line of a remote listing
// (shown in the status list, and a package entry collected for the download) and a server
// reply (shown in the FTP reply list with the place's password masked).
#pragma once

#include <optional>
#include <string>

namespace shell::transfer {

// One entry of a remote listing.
struct Cls_Files {
  std::string Nome;
  double Tamanho = 0;
};

struct ListingLine {
  std::optional<std::string> shown;  // what the status list gets, without date
  std::optional<Cls_Files> file;     // a package entry
};

// A line without ":" is shown as it stands (CR LF removed) and never collected; a line without
// ".VOQ" (any case) is neither shown nor collected; from any other the size and the name are
// read and the name shown.
ListingLine read_listing_line(const std::string& line);

// The reply without CR LF, every occurrence of `password` (any case) as 17 asterisks.
std::string masked_reply(const std::string& reply, const std::string& password);

}  // namespace shell::transfer
