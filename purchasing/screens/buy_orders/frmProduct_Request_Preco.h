// frmProduct_Request_Preco: "Atualização de Preços e Custos", offered after a purchase order
// is saved: every product of the order gets its replacement cost from the order's prices, and
// the ticked ones their sale price by the supplier's markup of the option chosen. The save
// needs the right to change products and writes all rows, with their logs, in one transaction.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"

namespace purchasing {

class frmProduct_Request_Preco : public ui::Form {
 public:
  frmProduct_Request_Preco();

  static constexpr int kTick = 0, kQuantity = 4, kGross = 5, kNet = 6, kIpi = 7, kMarkup = 8,
                       kNewPrice = 10, kItemKey = 11, kProductKey = 12;

  void VoqLoad(const std::string& order_key);
  void cmdSave_Click();
  void cmdRptPreview_Click();

  ui::Frame GroupBox1{this, "GroupBox1",
                      "Utilizar Mark-Up sugerido pelo Cadastro do Fornecedor para atualização de "
                      "Preço de Venda:"};
  ui::OptionButton optMK_1{this, "optMK_1", "%Mark-Up 1"};
  ui::OptionButton optMK_2{this, "optMK_2", "%Mark-Up 2"};
  ui::OptionButton optMK_3{this, "optMK_3", "%Mark-Up 3"};
  ui::Panel panRpt{this, "panRpt"};
  ui::CommandButton cmdRptPreview{this, "cmdRptPreview", "Imprimir"};
  ui::CommandButton cmdMarcar{this, "cmdMarcar", "Marcar Todos"};
  ui::CommandButton cmdDesmarcar{this, "cmdDesmarcar", "Desmarcar Todos"};
  ui::ReportControl rptItens{this, "rptItens"};
  ui::CommandButton cmdSave{this, "cmdSave", "&Confirmar"};

 private:
  int markup() const;
  std::string order_key_;
};

// After a purchase order is saved: a fresh dialog for the order, shown modally.
void open_price_update(const std::string& order_key);

}  // namespace purchasing
