// frmProduct_Requisition_Prod_Subst and the substitution it serves: a requisition of a
// free-text item or of a disposable product gets the registered product the buyer picks, and
// with it its quotations and the request items they answered, in one transaction. Purchase
// orders keep their product. A requisition of a regular product is refused.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/panel.h"
#include "platform/ui/task_dialog.h"

namespace purchasing {

class frmProduct_Requisition_Prod_Subst : public ui::Form {
 public:
  frmProduct_Requisition_Prod_Subst();

  // Shows the requisition's current product.
  void VoqLoad(const std::string& requisition);
  bool Success() const { return success_; }

  void cmdOk_Click();
  void cmdFechar_Click();

  ui::Frame grpLabel{this, "grpLabel"};
  ui::Label lblAtual{this, "lblLabel", "Produto Atual:"};
  ui::Panel panProduto_Atual{this, "panProduto_Atual"};
  ui::Label lblNovo{this, "lblLabel1", "Substituir Por:"};
  ui::CodeDescription perProduto{this, "perProduto"};
  ui::CommandButton cmdOk{this, "cmdOk", "Substituir!"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

 protected:
  void Form_Load() override;

 private:
  std::string requisition_;
  std::string product_key_;
  bool success_ = false;
};

// The substitution of the requisition's product: true when it was made or the requisition is
// gone, false when refused or cancelled. `source` names the form in the transaction.
bool substitute_requisition_product(const std::string& requisition, const std::string& source);

}  // namespace purchasing
