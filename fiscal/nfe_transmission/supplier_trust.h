// The proof that an NF-e or CT-e from outside (a supplier's document, imported or attached to
// an inbound document) is authentic, before anything of it is taken: the Id of its information
// block is the prefix and the access key; the key's check digit holds and its digits repeat the
// document's state, year and month, issuer, model, series and number; its signature verifies
// under a certificate that chains to the trusted roots and names the issuer; and, where the
// branch's NF-e module is set up, the authority holds the key as authorised, with the digest
// of this very document. Each refusal says why in Portuguese.
#pragma once

#include <string>
#include <string_view>

#include "platform/db/connection.h"

namespace fiscal::nfe_transmission {

struct SupplierCheckOptions {
  bool cte = false;                     // a CT-e instead of an NF-e
  bool accept_unchecked_chain = false;  // the user chose to go on without trusted roots
  std::string site;                     // the branch whose NF-e module asks the authority
};

struct SupplierCheck {
  std::string problem;           // empty when the document is taken
  bool chain_unchecked = false;  // no trusted roots installed
  std::string key;               // the access key, once read
};

// Whether the trusted roots of the setting "NFE_ICP_RAIZES_PATH" are installed.
bool trusted_roots_installed(db::Connection& conn);

SupplierCheck check_supplier_document(db::Connection& conn, std::string_view xml,
                                      const SupplierCheckOptions& options);

}  // namespace fiscal::nfe_transmission
