// The staging of a supplier's (or a customer's) NF-e XML file: the file is read as hostile
// input (a size limit known before reading, no document type declaration, no entity, nothing
// fetched from outside), checked (the access key and its check digit, the issuer's CNPJ or CPF
// and that it is the one the key names, a recipient with a valid document, numbers and dates
// that are numbers and dates, at most 990 items) and only then written, in one transaction, as
// one NFE_IDE row and the rows that hang from it. The staged ids come from the concurrency-safe
// numbering inside that transaction. The connector's "IMPORTAR_XML" answers with it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace db {
class Connection;
}

namespace purchasing::xml_import {

struct StagingResult {
  std::optional<std::int64_t> ide_id;  // set when staged
  std::string error;                   // why not, in Portuguese
};

// Stages the file; nothing is written when it is refused.
StagingResult stage_nfe_file(db::Connection& conn, const std::filesystem::path& file);
// The same for the XML text itself (`name` is the file name the messages give).
StagingResult stage_nfe_text(db::Connection& conn, const std::string& xml, const std::string& name);

}  // namespace purchasing::xml_import
