// The approximate tax burden of a saved outgoing document (the transparency law): each item's
// rate and value, and the sentence stating the burden in the document's extension row. The rate
// comes from the issuing site's single rate when it is above 0, else from the IBPT table by NCM
// when the table holds rows, else from each product's own rate. Runs inside whatever transaction
// the caller holds.
#pragma once

#include <string>

namespace fiscal::nf {

inline constexpr const char* kTransparencyShortMemo = "[Val Aprox Tributos @VALOR (@PERCENTUAL)]";
inline constexpr const char* kTransparencyDetailedMemo =
    "[Trib aprox R$: @VALOR_FEDERAL@VALOR_ESTADUAL@VALOR_MUNICIPAL - FONTE: @FONTE @CHAVE]";

void recalcular_lei_transparencia(const std::string& fiou_pkey);

// Stores `memo` as the document's transparency memo, stamped with the session's user and the
// server's time; the extension row is inserted when the document has none.
void write_transparency_memo(const std::string& fiou_pkey, const std::string& memo);

}  // namespace fiscal::nf
