#include "core/services/product_party_links.h"

#include "core/services/installed_service.h"
#include "core/session/session_context.h"

namespace core {

ProductPartyLinks& product_party_links() { return Session().State<ProductPartyLinks>(); }

void product_link_missing(const char* what) {
  installed_service_missing(what, "o módulo de produtos não foi iniciado", "ProductPartyLinks");
}

}  // namespace core
