// The registry of the service hooks through which an area reaches the areas built after it.
// Each hook struct is declared here once, with every one of its members: the declaration
// counts the struct's fields at compile time, so a member added to a hook struct without its
// declaration does not build. The program's start declares every hook and installs it; the
// start test walks this registry and finds every hook of a built area installed.
//
// A hook of a feature that is not part of this version is installed with install_not_built:
// it tells the user, in Portuguese and naming the feature, that the feature is not available,
// and does nothing else (a call that answers gives back the empty answer: false, nothing, no
// rows), so that no caller goes on as if it had worked.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace core::services {

// One hook: its area and name ("sales", "SellOrderServices.add_crm_event"), whether it holds
// a function now, and where it lives (to tell a not-built stand-in from a real service).
struct HookEntry {
  std::string area;
  std::string name;
  std::function<bool()> installed;
  std::function<const void*()> slot;
};

class HookRegistry {
 public:
  // Adds a hook; declaring a name again replaces the earlier entry.
  void declare(HookEntry entry);
  const std::vector<HookEntry>& entries() const { return entries_; }
  const HookEntry* find(const std::string& name) const;

  // The feature a not-built stand-in was installed for in `slot`; empty when the slot holds
  // a real service (or nothing).
  std::string not_built_feature(const void* slot) const;
  void record_not_built(const void* slot, std::string feature);
  void forget_not_built(const void* slot);

 private:
  std::vector<HookEntry> entries_;
  std::vector<std::pair<const void*, std::string>> not_built_;
};

// The session's registry.
HookRegistry& hook_registry();

// "A função "<feature>" não está disponível nesta versão.", shown to the user.
std::string not_built_text(const std::string& feature);
void show_not_built(const std::string& feature);

namespace detail {

struct AnyField {
  template <class T>
  operator T() const;
};

// How many fields an aggregate has: the most initializers it takes.
template <class S, class... A>
constexpr std::size_t field_count() {
  if constexpr (requires { S{A{}..., AnyField{}}; }) {
    return field_count<S, A..., AnyField>();
  } else {
    return sizeof...(A);
  }
}

template <class T>
bool holds(const T& value) {
  if constexpr (requires { static_cast<bool>(value); }) {
    return static_cast<bool>(value);
  } else {
    return true;
  }
}

}  // namespace detail

// One member of a hook struct, by name.
template <class S, class M>
struct HookMember {
  const char* name;
  M S::*member;
};

template <class S, class M>
HookMember<S, M> member(const char* name, M S::*m) {
  return {name, m};
}

// Declares every member of the hook struct that `accessor` gives: names "<group>.<member>".
template <class S, class... M>
void declare_group(HookRegistry& registry, const char* area, const char* group, S& (*accessor)(),
                   HookMember<S, M>... members) {
  static_assert(sizeof...(M) == detail::field_count<S>(),
                "every member of a hook struct is declared in the hook registry");
  (registry.declare(
       {area, std::string(group) + "." + members.name,
        [accessor, m = members.member] { return detail::holds(accessor().*m); },
        [accessor, m = members.member] { return static_cast<const void*>(&(accessor().*m)); }}),
   ...);
}

// Declares a hook that is one function on its own.
template <class F>
void declare_single(HookRegistry& registry, const char* area, const char* name, F& (*accessor)()) {
  registry.declare({area, name, [accessor] { return detail::holds(accessor()); },
                    [accessor] { return static_cast<const void*>(&accessor()); }});
}

// Installs in `slot` the stand-in of a feature not built yet (see above).
template <class R, class... A>
void install_not_built(std::function<R(A...)>& slot, const std::string& feature) {
  slot = [feature](A...) -> R {
    show_not_built(feature);
    if constexpr (!std::is_void_v<R>) return R{};
  };
  hook_registry().record_not_built(&slot, feature);
}

// True when `slot` holds a real service, not empty and not a not-built stand-in: a step the
// program takes on its own (at start, on a timer) leaves a feature out instead of telling the
// user at every turn that it is not available.
template <class F>
bool holds_service(const F& slot) {
  return static_cast<bool>(slot) && hook_registry().not_built_feature(&slot).empty();
}

// Installs a real service in `slot` (and forgets a stand-in installed there before).
template <class F, class G>
void install(F& slot, G&& service) {
  slot = std::forward<G>(service);
  hook_registry().forget_not_built(&slot);
}

}  // namespace core::services
