// The recalculation of a saved outgoing document: a new Cls_NotaFiscal is built from the saved
// header and item rows (items in `fiot_sequ` order), calculated, and its results written back
// (Cls_NotaFiscal::Recalcular). The loading and the calculation are shared with the IBS/CBS
// recalculation, which writes back only the IBS/CBS rows.
#pragma once

#include <memory>
#include <string>

#include "fiscal/saved_document/nota_fiscal_document_store.h"

namespace fiscal {
class Cls_NotaFiscal;
}

namespace fiscal::nf {

// What an item whose product left the register does to the loading.
enum class MissingProduct {
  Fail,  // raises Cls_NotaFiscal::kErroProdutoExcluido naming the item
  Skip,  // the item is not loaded: its rows stay as stored
};

inline constexpr const char* kRecalcSource = "Cls_NotaFiscal.Recalcular()";
inline constexpr const char* kMemoQuestion =
    "Deseja substituir as observações atuais da nota fiscal pelas apuradas pelo sistema?";
inline constexpr const char* kMovedTitlesMessage =
    "Os títulos da nota fiscal já sofreram movimentação, impedindo recálculos na nota fiscal.";

struct LoadedDocument {
  std::unique_ptr<Cls_NotaFiscal> model;
  bool customer_final_consumer = false;
};

// What a saved document's recalculation reads besides its header, each read as its own
// function reads it, all sent at once: one round trip instead of six.
struct SavedDocumentReads {
  MovementTypeSwitches moty;
  vb::Currency iss_rate;  // site_iss_rate
  bool customer_final_consumer = false;
  std::vector<SavedItem> items;
  vb::Currency stored_total;
  std::string series_model;
};
SavedDocumentReads read_saved_document_reads(const SavedDocument& saved);

// A new document with the saved header values and one item per saved item row.
LoadedDocument load_saved_document(const SavedDocument& saved, MissingProduct missing);
// The same from what read_saved_document_reads read.
LoadedDocument load_saved_document(const SavedDocument& saved, MissingProduct missing,
                                   const SavedDocumentReads& reads);
// CalculateBuffer as a saved document is recalculated: the customer's final-consumer flag as
// the non-contributor switch, the stored customer key, no month amount, PIS and COFINS always.
void calculate_loaded_document(LoadedDocument& loaded, const SavedDocument& saved,
                               bool bReajustar_ICMS);

}  // namespace fiscal::nf
