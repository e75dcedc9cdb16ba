// The XML security library (xmlsec1 over OpenSSL), made ready once for the process by whoever
// first signs or verifies an NF-e signature. It is never shut down: other users of libxml2 keep
// running until the program ends.
#pragma once

namespace fiscal::nfe {

// True when xmlsec and its crypto engine are ready (started now or before). Base-64 values are
// written without line breaks, as the NF-e layout wants inside a signature.
bool xmlsec_library_ready();

}  // namespace fiscal::nfe
