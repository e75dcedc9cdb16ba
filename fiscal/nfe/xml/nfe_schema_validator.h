// Validation of the NF-e, its authorised envelope and the event envelopes against the tax
// authority's published schemas, with libxml2. The schemas are read from the folder of setting
// "NFE_XSD_PATH" (so that a newer package replaces them without a new program), else from the
// copy installed with the program (<program folder>/../share/voqmarn/xsd, or beside the
// program), else from the source tree's copy; the package in force sits in "PL_010b" and the
// event schemas in "PL_009_V4". A parsed schema is kept per file for the session's process.
//
// Each schema error becomes one Portuguese line that names the field by its tag path
// ("NFe/infNFe/emit/CNPJ"), so the user sees which field is wrong.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fiscal::nfe::xml {

enum class NfeSchema {
  Nfe,            // NFe (nfe_v4.00.xsd), signature included
  NfeProc,        // nfeProc, the authorised document (procNFe_v4.00.xsd)
  EnviNfe,        // enviNFe, the authorisation batch (enviNFe_v4.00.xsd)
  ConsReciNfe,    // consReciNFe (receipt query)
  ConsSitNfe,     // consSitNFe (situation query)
  ConsStatServ,   // consStatServ (service status)
  EnvEvento,      // envEvento, generic event envelope (PL_009_V4/envEvento_v1.00.xsd)
  EnvEventoCanc,  // cancellation event (PL_009_V4/envEventoCancNFe_v1.00.xsd)
  EnvCCe,         // correction letter (PL_009_V4/envCCe_v1.00.xsd)
  ProcEventoNfe,  // procEventoNFe (PL_009_V4/procEventoNFe_v1.00.xsd)
};

struct SchemaError {
  std::string path;     // tag path of the field, "NFe/infNFe/det[2]/prod/NCM"; may be empty
  std::string field;    // the field's tag, "NCM"
  std::string message;  // the Portuguese line shown to the user (names the field)
  std::string detail;   // libxml2's own text, for the log
  int line = 0;
};

struct ValidationResult {
  std::vector<SchemaError> errors;
  bool valid() const { return errors.empty(); }
  // Every message, one per line (at most `limit`, then "... e mais N erro(s).").
  std::string text(std::size_t limit = 10) const;
};

// The folder that holds "PL_010b" and "PL_009_V4", as described above.
std::filesystem::path schema_folder();

// The XML against the schema of `kind`, from `folder` (empty: schema_folder()).
ValidationResult validate(std::string_view xml, NfeSchema kind,
                          const std::filesystem::path& folder = {});

// The signed NFe (or an nfeProc, told by its root) against its schema: what the sender checks
// before transmission.
ValidationResult validate_nfe(std::string_view signed_xml,
                              const std::filesystem::path& folder = {});

// The unsigned NFe as built by build_nfe_xml: validated with a placeholder Signature of the
// schema's shape appended, so that every error found is one of the document's own fields.
ValidationResult validate_unsigned(std::string_view unsigned_xml,
                                   const std::filesystem::path& folder = {});

}  // namespace fiscal::nfe::xml
