// The NFS-e screens' requests to the connector program: one message, the caller waiting for
// the program to end, and the text the screens show when it failed.
#pragma once

#include <string>

namespace invoicing::nfse {

struct ConnectorReply {
  bool ok = false;
  std::string failure;  // the text to show when not ok
};

ConnectorReply ask_connector(const std::string& subject, const std::string& value,
                             const std::string& site);

}  // namespace invoicing::nfse
