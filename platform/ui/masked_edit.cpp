#include "platform/ui/masked_edit.h"

#include "platform/ui/dispatch.h"
#include "platform/ui/form.h"
#include "platform/ui/utf8.h"
#include "platform/vb/error.h"

namespace ui {

MaskedEdit::MaskedEdit(Form* form, std::string name, std::string mask)
    : Control(form, std::move(name), ControlKind::MaskedEdit) {
  SetMask(std::move(mask));
}

char32_t MaskedEdit::prompt_char() const {
  const std::u32string p = utf8::decode(prompt_);
  return p.empty() ? U'_' : p.front();
}

void MaskedEdit::SetMask(std::string mask) {
  mask_text_ = std::move(mask);
  mask_ = EditMask(mask_text_);
  text_ = mask_.blank(prompt_char());
  changed(Prop::Style);
  changed(Prop::Text);
}

void MaskedEdit::SetPromptChar(std::string prompt) {
  const std::string old_clip = ClipText();
  prompt_ = utf8::substr(prompt, 0, 1);
  if (auto filled = mask_.fill(old_clip, prompt_char())) text_ = *filled;
  changed(Prop::Style);
}

void MaskedEdit::SetText(std::string_view text) {
  if (mask_.empty()) {
    set(std::string(text));
    return;
  }
  auto filled =
      text.empty() ? std::optional(mask_.blank(prompt_char())) : mask_.fill(text, prompt_char());
  if (!filled) throw vb::RuntimeError(380, "Invalid property value");
  set(std::move(*filled));
}

std::string MaskedEdit::ClipText() const {
  return mask_.empty() ? text_ : mask_.clip(text_, prompt_char());
}

void MaskedEdit::SetLocked(bool locked) {
  locked_ = locked;
  changed(Prop::Locked);
}

void MaskedEdit::set(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  changed(Prop::Text);
  raise(Change);
}

void MaskedEdit::user_type(std::string_view text) {
  require_usable("type into");
  if (!has_focus()) {
    bool focused = false;
    run_event([&] { focused = take_user_focus(); });
    if (!focused) return;
    // Typing over the field from its first place.
    text_ = mask_.empty() ? std::string() : mask_.blank(prompt_char());
    changed(Prop::Text);
  }
  form().user_type(text);
}

void MaskedEdit::user_clear() {
  require_usable("clear");
  run_event([&] {
    if (!take_user_focus()) return;
    set(mask_.empty() ? std::string() : mask_.blank(prompt_char()));
  });
}

void MaskedEdit::key_press_default(int key_ascii) {
  if (locked_) return;
  std::string clip = ClipText();
  if (key_ascii == vbKeyBack) {
    if (clip.empty()) return;
    clip = utf8::substr(clip, 0, utf8::length(clip) - 1);
  } else if (key_ascii >= 32 && key_ascii != 127) {
    clip += utf8::encode(static_cast<char32_t>(key_ascii));
  } else {
    return;
  }
  if (mask_.empty()) {
    set(clip);
    return;
  }
  // A character that fits no place is refused, as the desktop beeps.
  if (auto filled = mask_.fill(clip, prompt_char())) set(std::move(*filled));
}

}  // namespace ui
