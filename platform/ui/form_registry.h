// FormRegistry: the session's shared form instances, the forms reached by class name. get<F>()
// gives the one instance of F, created on first use; once that instance is unloaded the next
// get<F>() gives a fresh one. An unloaded instance is destroyed only when no user event and no
// modal form is in progress, so a handler may still read an unloaded dialog's fields.
#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/ui/dispatch.h"
#include "platform/ui/form.h"

namespace ui {

class FormRegistry : private IdleListener {
 public:
  FormRegistry();
  FormRegistry(const FormRegistry&) = delete;
  FormRegistry& operator=(const FormRegistry&) = delete;
  ~FormRegistry() override;

  template <class F>
  F& get() {
    auto it = live_.find(typeid(F));
    if (it != live_.end()) return static_cast<F&>(*it->second);
    auto form = std::make_unique<F>();
    F& ref = *form;
    adopt(typeid(F), std::move(form));
    return ref;
  }
  // The shared instance when one exists (loaded or not), else null.
  template <class F>
  F* find() const {
    auto it = live_.find(typeid(F));
    return it == live_.end() ? nullptr : static_cast<F*>(it->second.get());
  }
  // `Unload frmX`: unloads the shared instance when it is loaded (its events run); an
  // instance never loaded is discarded. False when a handler cancelled the unload.
  template <class F>
  bool unload() {
    auto it = live_.find(typeid(F));
    return it == live_.end() || unload_entry(it->first);
  }
  // A new instance in place of the shared one (`Set frmX = New frmX`); the old one is unloaded.
  template <class F>
  F& renew() {
    auto it = live_.find(typeid(F));
    if (it != live_.end()) discard(it->first);
    return get<F>();
  }

  // Destroys the discarded instances that nothing can be using any more.
  void collect();
  size_t discarded_count() const { return retired_.size(); }

 private:
  friend class Form;
  void adopt(std::type_index type, std::unique_ptr<Form> form);
  bool unload_entry(std::type_index type);
  void discard(std::type_index type);
  void form_unloaded(Form& form);  // called by Form when an instance of ours unloads
  void on_idle() override;

  std::unordered_map<std::type_index, std::unique_ptr<Form>> live_;
  std::vector<std::unique_ptr<Form>> retired_;
};

}  // namespace ui
