/*
 * Reads and assigns the "&" marks of captions. Both public functions first split a caption into
 * plain characters and a key position, so the marks are parsed in one place. unique_access_keys
 * then goes round twice: captions whose own key is free claim it, and only then do the rest choose
 * from what is left.
 */
#include "platform/ui/access_keys.h"

#include <set>

#include "platform/ui/utf8.h"

namespace ui {
namespace {

char32_t upper(char32_t ch) { return ch >= U'a' && ch <= U'z' ? ch - U'a' + U'A' : ch; }

bool can_be_key(char32_t ch) {
  return (ch >= U'a' && ch <= U'z') || (ch >= U'A' && ch <= U'Z') || (ch >= U'0' && ch <= U'9');
}

// The caption's characters without its "&" marks ("&&" kept as one "&"), and where the marked
// character stands among them (-1: none).
struct Plain {
  std::u32string chars;
  int key_at = -1;
};

Plain plain_of(std::string_view caption) {
  Plain p;
  const std::u32string c = utf8::decode(caption);
  for (size_t i = 0; i < c.size(); ++i) {
    // A lone "&" at the end marks nothing and stays a plain character. "&&&Sair" gives the
    // characters "&Sair" with key_at 1.
    if (c[i] == U'&' && i + 1 < c.size()) {
      if (c[i + 1] == U'&') {
        p.chars.push_back(U'&');
        ++i;
        continue;
      }
      if (p.key_at < 0) p.key_at = static_cast<int>(p.chars.size());
      continue;
    }
    p.chars.push_back(c[i]);
  }
  return p;
}

// The caption again, with "&" doubled where it is a plain character and marking `key_at`.
std::string with_key(const std::u32string& chars, int key_at) {
  std::u32string out;
  for (int i = 0; i < static_cast<int>(chars.size()); ++i) {
    if (i == key_at) out.push_back(U'&');
    if (chars[static_cast<size_t>(i)] == U'&') out.push_back(U'&');
    out.push_back(chars[static_cast<size_t>(i)]);
  }
  return utf8::encode(out);
}

}  // namespace

char32_t access_key(std::string_view caption) {
  const Plain p = plain_of(caption);
  if (p.key_at < 0 || p.key_at >= static_cast<int>(p.chars.size())) return 0;
  return upper(p.chars[static_cast<size_t>(p.key_at)]);
}

std::vector<std::string> unique_access_keys(const std::vector<std::string>& captions) {
  std::vector<std::string> out(captions.size());
  std::vector<Plain> plain;
  plain.reserve(captions.size());
  for (const std::string& c : captions) plain.push_back(plain_of(c));
  std::set<char32_t> taken;
  std::vector<bool> done(captions.size(), false);
  // Own keys first, in order.
  for (size_t i = 0; i < captions.size(); ++i) {
    const Plain& p = plain[i];
    if (p.key_at < 0 || p.key_at >= static_cast<int>(p.chars.size())) continue;
    const char32_t key = upper(p.chars[static_cast<size_t>(p.key_at)]);
    // The insert tests and claims the key in one step; keys are stored upper-cased, so "s" and "S"
    // collide.
    if (!can_be_key(key) || !taken.insert(key).second) continue;
    out[i] = captions[i];
    done[i] = true;
  }
  for (size_t i = 0; i < captions.size(); ++i) {
    if (done[i]) continue;
    const std::u32string& chars = plain[i].chars;
    int chosen = -1;
    // The initials of the words, then any other letter.
    for (int pass = 0; pass < 2 && chosen < 0; ++pass) {
      for (int k = 0; k < static_cast<int>(chars.size()) && chosen < 0; ++k) {
        const char32_t ch = chars[static_cast<size_t>(k)];
        // Whatever follows a character outside A-Z, a-z and 0-9 counts as an initial.
        const bool initial = k == 0 || !can_be_key(chars[static_cast<size_t>(k - 1)]);
        // For "&Salvar" and "&Sair" the first holds S; the second finds no free initial in pass 0
        // and takes "a" in pass 1, giving "S&air".
        if ((pass == 0) != initial || !can_be_key(ch) || taken.count(upper(ch)) != 0) continue;
        chosen = k;
      }
    }
    if (chosen >= 0) taken.insert(upper(chars[static_cast<size_t>(chosen)]));
    // With chosen at -1 no position matches, so the caption comes out without a mark.
    out[i] = with_key(chars, chosen);
  }
  return out;
}

}  // namespace ui
