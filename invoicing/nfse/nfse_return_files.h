// The folder where the transmitter leaves the municipalities' NFS-e answers ("nfse/Retorno"
// below a branch's transmitter folder) and the rules every reader of those files shares: the
// key a file's name carries, tag values taken from the raw text, the answer's date-times and
// the walk through one kind of file.
//
// A walk takes every file of a kind, the files that arrive meanwhile included. Each file's
// writes are one transaction, and the file is removed only once they are committed; a file the
// reader refuses (not XML, cut short, of another standard, an issued answer without its code)
// is left where it is with nothing written, and one that cannot be removed is not taken again
// by this session. Either is told once, as a text naming the file, in the walk's report.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace invoicing::nfse {

// "nfse/Retorno" below the transmitter folder.
std::filesystem::path return_folder(const std::filesystem::path& transmitter_folder);

// The key of a return file's name: the exact lower-case `suffix` removed, then the number at
// the start of the last `digits` characters (leading blanks and zeros skipped, reading up to
// the first character that is no digit), as decimal text; "0" when there is none.
std::string key_of(const std::string& file_name, std::string_view suffix, std::size_t digits);

// The text between the first "<tag>" and the first "</tag>" (letter case ignored), as it
// stands; empty when the opening tag is missing or the closing one does not follow it. With a
// prefix ("ns3"), "<ns3:tag>" is taken first and the plain tag only when that gives nothing.
std::string tag(std::string_view text, std::string_view name, std::string_view prefix = {});

// Whether `text` holds `piece`, letter case respected.
bool holds(std::string_view text, std::string_view piece);

// The id that follows `opening` (such as `<InfNfse Id="`, letter case ignored): the next
// `length` characters without double quotes and ">", trimmed; empty when it is missing.
std::string id_after(std::string_view text, std::string_view opening, std::size_t length);

// A date-time of an answer as 'yyyy-MM-dd HH:mm:ss', nullopt when it is no valid date:
//   Zone: "T" becomes a blank and a "-hh:mm" zone at the end is dropped;
//   ZoneOrHundredths: as Zone, then a 22-character text that is still no date loses its
//     hundredths ("2015-03-02 14:05:09.27");
//   Hundredths: "T" becomes a blank and ".ss" after the seconds is dropped.
enum class TimeStyle { Zone, ZoneOrHundredths, Hundredths };
std::optional<std::string> answer_time(std::string_view value, TimeStyle style);

// What a walk tells its caller: one text per file left behind (refused, or not removable),
// each file told once per session.
struct ReturnReport {
  std::vector<std::string> problems;
};

// One return file in hand: where it is, its name and its text (lines joined with CR LF).
struct ReturnFile {
  std::filesystem::path path;
  std::string name;
  std::string text;
};

// What the work on a file answers: nullopt when it is done (the file is then removed), or why
// it was refused (the file stays and nothing of it is written).
using Refusal = std::optional<std::string>;
using FileWork = std::function<Refusal(const ReturnFile& file)>;

// Walks the files of `folder` whose names end with `suffix` (letter case ignored), in name
// order, leaving out those `skip` names. Database errors and unreadable files end the walk and
// reach the caller, the file in hand left in place with nothing of it written.
void read_kind(const std::filesystem::path& folder, std::string_view suffix, ReturnReport& report,
               const FileWork& work, const std::function<bool(const std::string&)>& skip = {});

// How a return file is removed once its work is committed: true when it is gone. By default
// the file system's removal; session state, so that a test can make it fail.
using FileRemover = std::function<bool(const std::filesystem::path&, std::error_code&)>;
FileRemover& file_remover();

// The refusal of a file that does not parse as XML.
Refusal refuse_unless_xml(const ReturnFile& file);

}  // namespace invoicing::nfse
