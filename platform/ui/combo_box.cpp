#include "platform/ui/combo_box.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "platform/ui/dispatch.h"
#include "platform/ui/form.h"
#include "platform/ui/utf8.h"
#include "platform/vb/application_context.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace ui {

ComboBox::ComboBox(Form* form, std::string name, int style)
    : Control(form, std::move(name), ControlKind::ComboBox), style_(style) {}

void ComboBox::SetStyle(int style) {
  style_ = style;
  changed(Prop::Style);
}

void ComboBox::SetSorted(bool sorted) {
  sorted_ = sorted;
  if (sorted_) entries_.sort();
  changed(Prop::Items);
}

void ComboBox::SetMaxLength(int length) {
  max_length_ = length < 0 ? 0 : length;
  changed(Prop::Style);
}

void ComboBox::SetLocked(bool locked) {
  locked_ = locked;
  changed(Prop::Locked);
}

void ComboBox::AddItem(std::string text, int index) {
  new_index_ = entries_.add(std::move(text), index, sorted_);
  if (list_index_ >= new_index_ && list_index_ >= 0) ++list_index_;
  changed(Prop::Items);
}

void ComboBox::RemoveItem(int index) {
  entries_.remove(index);
  if (list_index_ == index) {
    list_index_ = -1;
    if (style_ == vbComboDropdownList) buffer_.assign({});
    changed(Prop::Text);
  } else if (list_index_ > index) {
    --list_index_;
  }
  changed(Prop::Items);
}

void ComboBox::Clear() {
  entries_.clear();
  list_index_ = -1;
  new_index_ = -1;
  const bool had_text = !buffer_.text.empty();
  buffer_.assign({});
  changed(Prop::Items);
  if (had_text) {
    changed(Prop::Text);
    if (style_ != vbComboDropdownList) raise(Change);
  }
}

const std::string& ComboBox::List(int index) const { return entries_.at(index).text; }

void ComboBox::SetList(int index, std::string text) {
  entries_.at(index).text = std::move(text);
  if (index == list_index_) buffer_.assign(entries_.at(index).text);
  changed(Prop::Items);
}

long ComboBox::ItemData(int index) const { return entries_.at(index).item_data; }

void ComboBox::SetItemData(int index, long data) { entries_.at(index).item_data = data; }

const std::string& ComboBox::ItemKey(int index) const { return entries_.at(index).key; }

void ComboBox::SetItemKey(int index, std::string key) { entries_.at(index).key = std::move(key); }

void ComboBox::SetListIndex(int index) {
  if (index < -1 || index >= entries_.count()) {
    throw vb::RuntimeError(380, "Invalid property value");
  }
  select(index, true);
}

void ComboBox::select(int index, bool fire) {
  if (index == list_index_) return;
  list_index_ = index;
  const std::string text = index >= 0 ? entries_.at(index).text : std::string();
  const bool text_changed = text != buffer_.text;
  buffer_.assign(text);
  changed(Prop::Selection);
  if (text_changed) changed(Prop::Text);
  if (fire) raise(Click);
}

void ComboBox::SetText(std::string text) {
  const int found = entries_.find(text);
  if (style_ == vbComboDropdownList) {
    if (found < 0 && !text.empty()) throw vb::RuntimeError(383, "'Text' property is read-only");
    select(found, true);
    return;
  }
  if (text == buffer_.text) return;
  buffer_.assign(std::move(text));
  if (found != list_index_) {
    list_index_ = found;
    changed(Prop::Selection);
  }
  changed(Prop::Text);
  raise(Change);
}

void ComboBox::user_select(int index) {
  require_usable("choose in");
  if (index < 0 || index >= entries_.count()) {
    throw UserActionError(Name() + " has no entry " + std::to_string(index));
  }
  if (locked_) throw UserActionError(Name() + " is locked");
  run_event([&] {
    if (!take_user_focus()) return;
    raise(DropDown);
    // Choosing the entry already chosen still answers with Click, as the list closes on it.
    if (index == list_index_) {
      raise(Click);
    } else {
      select(index, true);
    }
  });
}

void ComboBox::user_select(std::string_view text) {
  const int index = entries_.find(text);
  if (index < 0) throw UserActionError(Name() + " has no entry \"" + std::string(text) + "\"");
  user_select(index);
}

void ComboBox::user_type(std::string_view text) {
  require_usable("type into");
  bool focused = has_focus();
  if (!focused) {
    // The user clicks after the last character; GotFocus may then select otherwise.
    buffer_.caret_to_end();
    run_event([&] { focused = take_user_focus(); });
    if (!focused) return;
  }
  form().user_type(text);
}

void ComboBox::key_down_default(int key_code, int shift) {
  if (style_ == vbComboDropdownList || locked_) {
    // Arrow keys walk the entries of a drop-down list.
    if (key_code == vbKeyDown && list_index_ + 1 < entries_.count()) select(list_index_ + 1, true);
    if (key_code == vbKeyUp && list_index_ > 0) select(list_index_ - 1, true);
    return;
  }
  if (key_code == vbKeyDelete) {
    if (buffer_.delete_forward()) {
      changed(Prop::Text);
      raise(Change);
    }
    return;
  }
  if (EditBuffer::is_undo_key(key_code, shift)) {
    if (buffer_.undo()) {
      changed(Prop::Text);
      changed(Prop::Selection);
      raise(Change);
    }
    return;
  }
  if (buffer_.move_caret(key_code, shift)) changed(Prop::Selection);
}

namespace {

// Type-to-choose of drop-down lists: the run of characters typed last, into which list and when
// its last key came. One keyboard types into one list at a time, so the run is the desktop's.
struct TypedRun {
  const ComboBox* list = nullptr;
  std::u32string run;
  std::chrono::steady_clock::time_point at{};
};

// The entry of `entries` that the run chooses from `current`: the first one it begins, looking
// from the chosen one on (a letter typed again and again walks on to the next entry it
// begins); -1 when none.
int typed_choice(const ListEntries& entries, int current, const std::u32string& run) {
  const bool repeated =
      std::all_of(run.begin(), run.end(), [&](char32_t c) { return c == run.front(); });
  const std::string start = utf8::encode(repeated ? run.substr(0, 1) : run);
  const int n = entries.count();
  const int from = repeated && run.size() > 1 ? current + 1 : std::max(current, 0);
  for (int k = 0; k < n; ++k) {
    const int i = (from + k) % n;
    const std::string head = vb::Left(entries.at(i).text, vb::Len(start));
    if (vb::StrComp(head, start, vb::vbTextCompare) == 0) return i;
  }
  return -1;
}

}  // namespace

void ComboBox::key_press_default(int key_ascii) {
  if (style_ == vbComboDropdownList && !locked_ && key_ascii > 32 && key_ascii != 127) {
    // In a drop-down list the characters typed in a quick run choose the entry they begin; a
    // pause longer than a second starts a new run, as the desktop's lists do.
    TypedRun& typed = Application().State<TypedRun>();
    const auto now = std::chrono::steady_clock::now();
    if (typed.list != this || now - typed.at > std::chrono::seconds(1)) typed.run.clear();
    typed.list = this;
    typed.at = now;
    typed.run += static_cast<char32_t>(key_ascii);
    const int chosen = entries_.count() > 0 ? typed_choice(entries_, list_index_, typed.run) : -1;
    if (chosen >= 0) select(chosen, true);
    return;
  }
  if (style_ == vbComboDropdownList || locked_) return;
  bool edited = false;
  if (key_ascii == vbKeyBack) {
    edited = buffer_.backspace();
  } else if (key_ascii >= 32 && key_ascii != 127) {
    edited = buffer_.replace_selection(utf8::encode(static_cast<char32_t>(key_ascii)), max_length_);
  }
  if (!edited) return;
  const int found = entries_.find(buffer_.text);
  if (found != list_index_) {
    list_index_ = found;
    changed(Prop::Selection);
  }
  changed(Prop::Text);
  raise(Change);
}

}  // namespace ui
