// frm_Fiscal_Document_In_Requisition: "Liberação de Requisições", the dialog in which the user
// distributes a balance of one product (an inbound item's quantity, or a quantity returned by
// hand) over the requisitions that wait for it, oldest first. Checking a row assigns it what
// it still needs, up to the available balance; unchecking gives it back. "&Confirmar" hides
// the dialog with its rows for the caller to read; the close box leaves no row checked.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/panel.h"
#include "platform/vb/currency.h"
#include "purchasing/requisitions/requisition_store.h"

namespace purchasing {

class frm_Fiscal_Document_In_Requisition : public ui::Form {
 public:
  frm_Fiscal_Document_In_Requisition();

  // The product whose requisitions are listed: shows its description.
  void set_Prod_Pkey(const std::string& key);
  // The balance to distribute: shown in both panels.
  void set_Saldo(vb::Currency balance);
  // One row, "Saldo Liberado" at 0.
  void add_requisition(const requisition_store::WaitingRequisition& r);

  // A checked row's requisition and the quantity assigned to it.
  struct Assignment {
    std::string requisition;
    vb::Currency quantity;
  };
  // The checked rows in list order; none once the dialog was closed without confirming.
  std::vector<Assignment> assignments() const;
  vb::Currency available() const { return available_; }

  void lvwRequisicoes_ItemCheck(ui::ListItem& item);
  void cmdLiberar_Click();

  ui::Label lblProduto{this, "panLabel3", "Produto"};
  ui::Panel panProduto{this, "panProduto"};
  ui::Label lblSaldo{this, "panLabel0", "Saldo"};
  ui::Panel panSaldo{this, "panSaldo"};
  ui::Label lblDisponivel{this, "panLabel1", "Disponível"};
  ui::Panel panDisponivel{this, "panDisponivel"};
  ui::ListView lvwRequisicoes{this, "lvwRequisicoes"};
  ui::CommandButton cmdLiberar{this, "cmdLiberar", "&Confirmar"};

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

 private:
  void show_available();

  vb::Currency available_;
  std::vector<vb::Currency> pending_;   // per row, the requisition's pending quantity
  std::vector<vb::Currency> assigned_;  // per row, what this dialog assigned
  bool confirmed_ = false;
};

}  // namespace purchasing
