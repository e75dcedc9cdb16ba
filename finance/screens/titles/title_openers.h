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

// The invoicing area's views, installed by it for the session: the receivable form's document
// button opens the title's document, or its group of documents, by key through them.
struct InvoiceGroupViewer {
  std::function<void(const std::string& group_key)> show;
  std::function<void(const std::string& document_key)> show_document;
};
InvoiceGroupViewer& invoice_group_viewer();

// The bank file exchange's detail of one recorded CNAB file, installed by that area: the
// receivable form's file button opens the file of the selected line through it.
struct CnabFileViewer {
  std::function<void(const std::string& cnfi_pkey)> show;
};
CnabFileViewer& cnab_file_viewer();

}  // namespace finance::titles
