// frmPedidos_Romaneio_Detail, "Romaneio de Embarque": creates or edits one shipping list, the
// numbered lines of sales orders that leave together on one vehicle for one destination. The
// user names the orders, loads their lines that stand on no other list, marks them and lowers
// what a line ships; the summaries by product, order and unit and the weights follow every
// change. Saving writes the list, its lines and its summaries in one transaction. The number
// proposed at opening stays reserved for the user until the dialog closes; a reopened list
// shows, and saves again, the quantities it ships.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/panel.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "sales/shipping_lists/shipping_list_store.h"
#include "sales/shipping_lists/shipping_list_summaries.h"

namespace sales {

class frmPedidos_Romaneio_Detail : public ui::Form {
 public:
  enum : int {
    kSel = 0,
    kCodigo,
    kProduto,
    kPedido,
    kQtde,
    kQtdeEnvio,
    kPesoLiquido,
    kPesoBruto,
    kSeliPkey,
    kProdPkey,
    kUnidade,
    kViviPkey,
    kUnitLiquido,
    kUnitBruto,
    kColumns
  };

  frmPedidos_Romaneio_Detail();

  void VoqLoad(const std::string& key);
  int IsInList(ui::ListView& list, const std::string& text, int column) const;
  std::string GetNewCode_Romaneio();
  const std::string& ListKey() const { return list_key_; }

  ui::Frame fraNumero{this, "fraNumero", "Número do Romaneio"};
  ui::Panel panCodigo{this, "panCodigo"};
  ui::Panel panEmissao{this, "panEmissao"};
  ui::Panel panDataUltAlt{this, "panDataUltAlt"};
  ui::Panel panUsuario{this, "panUsuario"};
  ui::Frame fraEmbarque{this, "fraEmbarque", "Dados do Embarque"};
  ui::TextBox txtDestino{this, "txtDestino"};
  ui::TextBox txtVeiculo{this, "txtVeiculo"};
  ui::MaskedEdit mskPlaca{this, "mskPlaca", "AAA-####"};
  ui::TextBox txtMotorista{this, "txtMotorista"};
  ui::MaskedEdit mskCPF{this, "mskCPF", "###.###.###-##"};
  ui::TextBox txtRG{this, "txtRG"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::TabControl SSTab1{this, "SSTab1", 2};
  ui::Frame fraPedidos{this, "fraPedidos", "Pedidos Inclusos no Romaneio"};
  ui::TextBox txtPedido{this, "txtPedido"};
  ui::CommandButton cmdAdd{this, "cmdAdd", "&Adicionar"};
  ui::ComboBox cboPedido{this, "cboPedido"};
  ui::CommandButton cmdPedidoRemove{this, "cmdPedidoRemove", "Remover"};
  ui::CommandButton cmdRefreshGridPedido{this, "cmdRefreshGridPedido", "&Atualizar"};
  ui::ListView lvwPedidos{this, "lvwPedidos"};
  ui::ListView lvwPedidoSynt{this, "lvwPedidoSynt"};
  ui::ListView lvwUnidade{this, "lvwUnidade"};
  ui::Label lblPesos{this, "lblPesos", "Pesos Totais"};
  ui::Panel panTotalLiquido{this, "panTotalLiquido"};
  ui::Panel panTotalBruto{this, "panTotalBruto"};
  ui::FlexGrid Grid{this, "Grid", 1, kColumns};
  ui::TextBox TxtCell{this, "TxtCell"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdSair{this, "cmdSair", "&Sair"};

  void cmdAdd_Click();
  void cmdPedidoRemove_Click();
  void cmdRefreshGridPedido_Click();
  void Grid_Click();
  void Grid_DblClick();
  void TxtCell_KeyPress(int& KeyAscii);
  void cmdSalvar_Click();
  void cmdSair_Click();

  // Rebuilds the three summaries and the weight totals from the marked lines.
  void RefreshSummaries();

 protected:
  void Form_Load() override;
  void Form_Unload(int& Cancel) override;

 private:
  void ResetGrid();
  void AddGridLines(const std::vector<shipping::PickLine>& lines);
  void LoadOrderItems();
  void commit_quantity();
  bool marked(int row) const;
  shipping::ListRecord record() const;

  std::string list_key_;
  std::string reserved_;  // the number reserved at opening
  // One per grid line: the line and the values its cells show.
  struct Line {
    shipping::PickLine pick;
    vb::Currency net, gross;
  };
  std::vector<Line> lines_;
  shipping::Summaries summaries_;
};

}  // namespace sales
