/*
 * Gives access to the one ProductPartyLinks object kept in the session's state, and turns a
 * missing link into a run-time error.
 */
#include "core/product_party_links.h"

#include "core/session_context.h"
#include "platform/vb/error.h"

namespace core {

ProductPartyLinks& product_party_links() { return Session().State<ProductPartyLinks>(); }

void product_link_missing(const char* what) {
  throw vb::RuntimeError(
      vb::kInvalidProcedureCall,
      std::string(what) + " não está disponível: o módulo de produtos não foi iniciado.",
      "ProductPartyLinks");
}

}  // namespace core
