// frmEmpenho_Pendencias: the modal dialog in which the user picks, per product of a sales order
// that the free stock cannot cover, negative stock, a purchase requisition or a production
// order, within what the order's movement type allows. It only records the choice per row
// (action text in column 5, its code in column 9); saving checks every row and sets Sucess.
// Saving and leaving hide the form so that the caller can still read the grid.
#pragma once

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/panel.h"

namespace production {

class frmEmpenho_Pendencias : public ui::Form {
 public:
  // Grid columns.
  enum : int {
    kCodigo = 0,
    kProduto,
    kRequisitado,
    kDisponivel,
    kPendente,
    kAcao,
    kProdPkey,
    kAlmxPkey,
    kPosicao,
    kCodigoAcao,
    kColumns
  };

  frmEmpenho_Pendencias();

  void Allow_Estoque_Negativo(bool allow);
  void Allow_Ordem_Producao(bool allow);
  void Allow_Requisicao_Compra(bool allow) { allow_requisition_ = allow; }
  bool Sucess() const { return sucess_; }

  ui::FlexGrid gridEmpenho{this, "gridEmpenho", 1, kColumns};
  ui::ComboBox cboAcoes{this, "cboAcoes"};
  ui::Panel panLabel{this, "panLabel"};
  ui::CommandButton cmdAcao_Gerar0{this, "cmdAcao_Gerar", "TODOS - Gerar Ordem de Produção"};
  ui::CommandButton cmdAcao_Gerar1{this, "cmdAcao_Gerar", " TODOS - Manter Empenho sem Saldo"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Sai&r"};

  void FormataGrid();
  void gridEmpenho_DblClick();
  void cboAcoes_Click();
  void cboAcoes_KeyPress(int& KeyAscii);
  void cmdAcao_Gerar_Click(int Index);
  void cmdSalvar_Click();
  void cmdFechar_Click();

 protected:
  void Form_Load() override;

 private:
  void clear_action(int row);
  bool warehouse_allows_op(const std::string& warehouse, std::string* description = nullptr);

  bool sucess_ = false;
  bool allow_negative_ = false;
  bool allow_requisition_ = false;
  bool allow_production_ = false;
  bool clearing_ = false;
};

}  // namespace production
