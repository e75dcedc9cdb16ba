// frmProduct_Price: the review of a price-update list. One row per entry with the product's
// current and new replacement cost, the direction and size of the change, the inbound
// quantity, the stock and the current list-1 price; the user marks per row whether the cost is
// updated (column "C") and whether the ten price lists are recalculated (column "P"). A price
// mark always comes with a cost mark. "&Salvar" and "&Cancelar" only hide the dialog and set
// Sucess; Cls_Product_Price::Show fills it and reads the marks back.
#pragma once

#include "platform/ui/command_button.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"

namespace products {

class frmProduct_Price : public ui::Form {
 public:
  frmProduct_Price();

  // Grid columns.
  enum : int {
    kCusto = 0,
    kPreco,
    kCodigo,
    kProduto,
    kCustoAtual,
    kNovoCusto,
    kPos,
    kDif,
    kQtde,
    kSaldo,
    kPrecoAtual,
    kKey,
    kColumns
  };

  ui::Label lblAjuda{this, "lblAjuda"};
  ui::FlexGrid flgPrice{this, "flgPrice", 1, kColumns};
  ui::Label lblLegenda_Custo{this, "lblLegenda_Custo"};
  ui::Label lblLegenda_Preco{this, "lblLegenda_Preco"};
  ui::CommandButton cmdMarcar_Custo{this, "cmdMarcar_Custo", "(C) &Marcar Todos"};
  ui::CommandButton cmdDesmarcar_Custo{this, "cmdDesmarcar_Custo", "(C) Desmarcar Todos"};
  ui::CommandButton cmdMarcar_Preco{this, "cmdMarcar_Preco", "(P) &Marcar Todos"};
  ui::CommandButton cmdDesmarcar_Preco{this, "cmdDesmarcar_Preco", "(P) Desmarcar Todos"};
  ui::CommandButton cmdOk{this, "cmdOk", "&Salvar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

  bool Sucess() const { return sucess_; }

  // Mode 1: the empty grid with its twelve columns; any other mode leaves it as it is.
  void FormatGrid(long mode);

  void flgPrice_Click();
  void cmdMarcar_Custo_Click();
  void cmdDesmarcar_Custo_Click();
  void cmdMarcar_Preco_Click();
  void cmdDesmarcar_Preco_Click();
  void cmdOk_Click();
  void cmdCancelar_Click();

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

 private:
  void mark_all(int column, bool on);
  bool sucess_ = false;
};

}  // namespace products
