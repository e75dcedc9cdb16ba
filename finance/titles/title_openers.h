// How other screens show one title: a fresh instance of the title's form, loaded with the key,
// shown modally and dropped when it closes.
#pragma once

#include <string>

namespace finance::titles {

struct ShowTitleOptions {
  bool updatable = false;
  // The invoice details button enabled for the caller (the title console does).
  bool invoice_details = false;
};

void show_receivable(const std::string& key, const ShowTitleOptions& options = {});
void show_payable(const std::string& key, const ShowTitleOptions& options = {});

}  // namespace finance::titles
