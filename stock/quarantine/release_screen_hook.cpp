#include "stock/quarantine/release_screen_hook.h"

#include "core/services/hook_registry.h"
#include "core/session/session_context.h"

namespace stock {
namespace {

struct ReleaseOpeners {
  std::function<void(const std::string&)> inbound, production_order;
};

void open(const std::function<void(const std::string&)>& opener, const std::string& key) {
  if (!opener) return core::services::show_not_built("Liberação de Materiais em Quarentena");
  opener(key);
}

}  // namespace

void open_quarantine_release(const std::string& inbound_document_key) {
  open(Session().State<ReleaseOpeners>().inbound, inbound_document_key);
}

void open_quarantine_release_of_order(const std::string& production_order_key) {
  open(Session().State<ReleaseOpeners>().production_order, production_order_key);
}

void set_quarantine_release_openers(std::function<void(const std::string&)> inbound,
                                    std::function<void(const std::string&)> production_order) {
  auto& openers = Session().State<ReleaseOpeners>();
  openers.inbound = std::move(inbound);
  openers.production_order = std::move(production_order);
}

}  // namespace stock
