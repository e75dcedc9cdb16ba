// frmProduct_Condicao_Comercial: the commercial conditions of one product, or of several marked
// in the product browser at once (group mode: their first change gives them all the same
// conditions). Each addition and removal is written at once; the smallest instalment is
// written when the form closes.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/report_control.h"

namespace products {

class frmProduct_Condicao_Comercial : public ui::Form {
 public:
  frmProduct_Condicao_Comercial();

  void VoqLoad(const std::vector<std::string>& product_keys);

  ui::Label panProduto{this, "panProduto"};
  ui::NumericEdit txtParcelas{this, "txtParcelas", 0};
  ui::NumericEdit txtDesconto_N1{this, "txtDesconto_N1", 2};
  ui::NumericEdit txtDesconto_N2{this, "txtDesconto_N2", 2};
  ui::CommandButton cmdAdicionar{this, "cmdAdicionar", "&Adicionar"};
  ui::CommandButton cmdRemover{this, "cmdRemover", "&Remover"};
  ui::ReportControl rptCondicoes{this, "rptCondicoes"};
  ui::NumericEdit txtParcela_Minima{this, "txtParcela_Minima", 2};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  void cmdAdicionar_Click();
  void cmdRemover_Click();
  void cmdFechar_Click() { Unload(); }

 protected:
  void Form_Load() override;
  void Form_Unload(int& Cancel) override;

 private:
  void show_first();
  // Runs a change; a failure is reported and leaves the products as they were.
  bool change(const std::function<void(bool replace_all)>& write);

  std::vector<std::string> products_;
  bool loaded_list_ = false;
  bool pending_clear_ = false;
  // Whether the products' conditions were shown or written: only then does closing write the
  // smallest instalment (a group closed untouched keeps each product's own).
  bool may_write_minimum_ = false;
};

}  // namespace products
