// frmIPE: the delivery-time index window. Tab 0 holds the parameters (period, suppliers,
// supplier type, buyer, points per day), the class ranges, the report and the result per
// supplier; tab 1 the purchase-order items of one supplier or all; tab 2 the receipts and open
// balances by supplier, order and product. Processing runs the calculation (ipe_calculation.h)
// in one transaction under a run key of this window; the grids and the report show that run
// only, and the window removes it when it runs again or closes.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/tab_control.h"
#include "purchasing/supplier_rating/ipe_calculation.h"

namespace purchasing {

class frmIPE : public ui::Form {
 public:
  frmIPE();

  ui::TabControl tabIPE{this, "tabIPE", 3};
  // Tab 0.
  ui::Frame fraPeriodo{this, "fraPeriodo", "Período de Entrega"};
  ui::DatePicker dtpInicio{this, "dtpInicio"};
  ui::DatePicker dtpFim{this, "dtpFim"};
  ui::Frame fraDistribuidor{this, "fraDistribuidor", "Fornecedores Específicos"};
  ui::PersistCombo perDistribuidor{this, "perDistribuidor"};
  ui::ComboBox cboTipoFornecedor{this, "cboTipoFornecedor"};
  ui::CodeDescription perComprador{this, "perComprador"};
  ui::Frame fraPenalidade{this, "fraPenalidade", "Penalidade"};
  ui::NumericEdit txtDesconto{this, "txtDesconto", 2};
  ui::Label lblPontos{this, "lblPontos", "pontos a cada dia de atraso."};
  ui::Frame fraClass{this, "fraClass", "Classificação ABC"};
  ui::FlexGrid flg_Class{this, "flg_Class", 1, 4};
  ui::Frame fraRelatorios{this, "fraRelatorios", "Relatórios"};
  ui::ComboBox cboRpt{this, "cboRpt"};
  ui::CommandButton cmdPrint{this, "cmdPrint", "&Imprimir"};
  ui::CommandButton cmdRefreshGrid{this, "cmdRefreshGrid", "&Processar"};
  ui::CommandButton cmdCancel{this, "cmdCancel", "&Fechar"};
  ui::FlexGrid flgIPE_3{this, "flgIPE_3", 1, 4};
  // Tab 1.
  ui::ComboBox cboFornecedor{this, "cboFornecedor"};
  ui::FlexGrid flgIPE_2{this, "flgIPE_2", 1, 10};
  // Tab 2.
  ui::ComboBox cboFornecedor_N1{this, "cboFornecedor_N1"};
  ui::ComboBox cboPedidos{this, "cboPedidos"};
  ui::ComboBox cboProdutos{this, "cboProdutos"};
  ui::FlexGrid flgIPE_1{this, "flgIPE_1", 1, 14};
  ui::Label lblHelp{this, "lblHelp"};

  // The calculation steps, on this window's parameters; true when the step was done.
  bool Apurar_Nivel_1();
  bool Sintetizar_Nivel_2();
  bool Sintetizar_Nivel_3();
  // The class label of an index value.
  std::string Get_Classificacao(double value);
  // The parameters as the controls of tab 0 hold them.
  IpeParameters Parameters() const;
  // The run the grids and the report show; "" before the first processing.
  const std::string& Run() const { return run_; }

  void cmdRefreshGrid_Click();
  void cmdPrint_Click();
  void cmdCancel_Click();
  void flgIPE_3_DblClick();
  void flgIPE_2_DblClick();
  void tabIPE_Click(int previous_tab);
  void cboFornecedor_Click();
  void cboFornecedor_N1_Click();
  void cboPedidos_Click();
  void cboProdutos_Click();
  void perComprador_Search(std::string& key, bool& found, int mode);
  void perDistribuidor_Event(std::string& key, bool& found, int mode);

  void Formata_Grid_N3();
  void Formata_Grid_N2();
  void Formata_Grid_N1();
  void Formata_Grid_Class();
  void Carregar_Grid_N3();
  void Carregar_Grid_N2();
  void Carregar_Grid_N1();
  void Carregar_Classificacao();
  void Carregar_Fornecedores(ui::ComboBox& combo, const std::string& supplier_key);
  void Carregar_Pedidos(const std::string& supplier_key);

 protected:
  void Form_Load() override;
  void Form_Unload(int& Cancel) override;

 private:
  // Paints the row in the band colour of its purchase order.
  void band(ui::FlexGrid& grid, const std::string& order_key);
  std::string building_run_;  // the run being written while processing
  std::string run_;
  std::string band_order_;
  ui::Color band_colour_ = ui::kDefaultColor;
  IpeClasses classes_;
};

}  // namespace purchasing
