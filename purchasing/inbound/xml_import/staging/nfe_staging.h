// The staging of a supplier's (or a customer's) NF-e XML file: the file is read as hostile
// input (a size limit known before reading, no document type declaration, no entity, nothing
// fetched from outside), checked (the access key and its check digit, the issuer's CNPJ or CPF
// and that it is the one the key names, a recipient with a valid document, numbers and dates
// that are numbers and dates, at most 990 items and 120 instalments) and only then written, in one
// transaction, as one NFE_IDE row and the rows that hang from it. The staged ids come from the
// concurrency-safe numbering inside that transaction. The connector's "IMPORTAR_XML" answers with
// it.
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
  bool chain_unchecked = false;        // no trusted roots: the signer's chain was not checked
};

struct StagingOptions {
  // The user was told that no trusted roots are installed and chose to go on.
  bool accept_unchecked_chain = false;
  // The branch whose NF-e module, when set up, asks the authority for the key's situation.
  std::string site;
};

// Stages the file; nothing is written when it is refused. Before anything is written the
// document's authenticity is proven: its Id is "NFe" and the key, the key matches the
// document's own fields, the signature verifies under a certificate of the trusted roots
// (setting "NFE_ICP_RAIZES_PATH") that names the issuer, and, where the branch's NF-e module
// is set up, the authority holds the key as authorised with the same digest.
StagingResult stage_nfe_file(db::Connection& conn, const std::filesystem::path& file,
                             const StagingOptions& options = {});
// The same for the XML text itself (`name` is the file name the messages give).
StagingResult stage_nfe_text(db::Connection& conn, const std::string& xml, const std::string& name,
                             const StagingOptions& options = {});

}  // namespace purchasing::xml_import
