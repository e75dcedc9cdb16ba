// mod_NotaFiscal_Generic: text for devices and files limited to single-byte characters.
#pragma once

#include <string>
#include <string_view>

namespace mod_NotaFiscal_Generic {

// The text (UTF-8) with the Portuguese accented letters, the cedilla, "º", "ª" and "°" replaced:
// by plain ASCII letters when `bPlainLetters`, else by their single-byte codes of code page 437
// (the result is then a byte string, to be written byte for byte to a printer set to that
// page). With `bLineBreaksToBlanks` each CR LF pair becomes one blank; a lone CR or LF stays.
// Every other character passes unchanged.
std::string Remover_Acentos(std::string_view sText, bool bLineBreaksToBlanks, bool bPlainLetters);

}  // namespace mod_NotaFiscal_Generic
