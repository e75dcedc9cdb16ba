// The steps that finish a document the invoicing run just committed: the card data of its card
// receivables, asked of the user receivable by receivable (card_identification.h), and, in the
// installation that asks for it, the automatic withdrawal of its items' stock from the batches that
// entered first. The withdrawal is one unit of work that skips the exits already spread over
// batches, so a failed or short run can be completed by running it again; what it could not cover
// is told.
#pragma once

#include <string>
#include <vector>

namespace invoicing::workbench {

// What the batches could not cover of one item's exit.
struct LotShortage {
  std::string product;
  double missing = 0;
};
// Baixar_Lotes_Automatico: every stock exit of the document's items without batch movements
// is spread over the product's batches with a balance in its warehouse, oldest entry first
// (a batch without entry first of all), quantities and balances cut to two decimals.
std::vector<LotShortage> withdraw_lots_oldest_first(const std::string& fiou_pkey);

// The text that tells the user what the batches could not cover; empty when nothing is short.
std::string shortage_text(const std::vector<LotShortage>& shortages);

}  // namespace invoicing::workbench

namespace invoicing::workbench {

// Both steps for a document the workbench invoiced, as the installation asks for them: the
// card data when cash-desk control is in use and "ERP_FAT_CAIXA_IDENTIF_CARTAO" is "1", the
// batch withdrawal in the database named "KVD". The text of what failed or fell short, empty
// when everything was done.
std::string finish_invoiced_document(bool cash_desk_control, const std::string& fiou_pkey);

}  // namespace invoicing::workbench
