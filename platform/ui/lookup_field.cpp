#include "platform/ui/lookup_field.h"

#include <algorithm>

#include "platform/ui/dispatch.h"
#include "platform/ui/form.h"
#include "platform/ui/utf8.h"
#include "platform/vb/error.h"

namespace ui {

LookupField::LookupField(Form* form, std::string name, ControlKind kind)
    : Control(form, std::move(name), kind) {}

void LookupField::SetCode(std::string code) {
  if (code == code_.text) return;
  code_.assign(std::move(code));
  dirty_ = false;
  changed(Prop::Text);
  raise(Change);
}

void LookupField::SetDescription(std::string description) {
  description_ = std::move(description);
  changed(Prop::Caption);
}

void LookupField::SetKey(std::string key) {
  key_ = std::move(key);
  changed(Prop::Value);
}

void LookupField::SetCodeWidth(int width) {
  code_width_ = width < 0 ? 0 : width;
  changed(Prop::Style);
}

void LookupField::SetZeroFill(bool zero_fill) { zero_fill_ = zero_fill; }

void LookupField::SetLocked(bool locked) {
  locked_ = locked;
  changed(Prop::Locked);
}

void LookupField::RaiseLookup(int mode) {
  if (mode == kLookupCode) {
    std::string code = code_.text;
    const bool numeric = !code.empty() && std::all_of(code.begin(), code.end(),
                                                      [](char c) { return c >= '0' && c <= '9'; });
    if (zero_fill_ && numeric && static_cast<int>(code.size()) < code_width_) {
      code.insert(0, code_width_ - code.size(), '0');
      code_.assign(std::move(code));
      changed(Prop::Text);
    }
    if (code_.text.empty()) {
      dirty_ = false;
      ClearField();
      return;
    }
  }
  std::string key;
  bool found = false;
  // Resolved before the handler runs: a handler that moves the focus on leaves the field with
  // nothing left to resolve, instead of resolving it again from inside itself.
  dirty_ = false;
  raise(Search, key, found, mode);
  // A search dialog left without a choice changes nothing.
  if (mode != kLookupCode && !found) return;
  const bool key_changed = key != key_ || found != found_;
  key_ = found ? key : std::string();
  found_ = found;
  if (!found) {
    description_.clear();
    changed(Prop::Caption);
  }
  changed(Prop::Value);
  if (found) found_entry();
  if (key_changed) raise(Change);
}

void LookupField::ClearField() {
  code_.assign({});
  description_.clear();
  key_.clear();
  found_ = false;
  dirty_ = false;
  changed(Prop::Text);
  changed(Prop::Caption);
  changed(Prop::Value);
  raise(Reset);
  raise(Change);
}

void LookupField::user_type(std::string_view text) {
  require_usable("type into");
  if (locked_) throw UserActionError(Name() + " is locked");
  bool focused = has_focus();
  if (!focused) {
    // The user clicks after the last character; GotFocus may then select otherwise.
    code_.caret_to_end();
    run_event([&] { focused = take_user_focus(); });
    if (!focused) return;
  }
  form().user_type(text);
}

void LookupField::user_replace(std::string_view text) {
  require_usable("type into");
  if (locked_) throw UserActionError(Name() + " is locked");
  bool focused = has_focus();
  if (!focused) {
    run_event([&] { focused = take_user_focus(); });
    if (!focused) return;
  }
  code_.select_all();
  form().user_type(text);
}

void LookupField::user_search() {
  require_usable("search from");
  if (locked_) throw UserActionError(Name() + " is locked");
  run_event([&] {
    if (!take_user_focus()) return;
    RaiseLookup(kLookupSearch);
  });
}

void LookupField::code_edited(bool text_changed) {
  if (!text_changed) return;
  dirty_ = true;
  changed(Prop::Text);
  raise(Change);
}

void LookupField::key_down_default(int key_code, int shift) {
  // F2 opens the search, as the button beside the code does.
  if (key_code == vbKeyF2 && shift == 0) {
    if (!locked_) RaiseLookup(kLookupSearch);
    return;
  }
  if (key_code == vbKeyDelete) {
    if (!locked_) code_edited(code_.delete_forward());
    return;
  }
  if (EditBuffer::is_undo_key(key_code, shift)) {
    if (!locked_) code_edited(code_.undo());
    return;
  }
  if (code_.move_caret(key_code, shift)) changed(Prop::Selection);
}

void LookupField::key_press_default(int key_ascii) {
  if (locked_) return;
  if (key_ascii == vbKeyReturn) {
    resolve_typed_code();
    return;
  }
  if (key_ascii == vbKeyBack) {
    code_edited(code_.backspace());
    return;
  }
  if (key_ascii < 32 || key_ascii == 127) return;
  code_edited(code_.replace_selection(utf8::encode(static_cast<char32_t>(key_ascii))));
}

void LookupField::leaving_focus() {
  if (dirty_) resolve_typed_code();
}

void LookupField::resolve_typed_code() { RaiseLookup(kLookupCode); }

CodeDescription::CodeDescription(Form* form, std::string name)
    : LookupField(form, std::move(name), ControlKind::CodeDescription) {}

PersistCombo::PersistCombo(Form* form, std::string name)
    : LookupField(form, std::move(name), ControlKind::PersistCombo) {}

const std::string& PersistCombo::GetPkey(int index) const {
  if (index < 0 || index >= ListCount())
    throw vb::RuntimeError(381, "Invalid property array index");
  return entries_[index].key;
}

void PersistCombo::AddEntry(std::string key, std::string description) {
  for (const PersistEntry& e : entries_) {
    if (e.key == key) return;
  }
  entries_.push_back({std::move(key), std::move(description)});
  changed(Prop::Items);
}

void PersistCombo::RemoveEntry(int index) {
  if (index < 0 || index >= ListCount())
    throw vb::RuntimeError(381, "Invalid property array index");
  entries_.erase(entries_.begin() + index);
  changed(Prop::Items);
}

void PersistCombo::RemoveAll() {
  entries_.clear();
  changed(Prop::Items);
  SetCode({});
  SetDescription({});
}

void PersistCombo::found_entry() { AddEntry(Key(), Description()); }

void PersistCombo::user_remove_entry(int index) {
  require_usable("remove an entry of");
  if (index < 0 || index >= ListCount()) {
    throw UserActionError(Name() + " has no entry " + std::to_string(index));
  }
  run_event([&] {
    RemoveEntry(index);
    raise(Change);
  });
}

}  // namespace ui
