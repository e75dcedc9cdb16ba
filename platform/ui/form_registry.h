// FormRegistry: the session's shared form instances, the forms reached by class name. get<F>()
// gives the one instance of F, created on first use; once that instance is unloaded the next
// get<F>() gives a fresh one. An unloaded instance is destroyed only when no user event and no
// modal form is in progress, so a handler may still read an unloaded dialog's fields.
#pragma once

#include <functional>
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

  // A window its opener does not wait for, as a document open beside the menu: kept while it is
  // shown; once it hides or unloads, `closed` runs once (the form's fields still readable), the
  // form is unloaded and then destroyed when nothing can be using it any more.
  template <class F, class Closed>
  F& open_window(std::unique_ptr<F> form, Closed closed) {
    F& ref = *form;
    keep_window(std::move(form),
                [closed = std::move(closed)](Form& f) mutable { closed(static_cast<F&>(f)); });
    ref.Show();
    return ref;
  }
  size_t open_window_count() const { return windows_.size(); }

  // Destroys the discarded instances that nothing can be using any more.
  void collect();
  size_t discarded_count() const { return retired_.size(); }

 private:
  friend class Form;
  void adopt(std::type_index type, std::unique_ptr<Form> form);
  bool unload_entry(std::type_index type);
  void discard(std::type_index type);
  void form_unloaded(Form& form);  // called by Form when an instance of ours unloads
  void form_hidden(Form& form);    // called by Form when an instance of ours hides
  void keep_window(std::unique_ptr<Form> form, std::function<void(Form&)> closed);
  void window_closed(Form& form);
  void on_idle() override;

  std::unordered_map<std::type_index, std::unique_ptr<Form>> live_;
  std::vector<std::unique_ptr<Form>> retired_;
  struct Window {
    std::unique_ptr<Form> form;
    std::function<void(Form&)> closed;
  };
  std::vector<Window> windows_;
};

}  // namespace ui
