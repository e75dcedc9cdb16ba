// frmUnit_Mask, "Máscara de Unidades": the unit-conversion mask of one document item (1 box =
// 12 pieces). Choosing finds or makes the conversion and hands its key back; dropping the mask
// hands back no key. The caller keeps the key in its item and writes it with its document, so
// nothing of the item changes before the document is saved.
#pragma once

#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/panel.h"

namespace products::codes {

class frmUnit_Mask : public ui::Form {
 public:
  frmUnit_Mask();

  // In: the item's conversion (empty for none); out: the one chosen, empty after a drop.
  std::string CurrentKey;
  std::string UnidadeOrigem;
  std::string ItenPkey;
  std::string ItenTable;
  bool Success() const { return success_; }

  ui::Panel panOrigem_Sigla{this, "panOrigem_Sigla"};
  ui::Panel panOrigem_Desc{this, "panOrigem_Desc"};
  ui::ComboBox cboDestino{this, "cboDestino", ui::vbComboDropdownList};
  ui::NumericEdit txtQty_Origem{this, "txtQty_Origem", 4};
  ui::Panel panUnidade_Origem{this, "panUnidade_Origem"};
  ui::Label lblIgual{this, "lblIgual", "="};
  ui::NumericEdit txtQty_Destino{this, "txtQty_Destino", 4};
  ui::Panel panUnidade_Destino{this, "panUnidade_Destino"};
  ui::CheckBox chkUsarMascara{this, "chkUsarMascara", "Usar máscara de unidade"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "Fechar"};

  void cboDestino_Click();
  void chkUsarMascara_Click();
  void cmdSalvar_Click();
  void cmdFechar_Click();

 protected:
  void Form_Load() override;

 private:
  bool success_ = false;
};

}  // namespace products::codes
