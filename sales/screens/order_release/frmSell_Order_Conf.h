// frmSell_Order_Conf, "Conferência e Liberação": the shipping office checks a sales order item
// by item before it is invoiced. The order is found by number and branch; each item's checked
// quantity and location are typed in the grid and its remarks and follow-up notes edited in a
// dialog, each written at once. The toolbar opens the order read-only, edits the order's
// remarks, opens its dispatch data, and releases the order for invoicing or withdraws the
// release (both reload the order). A row is white when its checked quantity equals the released
// one, light red otherwise.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"

namespace sales {

class frmSell_Order_Conf : public ui::Form {
 public:
  enum : int {
    kCodigo = 0,
    kProduto,
    kQtde,
    kFaturado,
    kLiberado,
    kConferido,
    kLocalizacao,
    kObservacoes,
    kAcompanhamento,
    kSeliPkey,
    kProdPkey,
    kColumns
  };

  frmSell_Order_Conf();

  // The key of the order last found; empty before the first successful search.
  const std::string& OrderKey() const { return order_key_; }

  ui::Label lblTitulo{this, "lblTitulo"};
  ui::TextBox txtPedido{this, "txtPedido"};
  ui::ComboBox cboFilial{this, "cboFilial"};
  ui::CommandButton cmdAtualizar{this, "cmdAtualizar", "&Atualizar"};
  ui::Toolbar tbrPedidos{this, "tbrPedidos"};
  ui::FlexGrid Grid{this, "Grid", 1, kColumns};
  ui::TextBox TxtCell{this, "TxtCell"};
  ui::Panel panProduto{this, "panProduto"};
  // The colour legend: each label on its own colour.
  ui::Label lblConferido{this, "lblConferido", "Produto conferido"};
  ui::Label lblPendente{this, "lblPendente", "Produto pendente de conferência"};
  ui::CommandButton cmdSair{this, "cmdSair", "&Sair"};

  void cmdAtualizar_Click();
  void txtPedido_KeyPress(int& KeyAscii);
  void txtPedido_LostFocus();
  void Grid_Click();
  void Grid_DblClick();
  void TxtCell_KeyPress(int& KeyAscii);
  void tbrPedidos_ButtonClick(const std::string& key);
  void cmdSair_Click();

 protected:
  void Form_Load() override;

 private:
  void ResetGrid();
  bool LoadOrder(const std::string& number);
  void show_product();
  void paint(int row, bool checked_matches);
  void open_item_text(int column);
  void edit_order_text(bool internal);
  void commit_checked(int row);
  void commit_location(int row);
  void reload();

  std::string last_number_;
  std::string order_key_;
};

}  // namespace sales
