// Filling the inbound document from a supplier's NF-e staged by the connector: the header
// (issuer, series, number, issue date, model 55, access key, XML file), one row per staged
// item linked to a product of the register, with the issuer's tax values, the NF-e's totals
// and the instalments it bills (cobr/dup) as the document's payables; then the apportionment
// (switched off, so the NF-e's shares stand) and the totals with item recalculation off. An
// NF-e already entered as a document is refused with the document left as it was; every
// staged item is accounted for: those without a product are listed, never silently dropped.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/connection.h"
#include "purchasing/inbound/inbound_document.h"

namespace purchasing::inbound {

struct NfeFillResult {
  bool filled = false;
  std::string already_entered_as;      // the number of the document that holds this NF-e
  std::vector<std::string> unlinked;   // "item - code - description" of items left out
  std::vector<std::string> not_split;  // grade items added whole (the split was declined)
};

// The split of a grade item's quantity over the children of its product: each child's key with
// its quantity, nullopt when the user did not split it.
using GradeSplit = std::function<std::optional<std::vector<std::pair<std::string, double>>>(
    const std::string& parent_pkey, double quantity)>;

// A grade item split over children: one item per child with the child's own code, description,
// NCM and purchase price, and the item's amounts apportioned by quantity (the last child takes
// what the rounding left).
std::vector<InboundItemValues> split_grade_item(
    const InboundItemValues& item, const std::vector<std::pair<std::string, double>>& children);

// `dist_pkey` is the supplier key of the issuer, `cust_pkey` the customer key of a returning
// customer (one of them given); `file_name` and `path` name the XML file to store with the
// document (empty when none).
NfeFillResult Preenche_Nota_XML(db::Connection& conn, InboundDocument& doc, std::int64_t ide_id,
                                const std::string& dist_pkey, const std::string& cust_pkey,
                                const std::string& file_name, const std::string& path,
                                const GradeSplit& split = {});

}  // namespace purchasing::inbound
