// The store of an outgoing item's export details (Fiscal_Document_Out_Item_Exportacao): a
// drawback concession number and the indirect-export group, any number per item.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"

namespace invoicing::subforms {

struct ExportDetail {
  std::string key;  // empty for a new row
  std::string item_key, drawback, registration, access_key;
  vb::Currency qty;
};

// The item's rows, in key order.
std::vector<ExportDetail> export_details_of(const std::string& fiot_pkey);
std::optional<ExportDetail> export_detail(const std::string& itexp_id);
// Inserts (empty key) or updates the row; empty texts are written as empty texts.
void save_export_detail(const ExportDetail& d);
void delete_export_detail(const std::string& itexp_id);

}  // namespace invoicing::subforms
