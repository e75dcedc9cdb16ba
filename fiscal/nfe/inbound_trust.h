// What the system checks of an NF-e or CT-e XML that comes from outside (a supplier's
// authorised document, the transmitter's return files) before it trusts and stores it: a file
// no larger than the limit, read only once that is known; an access key of 44 digits whose
// check digit is right; and the XML signature of the document's information block, verified
// with the certificate the signature carries, so a document with no signature or edited after
// signing is refused. Each check answers with the reason in Portuguese, empty when it passes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace fiscal::nfe {

// The largest XML file read where no database is at hand to name the limit (the transmitter's
// return and event files): an authorised NF-e of the most items a document may carry stays far
// below it.
inline constexpr std::uintmax_t kMaxXmlFileBytes = 20u * 1024u * 1024u;

// Why the file cannot be taken: missing, unreadable, empty or larger than kMaxXmlFileBytes.
std::string xml_file_problem(const std::filesystem::path& file);

// The file's bytes after xml_file_problem passed; empty when it cannot be read.
std::string read_xml_file(const std::filesystem::path& file);

// The bytes of a document from outside (a supplier's NF-e or CT-e, imported or attached), its
// size checked before it is read against the limit of imported files read on `conn` (the
// setting "ARQUIVO_IMPORTACAO_LIMITE_MB"); nullopt, with `problem` saying why, when it cannot
// be taken.
std::optional<std::string> read_outside_xml(const std::filesystem::path& file, db::Connection& conn,
                                            std::string& problem);

// True for exactly 44 digits whose last one is the modulus-11 check digit of the other 43.
bool access_key_valid(std::string_view key);

// Why the document's signature does not hold: missing, not of the element whose Id is `id`
// ("NFe" or "CTe" and the access key), or failing its verification.
std::string signature_problem(std::string_view xml, const std::string& id);

// The setting naming the folder of the certificates the signature of a document from outside
// must chain to: the ICP-Brasil root certificates and those of its issuing authorities (PEM or
// DER files, as the authority publishes them).
inline constexpr const char* kTrustedRootsSetting = "NFE_ICP_RAIZES_PATH";

// The certificate files of the folder (*.pem, *.crt, *.cer, *.der); none when it is blank or
// cannot be read.
std::vector<std::filesystem::path> trusted_root_files(const std::filesystem::path& folder);

// How far a document from outside is trusted: the roots its signer must chain to, and whether
// the user agreed to go on when there are none to check the chain against.
struct SignerTrust {
  std::filesystem::path roots_folder;
  bool accept_unchecked_chain = false;
};

// What the signature of a supplier's document proves.
struct SignerVerdict {
  std::string problem;           // why the document is refused; empty when it is taken
  bool chain_unchecked = false;  // no roots installed: the chain was not checked
  std::string digest;            // the signed DigestValue (base64), as the authority keeps it
};

// The signature of the element whose Id is `id`, proven: it verifies; the certificate it
// carries chains, at the emission time `signed_at` (seconds since 1970; 0: now), to a
// certificate of the trust's folder; and that certificate names `issuer_document` (the CNPJ of
// the ICP-Brasil e-CNPJ, in its subject alternative name or after the ":" of its common name;
// a CPF likewise). With no root in the folder the chain is left unchecked: refused, saying
// so, unless the trust accepts it.
SignerVerdict verify_signer(std::string_view xml, const std::string& id,
                            const std::string& issuer_document, const SignerTrust& trust,
                            long long signed_at = 0);

// The fields an access key repeats, as the document states them.
struct KeyFields {
  std::string state_code;  // cUF
  std::string emitted;     // dhEmi or dEmi ("2026-03-05...")
  std::string issuer;      // CNPJ, or CPF
  std::string model, series, number;
};
// Why the key does not match the document's own fields (state, year and month, issuer, model,
// series, number), naming the first that differs; empty when all match.
std::string key_fields_problem(const std::string& key, const KeyFields& fields);

}  // namespace fiscal::nfe
