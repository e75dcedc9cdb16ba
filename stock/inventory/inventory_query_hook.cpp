/*
 * Keeps one opener function in the session's state, so the console can start the query without
 * depending on it; while none is installed, the command shows a notice instead.
 */
#include "stock/inventory/inventory_query_hook.h"

#include "core/services/hook_registry.h"
#include "core/session/session_context.h"

namespace stock {
namespace {

struct InventoryQueryOpener {
  std::function<void()> open;
};

}  // namespace

void open_inventory_query() {
  const auto& open = Session().State<InventoryQueryOpener>().open;
  if (!open) return core::services::show_not_built("Consultas Comparativas");
  open();
}

void set_inventory_query_opener(std::function<void()> opener) {
  Session().State<InventoryQueryOpener>().open = std::move(opener);
}

}  // namespace stock
