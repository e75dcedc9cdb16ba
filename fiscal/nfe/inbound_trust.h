// What the system checks of an NF-e or CT-e XML that comes from outside (a supplier's
// authorised document, the transmitter's return files) before it trusts and stores it: a file
// no larger than the limit, read only once that is known; an access key of 44 digits whose
// check digit is right; and the XML signature of the document's information block, verified
// with the certificate the signature carries, so a document with no signature or edited after
// signing is refused. Each check answers with the reason in Portuguese, empty when it passes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fiscal::nfe {

// The largest XML file read: an authorised NF-e of the most items a document may carry stays
// far below it.
inline constexpr std::uintmax_t kMaxXmlFileBytes = 20u * 1024u * 1024u;

// Why the file cannot be taken: missing, unreadable, empty or larger than the limit.
std::string xml_file_problem(const std::filesystem::path& file);

// The file's bytes after xml_file_problem passed; empty when it cannot be read.
std::string read_xml_file(const std::filesystem::path& file);

// True for exactly 44 digits whose last one is the modulus-11 check digit of the other 43.
bool access_key_valid(std::string_view key);

// Why the document's signature does not hold: missing, not of the element whose Id is `id`
// ("NFe" or "CTe" and the access key), or failing its verification.
std::string signature_problem(std::string_view xml, const std::string& id);

}  // namespace fiscal::nfe
