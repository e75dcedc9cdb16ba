// What the series change of a released order or a pending outgoing document reads and writes:
// the record's branch, the document's status and group, the model of a series, whether the
// document holds products or services, and the new series.
#pragma once

#include <string>

namespace invoicing::workbench {

// The branch of the order (vivi_site) or, with no order key, of the document (fiou_site).
std::string series_branch(const std::string& vivi_pkey, const std::string& fiou_pkey);
// The document's status, trimmed; empty when there is no document.
std::string document_status(const std::string& fiou_pkey);
// The group of documents issued together that the document belongs to; empty when alone.
std::string group_of_document(const std::string& fiou_pkey);
std::string series_model(const std::string& seri_pkey);
// Whether the document has an item of a product whose prod_service is the given flag.
bool document_has_items(const std::string& fiou_pkey, bool services);

// The new series of the order (its export date cleared) or, with no order key, of the
// document (a consumer NF-e series also marks the document for the final consumer).
void write_series(const std::string& vivi_pkey, const std::string& fiou_pkey,
                  const std::string& seri_pkey);

}  // namespace invoicing::workbench
