// How other screens show one title: a fresh instance of the title's form, loaded with the key,
// shown modally and dropped when it closes.
#pragma once

#include <functional>
#include <string>

namespace finance::titles {

struct ShowTitleOptions {
  bool updatable = false;
  // The invoice details button enabled for the caller (the title console does).
  bool invoice_details = false;
};

void show_receivable(const std::string& key, const ShowTitleOptions& options = {});
void show_payable(const std::string& key, const ShowTitleOptions& options = {});

// The billing-group view of the invoicing area, installed by it for the session: the
// receivable form's document button opens a group of documents by its key through it.
struct InvoiceGroupViewer {
  std::function<void(const std::string& group_key)> show;
};
InvoiceGroupViewer& invoice_group_viewer();

}  // namespace finance::titles
