// frm_Fiscal_Document_In_Receive: "Recebimento de Materiais", the receipt of a saved inbound
// document into stock: the document's items that move stock with their pending quantities,
// the receiving warehouse (redirected to the quarantine warehouse when the chosen one requires
// quarantine) and the receipt, posted in one transaction by receipt_store.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"
#include "purchasing/inbound/dialogs/receipt_store.h"

namespace purchasing::inbound {

class frm_Fiscal_Document_In_Receive : public ui::Form {
 public:
  frm_Fiscal_Document_In_Receive();

  static constexpr const char* kCaption = "Recebimento de Materiais";
  enum Column : int { kCodigo, kProduto, kSaldo, kUN };

  void VoqLoad(const std::string& fiin_pkey);
  // Posts the listed items into the warehouse; false when nothing was received.
  bool Receber(const std::string& fiin_pkey, const std::string& almx_pkey);
  void cmdReceber_Click();
  void cmdCancelar_Click() { Unload(); }

  ui::ReportControl rptReceb{this, "rptReceb"};
  ui::Label lblAlmoxarifado{this, "lblAlmoxarifado", "Almoxarifado de Recebimento dos Materiais:"};
  ui::ComboBox cboAlmoxarifado{this, "cboAlmoxarifado"};
  ui::CommandButton cmdReceber{this, "cmdReceber", "Receber"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

 protected:
  void Form_Load() override;

 private:
  int task(const std::string& instruction, const std::string& content, int buttons, int icon);
  std::string fiin_pkey_;
  std::vector<dialogs::ReceiptLine> lines_;
};

}  // namespace purchasing::inbound
