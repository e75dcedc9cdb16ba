// frm_Sell_Oder_Posicao: the picker of a sales order's new position (" Posição do Pedido de
// Venda") with a memo of the change. The sales order object sets the current position, calls
// ShowPosition, shows it modally and reads Sucess, Poped_Selected and the memo; the dialog
// writes nothing.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/text_box.h"

namespace registers {

class frm_Sell_Oder_Posicao : public ui::Form {
 public:
  frm_Sell_Oder_Posicao();

  static constexpr const char* kUnclassified = "<<NÃO CLASSIFICADO>>";

  ui::ComboBox cboPosition{this, "cboPosition"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::CommandButton cmdOk{this, "cmdOk", "&Alterar Posição"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Fechar"};

  // The order's current position id; empty when it has none.
  void Poped_Atual(std::string id) { poped_atual_ = std::move(id); }
  // The id chosen, right-aligned in five characters ("   12"); empty for no position.
  const std::string& Poped_Selected() const { return poped_selected_; }
  bool Sucess() const { return sucess_; }

  // Fills the list and chooses the current position, or no position when it is not listed.
  void ShowPosition();
  void cmdOk_Click();
  void cmdCancelar_Click();

 protected:
  void Form_Load() override;

 private:
  std::string poped_atual_;
  std::string poped_selected_;
  bool sucess_ = false;
};

}  // namespace registers
