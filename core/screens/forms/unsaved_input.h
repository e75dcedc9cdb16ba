// UnsavedInput: whether the user typed into a form since it was loaded or saved, and the
// question asked before that input is thrown away by closing. A form marks itself saved after
// each load, new document and save, and asks `may_close` from its closing button and close box.
#pragma once

#include <string>

#include "platform/ui/form.h"

namespace core {

class UnsavedInput {
 public:
  explicit UnsavedInput(const ui::Form& form) : form_(form) {}
  // What the form holds now is what is stored (or a new document as it opened).
  void mark_saved();
  bool changed() const;
  // True when the form may close: nothing unsaved, or the user confirmed
  // "Confirma fechamento da tela? Os dados não salvos serão perdidos.".
  bool may_close() const;

 private:
  const ui::Form& form_;
  std::string saved_;
  bool marked_ = false;
};

inline constexpr const char* kDiscardQuestion =
    "Confirma fechamento da tela? Os dados não salvos serão perdidos.";

}  // namespace core
