// frmProduct_Request_PV_Dependency: "Relacionar Item do Pedido de Compra com Item do Pedido de
// Venda", the dialog in which the buyer finds a sales order by its number and ticks the one item
// a purchase order item is bought for, or removes the link. It reads and writes nothing else:
// the caller takes Seli_Pkey when Sucess is true.
#pragma once

#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"

namespace purchasing {

class frmProduct_Request_PV_Dependency : public ui::Form {
 public:
  frmProduct_Request_PV_Dependency();

  std::string Prod_Pkey;
  std::string Prod_Desc;
  double Qtde = 0;
  std::string Seli_Pkey;
  bool Sucess = false;

  void txtPedido_LostFocus();
  void cmdBuscar_Click();
  void lvwPedidoItens_ItemCheck(ui::ListItem& item);
  void cmdSalvar_Click();
  void cmdFechar_Click();

  ui::Label Label1{this, "Label1", "Pedido de Venda:"};
  ui::TextBox txtPedido{this, "txtPedido"};
  ui::CheckBox chkSame{this, "chkSame",
                       "Exibir somente se o produto relacionado for igual nos dois documentos"};
  ui::CommandButton cmdBuscar{this, "cmdBuscar", "&Buscar"};
  ui::ListView lvwPedidoItens{this, "lvwPedidoItens"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "Fechar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

 protected:
  void Form_Load() override;
};

}  // namespace purchasing
