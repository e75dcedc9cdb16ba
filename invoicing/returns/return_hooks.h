// What other areas give the sales return screen: the viewer of one outgoing fiscal document
// ("Detalhes NF"), which the document viewer's area installs. Without it the button says the
// viewer is not available yet. Session state, installed once.
#pragma once

#include <functional>
#include <string>

namespace invoicing::returns {

struct ReturnHooks {
  std::function<void(const std::string& fiou_pkey)> document_viewer;
};
ReturnHooks& return_hooks();

// Previews the credit voucher of a customer credit ("Finance_Contra_Vale.rpt", maximised,
// titled "Contra Vale - PREVIEW").
void PrintVale(const std::string& cred_pkey);

}  // namespace invoicing::returns
