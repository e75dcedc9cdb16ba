/*
 * Passes ownership of a form from live_ or windows_ to retired_ and destroys it only from there,
 * in collect() at idle. Forms call back through registry_ when they hide or unload, and those
 * calls do the moving. Retiring instead of deleting keeps a reference held by a running handler
 * usable.
 */
#include "platform/ui/form_registry.h"

#include <algorithm>

namespace ui {

FormRegistry::FormRegistry() { add_idle_listener(this); }

FormRegistry::~FormRegistry() {
  remove_idle_listener(this);
  // The forms are destroyed with the members, after this body, so none may still point back here.
  for (auto& [type, form] : live_) form->registry_ = nullptr;
  for (auto& form : retired_) form->registry_ = nullptr;
  for (auto& window : windows_) window.form->registry_ = nullptr;
}

void FormRegistry::adopt(std::type_index type, std::unique_ptr<Form> form) {
  form->registry_ = this;
  // emplace keeps an entry already present, so the caller must know the type is absent, as get()
  // does.
  live_.emplace(type, std::move(form));
}

bool FormRegistry::unload_entry(std::type_index type) {
  Form& form = *live_.at(type);
  if (!form.loaded()) {
    discard(type);
    return true;
  }
  return form.Unload();  // form_unloaded retires it
}

void FormRegistry::discard(std::type_index type) {
  auto it = live_.find(type);
  if (it == live_.end()) return;
  // Ownership leaves live_ before Unload runs, so a handler calling get() for this type receives a
  // fresh instance.
  std::unique_ptr<Form> form = std::move(it->second);
  live_.erase(it);
  if (form->loaded()) {
    // Unloading runs its events; a form that refuses is still discarded, as `Set x = Nothing`.
    form->registry_ = nullptr;
    form->Unload();
  }
  form->registry_ = this;
  retired_.push_back(std::move(form));
}

void FormRegistry::keep_window(std::unique_ptr<Form> form, std::function<void(Form&)> closed) {
  form->registry_ = this;
  windows_.push_back({std::move(form), std::move(closed)});
}

void FormRegistry::form_hidden(Form& form) { window_closed(form); }

void FormRegistry::window_closed(Form& form) {
  auto it = std::find_if(windows_.begin(), windows_.end(),
                         [&](const Window& w) { return w.form.get() == &form; });
  if (it == windows_.end()) return;
  // Taken out first: the closing may open another window or unload this one again.
  Window window = std::move(*it);
  windows_.erase(it);
  retired_.push_back(std::move(window.form));
  if (window.closed) window.closed(form);
  if (form.loaded()) form.Unload();
}

void FormRegistry::form_unloaded(Form& form) {
  // When hiding already closed the window, its entry is gone and `closed` does not run twice.
  window_closed(form);
  for (auto it = live_.begin(); it != live_.end(); ++it) {
    if (it->second.get() == &form) {
      retired_.push_back(std::move(it->second));
      live_.erase(it);
      return;
    }
  }
}

void FormRegistry::collect() {
  // A retired form that refused to unload stays here until a pass finds it unloaded and idle.
  std::erase_if(retired_,
                [](const std::unique_ptr<Form>& form) { return !form->busy() && !form->loaded(); });
}

void FormRegistry::on_idle() { collect(); }

}  // namespace ui
