// frmRequisition_PC: " Requisições de Compra vinculadas a este pedido", shown after a purchase
// order is saved: the open requisitions of the order's products (one row per matching item)
// and the open free-text requisitions, which must first get a registered product. The ticked
// ones are tied to the order and its item, all in one transaction, by a user who may change
// requisitions.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/image_list.h"
#include "platform/ui/label.h"
#include "platform/ui/report_control.h"

namespace purchasing {

class frmRequisition_PC : public ui::Form {
 public:
  frmRequisition_PC();

  // Lists the requisitions for the order; true when there is at least one.
  bool VoqLoad(const std::string& order);
  bool Substituir(const std::string& requisition);
  void rptRequisicao_ItemCheck(ui::ReportRow& row);
  void cmdAtrelar_Click();
  void cmdFechar_Click();
  int row_count() const;

  static constexpr int kMark = 0, kSupervised = 1, kQuantity = 7, kKey = 8, kOrder = 9, kItem = 10,
                       kProduct = 11;

  ui::Label Label1{this, "Label1"};
  ui::ReportControl rptRequisicao{this, "rptRequisicao"};
  ui::ImageList imgColumn{this, "imgColumn"};
  ui::CommandButton cmdAtrelar{this, "cmdAtrelar", "&Vincular"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Sair"};

 protected:
  void Form_Load() override;

 private:
  std::string order_;
};

}  // namespace purchasing
