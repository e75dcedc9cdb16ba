/*
 * Returns the session's hook table by reference, so callers can install functions in it.
 */
#include "products/browser/product_browser_hooks.h"

#include "core/session/session_context.h"

namespace products::browser {

ProductBrowserServices& product_browser_services() {
  return Session().State<ProductBrowserServices>();
}

}  // namespace products::browser
