// What follows the writing of an outgoing fiscal document: its items get the unit in which the
// customer takes each product (Gerar_Conversao_Unidade_Saida, from the per-customer map), and
// in the installation "ZPT" two server procedures of its own derive a document from it
// (Duplicar_Nota, which then has the new document recalculated) or change it in place
// (Mascarar_Nota). Nothing here opens a transaction or traps an error: callers run it after
// their document is committed, and a failure reaches them.
#pragma once

#include <functional>
#include <string>

namespace mod_Fiscal {

// Gives every item of the document whose customer and product have a map row the shared
// conversion of that row (Cls_Stock::SetConversion: found or made, one row per pair of units
// and quantities) in fiot_pumc_fkey; items without a map row are left alone. With several map
// rows the item keeps the last one read.
void Gerar_Conversao_Unidade_Saida(const std::string& sFiou_Pkey);

// Runs sp_ZPT_Duplicar_Nota for the document and has the derived document it names (if any)
// recalculated. Raises before running anything when no recalculation is installed.
void Duplicar_Nota(const std::string& sFiou_Pkey);
// Runs sp_ZPT_Mascarar_Nota for the document.
void Mascarar_Nota(const std::string& sFiou_Pkey);

// After an invoicing run created a document: the conversions, then, in the installation
// "ZPT", the derivation and the mask its settings switch on.
void Processar_Nota_Faturada(const std::string& sFiou_Pkey);

// The outgoing invoice model's recalculation of a saved document (key, reajust the ICMS),
// installed by the invoice model for the session; true when it succeeded.
struct NoteRecalculation {
  std::function<bool(const std::string& fiou_pkey, bool reajustar_icms)> recalculate;
};
void install_note_recalculation(
    std::function<bool(const std::string& fiou_pkey, bool reajustar_icms)> recalculate);

}  // namespace mod_Fiscal
