// The look-up fields: CodeDescription (a code box, the description found for it and a search
// button) and PersistCombo (the same, keeping a list of the entries chosen). Both raise Search
// with the key and found flag for the handler to set, and the mode: 0 when the user asks for
// the search dialog, 1 when a typed code is to be resolved. A typed code is resolved when the
// focus leaves the field or Enter is pressed in it; with ZeroFill a numeric code is first filled
// with zeros on the left to CodeWidth characters. F2 in the code box opens the search, as the
// button does.
#pragma once

#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/edit_buffer.h"

namespace ui {

constexpr int kLookupSearch = 0;
constexpr int kLookupCode = 1;

class LookupField : public Control {
 public:
  const std::string& Code() const { return code_.text; }
  void SetCode(std::string code);  // no look-up; Change
  const std::string& Description() const { return description_; }
  void SetDescription(std::string description);
  const std::string& Key() const { return key_; }
  void SetKey(std::string key);
  // The last look-up found a record.
  bool Found() const { return found_; }
  int CodeWidth() const { return code_width_; }
  void SetCodeWidth(int width);
  bool ZeroFill() const { return zero_fill_; }
  void SetZeroFill(bool zero_fill);
  bool Locked() const { return locked_; }
  void SetLocked(bool locked);

  // Runs the look-up in code: mode 1 resolves the code shown, mode 0 asks for the search.
  void RaiseLookup(int mode);
  // Empties code, description and key (Reset, Change).
  void ClearField();

  std::function<void(std::string& Key, bool& Found, int Mode)> Search;
  std::function<void()> Change;
  std::function<void()> Reset;

  // The user types into the code box (focus first; the code is resolved when the focus leaves
  // or on Enter).
  void user_type(std::string_view text);
  void user_replace(std::string_view text);
  // The user clicks the search button: focus, then Search in mode 0.
  void user_search();

  void key_down_default(int key_code, int shift) override;
  void key_press_default(int key_ascii) override;
  void leaving_focus() override;

 protected:
  LookupField(Form* form, std::string name, ControlKind kind);
  // A look-up found a record: PersistCombo keeps it.
  virtual void found_entry() {}

 private:
  void resolve_typed_code();
  void code_edited(bool changed);

  EditBuffer code_;
  std::string description_;
  std::string key_;
  bool found_ = false;
  bool dirty_ = false;  // typed since the last look-up
  int code_width_ = 0;
  bool zero_fill_ = false;
  bool locked_ = false;
};

class CodeDescription : public LookupField {
 public:
  CodeDescription(Form* form, std::string name);
};

struct PersistEntry {
  std::string key;
  std::string description;
};

class PersistCombo : public LookupField {
 public:
  PersistCombo(Form* form, std::string name);

  int ListCount() const { return static_cast<int>(entries_.size()); }
  // The key of entry `index` (from 0); run-time error 381 when out of range.
  const std::string& GetPkey(int index) const;
  const std::vector<PersistEntry>& entries() const { return entries_; }
  // Appends an entry; a key already kept is not added twice.
  void AddEntry(std::string key, std::string description);
  void RemoveEntry(int index);
  // Drops the entries and empties code and description.
  void RemoveAll();

  // The user removes one kept entry.
  void user_remove_entry(int index);

 protected:
  void found_entry() override;

 private:
  std::vector<PersistEntry> entries_;
};

}  // namespace ui
