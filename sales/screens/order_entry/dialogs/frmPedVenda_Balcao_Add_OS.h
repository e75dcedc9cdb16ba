// frmPedVenda_Balcao_Add_OS, "Fechamento de OS": the user types the numbers of the branch's
// service orders that no sales order bills yet, each confirmed with Enter; OK returns their
// keys in the order typed (Oser_Pkey) with Success true.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/list_box.h"
#include "platform/ui/text_box.h"

namespace sales {

class frmPedVenda_Balcao_Add_OS : public ui::Form {
 public:
  frmPedVenda_Balcao_Add_OS();

  std::string Filial;
  const std::vector<std::string>& Oser_Pkey() const { return keys_; }
  bool Success() const { return success_; }

  void txtOS_KeyPress(int& KeyAscii);
  void cmdOK_Click();
  void cmdCancelar_Click();

  ui::TextBox txtOS{this, "txtOS"};
  ui::ListBox lstOS{this, "lstOS"};
  ui::CommandButton cmdOK{this, "cmdOK", "&OK"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

 protected:
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

 private:
  std::vector<std::string> keys_;
  bool success_ = false;
};

}  // namespace sales
