// The statements on another company database of the installation that the import of an own
// outbound NF-e reads: its branches, its NF-e series, the authorised outbound document of a
// branch, series and number, and that document's stored XML. Every value is a parameter.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/value.h"

namespace db {
class Connection;
}

namespace purchasing::xml_import::inter {

struct Branch {
  std::string code, alias, document;  // document: the CNPJ's digits
};
std::vector<Branch> branches(db::Connection& other);

struct Series {
  std::string key, name;
};
std::vector<Series> nfe_series(db::Connection& other);

struct OutboundDocument {
  std::string key, access_key, customer, customer_document;
  std::string street, number, district, city, state, zip;
  db::Value issued, value;
};
// The authorised NF-e of the branch, series and number (zero-filled to 10), if any.
std::optional<OutboundDocument> find_document(db::Connection& other, const std::string& site,
                                              const std::string& series, const std::string& number);

struct StoredXml {
  std::string file_name, xml;
};
std::optional<StoredXml> stored_xml(db::Connection& other, const std::string& document_key);

}  // namespace purchasing::xml_import::inter
