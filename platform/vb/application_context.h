// ApplicationContext: the state of the running program that outlives any one session: the
// desktop (the Host and its event dispatch, the main window, the shared forms and previews),
// the clock, the regional conventions, the printers and page output, the objects of the start.
// One per process, reached through Application(). It is never destroyed, so nothing in it
// outlives at exit a library it relies on. What belongs to the signed-in user and the hooks of
// a session live in the session (core/session/session_context.h), which a test replaces between
// cases.
#pragma once

#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "platform/vb/clock.h"
#include "platform/vb/regional.h"

struct ApplicationContext {
  vb::Clock* clock = nullptr;  // the clock a scope put in place; null for the system's
  vb::SystemClock system_clock;
  vb::Regional regional;

  // The state of one area of the program: one T per process, value-initialised on first use.
  // Safe to reach from several threads; T's constructor may itself reach other states.
  template <class T>
  T& State() {
    const std::type_index key(typeid(T));
    {
      std::lock_guard lock(mutex_);
      if (auto it = states_.find(key); it != states_.end())
        return *static_cast<T*>(it->second.get());
    }
    std::shared_ptr<void> made = std::make_shared<T>();
    std::lock_guard lock(mutex_);
    std::shared_ptr<void>& slot = states_[key];
    if (!slot) slot = std::move(made);  // another thread may have made it meanwhile
    return *static_cast<T*>(slot.get());
  }

 private:
  std::mutex mutex_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> states_;
};

// The context of this process.
ApplicationContext& Application();
