/*
 * Values are turned into the text of fixed-width or separated fields, and what cannot be
 * represented ends in refuse, which raises error 5 with the message for the user. Both amount
 * functions share two_decimals, so they round and refuse alike.
 */
#include "exports/entries/entry_fields.h"

#include <cstdio>

#include "core/text/voq_proc_text.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace exports::entries {
namespace {

[[noreturn]] void refuse(const std::string& text) { throw vb::RuntimeError(5, text); }

std::string two_decimals(double value) {
  // Tested before rounding, so even -0.001 is refused.
  if (value < 0)
    refuse("Valor negativo não pode ser exportado para o arquivo de lançamentos: " +
           vb::Format(vb::Variant(value), "Standard"));
  std::string text = vb::Format(vb::Variant(value), "0.00");
  // The decimal mark may come as a comma; with a point in its place amount_cents has one mark to
  // drop.
  for (char& c : text)
    if (c == ',') c = '.';
  return text;
}

}  // namespace

std::string zeros(std::string_view text, int width, std::string_view what) {
  const std::string trimmed = vb::Trim(text);
  // Measured after trimming, so outer blanks do not count towards the width.
  if (vb::Len(trimmed) > width)
    refuse(std::string(what) + " \"" + trimmed + "\" excede " + std::to_string(width) +
           " caracteres do layout do arquivo.");
  return Voq_Proc::ZeroFill(trimmed, width);
}

std::string blanks(std::string_view text, int width) { return Voq_Proc::PadText(text, width, 1); }

std::string amount_point(double value) { return two_decimals(value); }

std::string amount_cents(double value) {
  std::string out;
  for (char c : two_decimals(value))
    if (c != '.') out += c;
  return out;
}

vb::DateTime entry_date(std::string_view text) {
  const std::string t = vb::Trim(text);
  int y = 0, m = 0, d = 0;
  // The length test refuses short forms such as "2024-3-5"; parts that make no real date fall
  // through to the refusal below.
  if (t.size() >= 10 && std::sscanf(t.c_str(), "%4d-%2d-%2d", &y, &m, &d) == 3)
    if (const auto date = vb::DateTime::try_from_parts(y, m, d)) return *date;
  refuse("Data inválida no lançamento: \"" + t + "\".");
}

std::string in_folder(const std::string& folder, const std::string& name) {
  return (std::filesystem::path(folder) / name).string();
}

}  // namespace exports::entries
