#include "fiscal/nfe/mod_NotaFiscal_Generic.h"

#include <array>

namespace mod_NotaFiscal_Generic {
namespace {

struct Replacement {
  std::string_view from;  // one character, UTF-8
  char plain;
  unsigned char code;  // code page 437
};

// Where code page 437 lacks a letter, the code of a near one.
constexpr std::array<Replacement, 49> kTable{{
    {"ç", 'c', 135}, {"Ç", 'C', 128}, {"ü", 'u', 129}, {"û", 'u', 150}, {"ù", 'u', 151},
    {"ú", 'u', 163}, {"Ü", 'U', 154}, {"Û", 'U', 150}, {"Ù", 'U', 151}, {"Ú", 'U', 163},
    {"ë", 'e', 137}, {"ê", 'e', 136}, {"è", 'e', 138}, {"é", 'e', 130}, {"Ë", 'E', 137},
    {"Ê", 'E', 136}, {"È", 'E', 138}, {"É", 'E', 144}, {"ä", 'a', 132}, {"â", 'a', 131},
    {"à", 'a', 133}, {"á", 'a', 160}, {"ã", 'a', 134}, {"Ä", 'A', 142}, {"Â", 'A', 143},
    {"À", 'A', 133}, {"Á", 'A', 160}, {"Ã", 'A', 142}, {"ï", 'i', 139}, {"î", 'i', 140},
    {"ì", 'i', 141}, {"í", 'i', 161}, {"Ï", 'I', 139}, {"Î", 'I', 140}, {"Ì", 'I', 141},
    {"Í", 'I', 161}, {"ö", 'o', 148}, {"ô", 'o', 147}, {"ò", 'o', 149}, {"ó", 'o', 162},
    {"õ", 'o', 148}, {"Ö", 'O', 153}, {"Ô", 'O', 147}, {"Ò", 'O', 149}, {"Ó", 'O', 162},
    {"Õ", 'O', 153}, {"ÿ", 'y', 152}, {"º", 'o', 167}, {"ª", 'a', 166},
}};
constexpr Replacement kDegree{"°", 'o', 248};

const Replacement* match(std::string_view text, std::size_t at) {
  for (const Replacement& r : kTable)
    if (text.substr(at, r.from.size()) == r.from) return &r;
  if (text.substr(at, kDegree.from.size()) == kDegree.from) return &kDegree;
  return nullptr;
}

}  // namespace

std::string Remover_Acentos(std::string_view sText, bool bLineBreaksToBlanks, bool bPlainLetters) {
  std::string out;
  out.reserve(sText.size());
  for (std::size_t i = 0; i < sText.size();) {
    if (bLineBreaksToBlanks && sText.substr(i, 2) == "\r\n") {
      out += ' ';
      i += 2;
      continue;
    }
    if (const Replacement* r = match(sText, i)) {
      out += bPlainLetters ? r->plain : static_cast<char>(r->code);
      i += r->from.size();
      continue;
    }
    out += sText[i++];
  }
  return out;
}

}  // namespace mod_NotaFiscal_Generic
