/*
 * Both accessors return references into the session's state, so functions installed there are
 * reached by later callers.
 */
#include "purchasing/production_link.h"

#include "core/session/session_context.h"

namespace purchasing::replenishment {

ProductionLink& production_link() { return Session().State<ProductionLink>(); }

ProductionScreens& production_screens() { return Session().State<ProductionScreens>(); }

}  // namespace purchasing::replenishment
