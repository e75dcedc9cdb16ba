/*
 * Finds the field whose caption a message mentions and takes the user to it. field_caption gets
 * the text beside a control, field_named looks for each focusable control's caption in the
 * message, and reveal_and_focus opens the tab pages around the match and focuses it. Message and
 * captions both pass through comparable first, so case, access-key marks and trailing colons do
 * not matter.
 */
#include "platform/ui/field_caption.h"

#include <exception>

#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/utf8.h"
#include "platform/vb/strings.h"

namespace ui {
namespace {

// Upper case, without "&" marks, the trailing colon and the spaces around.
std::u32string comparable(std::string_view text) {
  std::string plain;
  for (size_t i = 0; i < text.size(); ++i) {
    // A single "&" is dropped and a doubled one is kept as one: "&Name:" ends up as "NAME" and "A
    // && B" as "A & B". Going byte by byte is sound in UTF-8, where "&" is never part of a longer
    // character.
    if (text[i] == '&' && (i + 1 >= text.size() || text[i + 1] != '&')) continue;
    if (text[i] == '&') ++i;
    plain.push_back(text[i]);
  }
  std::u32string out = utf8::decode(vb::UCase(vb::Trim(plain)));
  while (!out.empty() && (out.back() == U':' || out.back() == U' ')) out.pop_back();
  return out;
}

bool word_char(char32_t ch) {
  return (ch >= U'0' && ch <= U'9') || (ch >= U'A' && ch <= U'Z') || (ch >= U'a' && ch <= U'z') ||
         ch >= 0xC0;
}

// Where `caption` stands in `message` as whole words; npos when it does not.
size_t whole_word_at(const std::u32string& message, const std::u32string& caption) {
  // An empty caption would be found at position 0 of every message, so controls without a caption
  // have to be turned away here.
  if (caption.empty()) return std::u32string::npos;
  for (size_t at = message.find(caption); at != std::u32string::npos;
       at = message.find(caption, at + 1)) {
    // In "SOBRENOME E NOME" the caption "NOME" is first found at 5, but the letter before it
    // rejects that place; the search goes on and returns 12.
    const size_t end = at + caption.size();
    const bool starts = at == 0 || !word_char(message[at - 1]);
    const bool ends = end >= message.size() || !word_char(message[end]);
    if (starts && ends) return at;
  }
  return std::u32string::npos;
}

}  // namespace

std::string field_caption(const Control& field) {
  const LayoutHint& hint = field.layout();
  if (!hint.label.empty()) return hint.label;
  // Only a control in a Fields row that is not itself a caption can have a caption control beside
  // it.
  if (hint.kind != RowKind::Fields || hint.caption) return {};
  for (const Control* c : field.form().Controls()) {
    const LayoutHint& h = c->layout();
    // Row and column alone do not identify a place, since other containers and tab pages can use
    // the same numbers.
    if (!h.caption || h.kind != RowKind::Fields || h.row != hint.row || h.column != hint.column ||
        c->Container() != field.Container() || c->ContainerPage() != field.ContainerPage()) {
      continue;
    }
    if (const auto* label = dynamic_cast<const Label*>(c)) return label->Caption();
  }
  return {};
}

Control* field_named(Form& form, std::string_view message) {
  const std::u32string text = comparable(message);
  Control* best = nullptr;
  size_t best_at = std::u32string::npos;
  size_t best_length = 0;
  for (Control* c : form.tab_order()) {
    if (!c->focusable()) continue;
    const std::u32string caption = comparable(field_caption(*c));
    const size_t at = whole_word_at(text, caption);
    if (at == std::u32string::npos) continue;
    // The earliest mention wins, then the longer caption: for "NOME DA RUA", a field of that
    // caption beats one called "NOME", both starting at 0. On a full tie the first in tab order
    // stays.
    if (best == nullptr || at < best_at || (at == best_at && caption.size() > best_length)) {
      best = c;
      best_at = at;
      best_length = caption.size();
    }
  }
  return best;
}

bool reveal_and_focus(Control& control) {
  Control* child = &control;
  // Climbs from the control outwards. child is the control directly inside c, so its ContainerPage
  // is the page that c must show. The pages are turned before can_take_focus is asked, and stay
  // turned if the focus then fails.
  for (Control* c = control.Container(); c != nullptr; child = c, c = c->Container()) {
    if (auto* tabs = dynamic_cast<TabControl*>(c)) {
      const int page = child->ContainerPage();
      if (page >= 0 && page < tabs->Tabs() && tabs->Tab() != page) tabs->SetTab(page);
    }
  }
  if (!control.can_take_focus()) return false;
  try {
    control.SetFocus();
  } catch (const std::exception&) {
    return false;
  }
  // A SetFocus that returns normally is not taken as proof; the control is asked whether it has
  // the focus.
  return control.has_focus();
}

bool focus_field_named(Form& form, std::string_view message) {
  Control* field = field_named(form, message);
  return field != nullptr && reveal_and_focus(*field);
}

}  // namespace ui
