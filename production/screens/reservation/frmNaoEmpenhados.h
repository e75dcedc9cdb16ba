// frmNaoEmpenhados ("Saldo Insuficiente"): the modal notice that lists the products whose stock
// does not cover a reservation or an issue. The caller loads it, adds one row per product to
// lvwProd (the product as the text, the required and the available quantities as its two
// sub-items), sets lblMsg, shows it modally and unloads it; "&Ok" closes it.
#pragma once

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"

namespace production {

class frmNaoEmpenhados : public ui::Form {
 public:
  frmNaoEmpenhados();

  ui::Label lblMsg{this, "lblMsg"};
  ui::ListView lvwProd{this, "lvwProd"};
  ui::CommandButton cmdOk{this, "cmdOk", "&Ok"};

  void cmdOk_Click() { Unload(); }

 protected:
  void Form_Load() override;
};

}  // namespace production
