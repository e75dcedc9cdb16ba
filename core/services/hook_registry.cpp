#include "core/services/hook_registry.h"

#include <algorithm>

#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/vb/interaction.h"

namespace core::services {

void HookRegistry::declare(HookEntry entry) {
  for (HookEntry& e : entries_) {
    if (e.name == entry.name) {
      e = std::move(entry);
      return;
    }
  }
  entries_.push_back(std::move(entry));
}

const HookEntry* HookRegistry::find(const std::string& name) const {
  for (const HookEntry& e : entries_) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

std::string HookRegistry::not_built_feature(const void* slot) const {
  for (const auto& [s, feature] : not_built_) {
    if (s == slot) return feature;
  }
  return {};
}

void HookRegistry::record_not_built(const void* slot, std::string feature) {
  forget_not_built(slot);
  not_built_.emplace_back(slot, std::move(feature));
}

void HookRegistry::forget_not_built(const void* slot) {
  std::erase_if(not_built_, [slot](const auto& p) { return p.first == slot; });
}

HookRegistry& hook_registry() { return Session().State<HookRegistry>(); }

std::string not_built_text(const std::string& feature) {
  return "A função \"" + feature + "\" não está disponível nesta versão.";
}

void show_not_built(const std::string& feature) {
  if (vb::Interaction* desk = vb::current_interaction()) desk->set_pointer(vb::vbDefault);
  vb::MsgBox(not_built_text(feature), vb::vbInformation, core::kAppTitle);
}

}  // namespace core::services
