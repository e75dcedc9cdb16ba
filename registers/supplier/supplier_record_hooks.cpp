#include "registers/supplier/supplier_record_hooks.h"

#include "core/session/session_context.h"

namespace registers::supplier_record {
namespace {

struct Hooks {
  CompanionOpener contacts;
  CompanionOpener crm_events;
};

CompanionOpener& slot(Companion which) {
  Hooks& hooks = Session().State<Hooks>();
  return which == Companion::Contacts ? hooks.contacts : hooks.crm_events;
}

}  // namespace

void install_companion(Companion which, CompanionOpener opener) { slot(which) = std::move(opener); }

const CompanionOpener* companion(Companion which) {
  const CompanionOpener& opener = slot(which);
  return opener ? &opener : nullptr;
}

}  // namespace registers::supplier_record
