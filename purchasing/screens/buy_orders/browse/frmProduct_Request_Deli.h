// frmProduct_Request_Deli: "Resumo de Recebimentos", what was received of the items of a set
// of purchase orders: one line per inbound document that received an item, then one per
// manual receipt. It prints the summary, previews an order's packing list by document and
// opens the manual receipt for its orders, showing the new receipts afterwards. It only reads.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/report_control.h"

namespace purchasing {

class frmProduct_Request_Deli : public ui::Form {
 public:
  frmProduct_Request_Deli();

  static constexpr int kOrder = 0, kDocument = 4, kOrderKey = 7, kDocumentKey = 8;

  void VoqLoad(const std::vector<std::string>& orders);
  void cmdImprimir_Click();
  void cmdRomaneio_Click();
  void cmdBaixar_Click();
  const std::vector<std::string>& orders() const { return orders_; }

  ui::CommandButton cmdImprimir{this, "cmdImprimir", "Imprimir"};
  ui::CommandButton cmdRomaneio{this, "cmdRomaneio", "Romaneio"};
  ui::CommandButton cmdBaixar{this, "cmdBaixar", "Baixar Manualmente"};
  ui::ReportControl gridBuyo{this, "gridBuyo"};
  ui::CommandButton cmdSair{this, "cmdSair", "&Sair"};

 private:
  std::vector<std::string> orders_;
};

}  // namespace purchasing
