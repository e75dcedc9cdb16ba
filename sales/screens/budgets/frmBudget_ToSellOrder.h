// frmBudget_ToSellOrder: the modal dialog in which the user chooses which lines of a budget
// go into a new sales order and how much of each. Each line shows what is left to convert
// and the free stock, and starts marked with a suggestion (lines with dimensions in whole
// pieces that fit the stock). Confirming hides the dialog; the conversion then asks it line
// by line through ChecaEmpenho. What a line with dimensions shows as its order total is what
// the conversion takes: whole pieces times the piece's measure.
#pragma once

#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"

namespace sales {

class frmBudget_ToSellOrder : public ui::Form {
 public:
  enum : int {
    kSel = 0,
    kCodigo,
    kProduto,
    kQtde,
    kCompr,
    kLargura,
    kQtdeTotal,
    kPedQtde,
    kPedCompr,
    kPedLargura,
    kPedQtdeTotal,
    kSaldo,
    kSebiPkey,
    kProdPkey,
    kColumns
  };

  frmBudget_ToSellOrder();

  void VoqLoad(const std::string& sSebu_Pkey, const std::string& sMoty_Pkey,
               bool bGerar_Automatico);
  bool ChecaEmpenho(const std::string& sSebi_Pkey, double& dQty, double& dComprimento,
                    double& dLargura) const;
  bool Sucess = false;
  bool TotalConverted = false;

  ui::Label lblOrcamento{this, "lblOrcamento", "Nº Orçamento"};
  ui::Panel panCodigo{this, "panCodigo"};
  ui::Label lblEmissao{this, "lblEmissao", "Emissão"};
  ui::Panel panEmissao{this, "panEmissao"};
  ui::Label lblCliente{this, "lblCliente", "Cliente"};
  ui::Panel panCust{this, "panCust"};
  ui::Label lblInstrucao{this, "lblInstrucao"};
  ui::Label lblGrupos{this, "lblGrupos"};
  ui::FlexGrid Grid{this, "Grid", 1, kColumns};
  ui::TextBox TxtCell{this, "TxtCell"};
  ui::CheckBox chkStock_Negative{
      this, "chkStock_Negative",
      "Permitir empenho sem saldo disponível em estoque (Estoque negativo)"};
  ui::Label lblParcial{this, "lblParcial", "Produtos com saldo disponível PARCIALMENTE SUFICIENTE"};
  ui::Label lblSemSaldo{this, "lblSemSaldo", "Produtos SEM SALDO DISPONÍVEL"};
  ui::Label lblQtdeItens{this, "lblQtdeItens", "0 Itens(s) existentes..."};
  ui::CommandButton cmdTodoSaldo{this, "cmdTodoSaldo",
                                 "&Preencher com o Saldo Disponível Automaticamente"};
  ui::CommandButton cmdOk{this, "cmdOk", "&Gerar Pedido"};
  ui::CommandButton cmdBack{this, "cmdBack", "&Cancelar"};

  void Grid_Click();
  void Grid_DblClick();
  void TxtCell_KeyPress(int& KeyAscii);
  void chkStock_Negative_Click();
  void cmdTodoSaldo_Click();
  void cmdOk_Click();
  void cmdBack_Click();

 protected:
  void Form_Load() override;

 private:
  void header();
  void paint(int row);
  double read(int row, int col) const;
  bool commit_edit();

  std::string budget_, movement_;
  bool automatic_ = false;
};

}  // namespace sales
