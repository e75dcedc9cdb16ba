// Filling the inbound document from a supplier's NF-e staged by the connector: the header
// (issuer, series, number, issue date, model 55, access key, XML file), one row per staged
// item linked to a product of the register, with the issuer's tax values, and the NF-e's
// totals; then the apportionment (switched off, so the NF-e's shares stand) and the totals
// with item recalculation off. An NF-e already entered as a document is refused with the
// document left as it was; every staged item is accounted for: those without a product are
// listed, never silently dropped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "purchasing/inbound/inbound_document.h"

namespace purchasing::inbound {

struct NfeFillResult {
  bool filled = false;
  std::string already_entered_as;      // the number of the document that holds this NF-e
  std::vector<std::string> unlinked;   // "item - code - description" of items left out
  std::vector<std::string> not_split;  // grade items added whole, to be split by the user
};

// `dist_pkey` is the supplier key of the issuer, `cust_pkey` the customer key of a returning
// customer (one of them given); `file_name` and `path` name the XML file to store with the
// document (empty when none).
NfeFillResult Preenche_Nota_XML(db::Connection& conn, InboundDocument& doc, std::int64_t ide_id,
                                const std::string& dist_pkey, const std::string& cust_pkey,
                                const std::string& file_name, const std::string& path);

}  // namespace purchasing::inbound
