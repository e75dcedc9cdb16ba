// Text for dot-matrix printers, which print one byte a column in the PC code page (437). The
// text prints hold their lines as characters, so that a column is a character whatever its
// encoding; these routines read the texts callers give (UTF-8, where a stray byte that is not
// UTF-8 is a code page 437 byte a caller has already converted, such as the accented letters
// of mod_NotaFiscal_Generic::Remover_Acentos) and write lines back as the printer's bytes.
#pragma once

#include <string>
#include <string_view>

namespace text_print {

// The characters of `text`: UTF-8 sequences as their code points, any other byte as the code
// page 437 character of that byte.
std::u32string decode_text(std::string_view text);
// UTF-8 of `chars`.
std::string utf8_text(std::u32string_view chars);
// The printer's bytes for `chars`: code page 437; a letter the code page lacks ("ã", "Õ")
// gets the code of a near one, as Remover_Acentos gives it; anything else becomes "?".
void append_pc_bytes(std::u32string_view chars, std::string& out);

}  // namespace text_print
