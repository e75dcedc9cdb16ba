// The viewer's lot repairs: on a document where one product stands on several items, each item
// keeps at most one lot row whose number no earlier item of that product took. One document is
// repaired in one transaction, so a failure leaves its lot rows as they were.
#include <algorithm>

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_transaction.h"
#include "invoicing/screens/viewer/frm_ConsultaNotaFiscal.h"
#include "invoicing/viewer/item_edit_store.h"
#include "platform/vb/interaction.h"
#include "stock/lots/lot_movements.h"

namespace invoicing::viewer {
namespace {

namespace is = item_store;
constexpr const char* kLotsSource = "frm_ConsultaNotaFiscal.Ajustar_Lotes_Nota()";

}  // namespace

bool frm_ConsultaNotaFiscal::Lote_Ja_Usado(const std::vector<std::string>& used,
                                           const std::string& lot) {
  return std::find(used.begin(), used.end(), lot) != used.end();
}

void frm_ConsultaNotaFiscal::Ajustar_Lotes_Nota(const std::string& fiou_pkey) {
  Marn_Generic::TransactionScope tx(kLotsSource);
  stock::Stock_Lots lots;
  for (const std::vector<std::vector<is::LotRow>>& product : is::repeated_product_lots(fiou_pkey)) {
    std::vector<std::string> used;
    for (const std::vector<is::LotRow>& item : product) {
      if (item.size() == 1) {
        used.push_back(item.front().lot);
        continue;
      }
      bool kept = false;
      for (const is::LotRow& row : item) {
        if (!kept && !Lote_Ja_Usado(used, row.lot)) {
          kept = true;
          used.push_back(row.lot);
          continue;
        }
        lots.Delete_Lote(false, row.klot_pkey, "");
      }
    }
  }
  tx.commit();
}

void frm_ConsultaNotaFiscal::Command1_Click() {
  if (key_.empty()) return;
  try {
    Ajustar_Lotes_Nota(key_);
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, true, kLotsSource);
    return;
  }
  CarregaNotaFiscal(key_);
  vb::MsgBox("Calculado", vb::vbOKOnly);
}

void frm_ConsultaNotaFiscal::Command2_Click() {
  const std::vector<std::string> documents = is::documents_with_repeated_lots();
  int position = 0;
  for (const std::string& document : documents) {
    Command2.SetCaption("Nota " + std::to_string(++position) + "/" +
                        std::to_string(documents.size()));
    vb::DoEvents();
    try {
      Ajustar_Lotes_Nota(document);
    } catch (const std::exception&) {
      Marn_Generic::HandleError(true, true, kLotsSource);
      return;
    }
  }
  vb::MsgBox("Calculado", vb::vbOKOnly);
}

}  // namespace invoicing::viewer
