// frmPedVenda_Embalagens, "Seleção de Embalagens": the user picks a product (kind "FILHO") or a
// packaging product ("PAI"), types a number of units, and the units are spread over the
// packagings that hold the product, largest first, with the units left over shown; the price
// list is chosen too. Success is true after Select; the caller reads the grid's packages.
// Each product entry keeps its key, kind and composition as the entry's key ("key|kind|comp").
#pragma once

#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/report_control.h"
#include "platform/ui/text_box.h"

namespace sales {

// Column indexes of the packaging grid.
struct packaging_col {
  static constexpr int Codigo = 0, Produto = 1, Embalagem = 2, Quantidade = 3, ProdKey = 4;
};

class frmPedVenda_Embalagens : public ui::Form {
 public:
  frmPedVenda_Embalagens();

  std::string Filial;
  // Product keys of the document's lines, and the kit parents of its lines.
  std::vector<std::string> objCol_Itens_Existentes_Item, objCol_Itens_Existentes_Pai;
  const std::string& Baseado_Em() const { return baseado_em_; }
  bool Success() const { return success_; }
  // The list chosen: the number before the first "-" of the entry, 0 for the contract entry.
  int price_list() const;

  void cboProdutos_Click();
  void cmdSalvar_Click();
  void cmdCancelar_Click();

  ui::ComboBox cboProdutos{this, "cboProdutos"};
  ui::TextBox txtQtde{this, "txtQtde", "0"};
  ui::ReportControl rptItens{this, "rptItens"};
  ui::Label lblQtde_Sobrando{this, "lblQtde_Sobrando"};
  ui::ComboBox cboPreco{this, "cboPreco"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Selecionar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

 private:
  template <class Rows>
  void Load_Packaging_Grid(const Rows& rows);
  void Distribute_Quantity();

  std::string baseado_em_;
  bool success_ = false;
};

}  // namespace sales
