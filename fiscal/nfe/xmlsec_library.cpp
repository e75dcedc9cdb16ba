#include "fiscal/nfe/xmlsec_library.h"

#include <libxml/parser.h>
#include <xmlsec/base64.h>
#include <xmlsec/crypto.h>
#include <xmlsec/xmlsec.h>

#include <mutex>

namespace fiscal::nfe {

bool xmlsec_library_ready() {
  // The library's own state is process-wide, so its start is too.
  static std::once_flag once;
  static bool ready = false;
  std::call_once(once, [] {
    xmlInitParser();
    ready = xmlSecInit() >= 0 && xmlSecCheckVersion() == 1 && xmlSecCryptoAppInit(nullptr) >= 0 &&
            xmlSecCryptoInit() >= 0;
    if (ready) xmlSecBase64SetDefaultLineSize(0);
  });
  return ready;
}

}  // namespace fiscal::nfe
