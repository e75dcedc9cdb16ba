// frmProduct_Request_Baixa_Manual: "Baixa Manual de Pedido de Compra", the receipt by hand of
// purchase order items received without an inbound document. The buyer types per item the
// quantity received (cut to two decimals, never above what is pending); "&Baixar" adds the
// quantities to the items' received quantities and keeps one row per receipt, all in one
// transaction that re-reads what is pending under lock. It needs the right to change orders.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/report_control.h"

namespace purchasing {

class frmProduct_Request_Baixa_Manual : public ui::Form {
 public:
  frmProduct_Request_Baixa_Manual();

  static constexpr int kPending = 4, kReceive = 5, kItemKey = 6, kOrderKey = 7;

  void VoqLoad(const std::vector<std::string>& orders);
  void cmdSalvar_Click();
  // Whether the dialog saved receipts before it closed.
  bool Saved() const { return saved_; }

  ui::ReportControl rptMateriais{this, "rptMateriais"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Baixar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

 private:
  bool check_receive(ui::ReportRow& row, vb::Variant& value);
  bool saved_ = false;
};

}  // namespace purchasing
