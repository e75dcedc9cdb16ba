// frmDistributor_Analise_ComprasFat: what the company bought from one supplier, set through
// CurrentKey before the window is shown modally. Page 0 lists the items of the supplier's
// purchase orders with their delivered and pending quantities and values; page 1 the items of
// the inbound documents received from it, printable as a report, each document opening in the
// inbound document viewer; page 2 the supplier's purchases against its returns per period, as
// a grid and a chart, both printable. The lists fill only when the user asks; the window
// writes nothing.
#pragma once

#include <string>

#include "platform/ui/chart.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"
#include "purchasing/supplier_rating/purchase_analysis_store.h"

namespace purchasing {

class frmDistributor_Analise_ComprasFat : public ui::Form {
 public:
  frmDistributor_Analise_ComprasFat();

  // Sets the supplier (setting the window up first when needed); a key of no supplier leaves
  // the window without one.
  void SetCurrentKey(const std::string& key);
  const std::string& CurrentKey() const { return key_; }

  ui::Panel panCust_Code{this, "panCust_Code"};
  ui::Panel panCust_Desc{this, "panCust_Desc"};
  ui::TabControl tabVendas{this, "tabVendas", 3};
  // Page 0: purchase-order items.
  ui::Frame fraProduto_0{this, "fraProduto_0", "Produto"};
  ui::OptionButton optEspecifico_0{this, "optEspecifico_0", "Produto Específico"};
  ui::OptionButton optParcial_0{this, "optParcial_0", "Produto Parcial"};
  ui::Frame fraEspecifico_0{this, "fraEspecifico_0"};
  ui::PersistCombo perProdutos_0{this, "perProdutos_0"};
  ui::Frame fraParcial_0{this, "fraParcial_0"};
  ui::TextBox txtProd_Parcial_0{this, "txtProd_Parcial_0"};
  ui::Frame fraPeriodo{this, "fraPeriodo", "Período"};
  ui::OptionButton optEmissao{this, "optEmissao", "Por Emissão"};
  ui::OptionButton optEntrega{this, "optEntrega", "Por Entrega"};
  ui::DatePicker dtpEmissaoInicio{this, "dtpEmissaoInicio"};
  ui::DatePicker dtpEmissaoFinal{this, "dtpEmissaoFinal"};
  ui::ComboBox cboOrderPedido{this, "cboOrderPedido"};
  ui::ComboBox cboPosicao_0{this, "cboPosicao_0"};
  ui::CommandButton cmdRefreshGridPedido{this, "cmdRefreshGridPedido", "Atualizar Grid"};
  ui::CommandButton cmdLimparPedido{this, "cmdLimparPedido", "Limpar Filtros"};
  ui::Toolbar tbrPedidos{this, "tbrPedidos"};
  ui::ListView lvwPedidos{this, "lvwPedidos"};
  ui::Panel panPedido_TotalFaturado{this, "panPedido_TotalFaturado"};
  ui::Panel panPedido_TotalPendente{this, "panPedido_TotalPendente"};
  ui::Panel panPedido_Total{this, "panPedido_Total"};
  ui::Panel panPedido_QtdeTotal{this, "panPedido_QtdeTotal"};
  // Page 1: received items.
  ui::Frame fraProduto_1{this, "fraProduto_1", "Produto"};
  ui::OptionButton optEspecifico_1{this, "optEspecifico_1", "Produto Específico"};
  ui::OptionButton optParcial_1{this, "optParcial_1", "Produto Parcial"};
  ui::Frame fraEspecifico_1{this, "fraEspecifico_1"};
  ui::PersistCombo perProdutos_1{this, "perProdutos_1"};
  ui::Frame fraParcial_1{this, "fraParcial_1"};
  ui::TextBox txtProd_Parcial_1{this, "txtProd_Parcial_1"};
  ui::Frame fraEmissao_Fiscal{this, "fraEmissao_Fiscal", "Emissão"};
  ui::DatePicker dtpEmissaoInicio_Fiscal{this, "dtpEmissaoInicio_Fiscal"};
  ui::DatePicker dtpEmissaoFinal_Fiscal{this, "dtpEmissaoFinal_Fiscal"};
  ui::ComboBox cboOrderNota{this, "cboOrderNota"};
  ui::ComboBox cboPosicao_1{this, "cboPosicao_1"};
  ui::CommandButton cmdRefreshGridNota{this, "cmdRefreshGridNota", "Atualizar Grid"};
  ui::CommandButton cmdLimparNota{this, "cmdLimparNota", "&Limpar Filtros"};
  ui::CommandButton cmdPrintFiscal_In{this, "cmdPrintFiscal_In", "Imprimir"};
  ui::Toolbar tbrNotas{this, "tbrNotas"};
  ui::ListView lvwNotas{this, "lvwNotas"};
  ui::Panel panTotalFaturado{this, "panTotalFaturado"};
  ui::Panel panNota_QtdeTotal{this, "panNota_QtdeTotal"};

  // Page 2: purchases against returns per period.
  ui::TabControl tabCompras{this, "tabCompras", 2};
  ui::ComboBox cboCompras_TipoAnalise{this, "cboCompras_TipoAnalise", ui::vbComboDropdownList};
  ui::DatePicker dtpCompras_EmissaoInicio{this, "dtpCompras_EmissaoInicio"};
  ui::DatePicker dtpCompras_EmissaoFinal{this, "dtpCompras_EmissaoFinal"};
  ui::CommandButton cmdCompras_RefreshGrid{this, "cmdCompras_RefreshGrid", "Atualizar"};
  ui::CommandButton cmdPrintGrid_Compras{this, "cmdPrintGrid_Compras", "Imprimir"};
  ui::FlexGrid flxCompras_Grid{this, "flxCompras_Grid"};
  ui::ComboBox cboCompras_TipoAnalise_Graph{this, "cboCompras_TipoAnalise_Graph",
                                            ui::vbComboDropdownList};
  ui::ComboBox cboCompras_Layout_Graph{this, "cboCompras_Layout_Graph", ui::vbComboDropdownList};
  ui::Chart mscCompras_Graphic{this, "mscCompras_Graphic"};
  ui::Frame sspLegenda_Compras{this, "sspLegenda_Compras"};
  ui::Label shpCor_Comprado{this, "shpCor_Comprado", "■■"};
  ui::CheckBox chkCompras_Comprado{this, "chkCompras_Comprado", "Comprado"};
  ui::Label shpCor_Devolvido{this, "shpCor_Devolvido", "■■"};
  ui::CheckBox chkCompras_Devolvido{this, "chkCompras_Devolvido", "Devolvido"};
  ui::Label shpCor_Total{this, "shpCor_Total", "■■"};
  ui::CheckBox chkCompras_Total{this, "chkCompras_Total", "Total"};
  ui::CommandButton cmdCompras_PrintGraphic{this, "cmdCompras_PrintGraphic", "Imprimir"};

  void cmdRefreshGridPedido_Click();
  void cmdRefreshGridNota_Click();
  void cmdLimparPedido_Click();
  void cmdLimparNota_Click();
  void cmdPrintFiscal_In_Click();
  void tbrNotas_ButtonClick(ui::ToolbarButton& button);
  void tbrPedidos_ButtonClick(ui::ToolbarButton& button);
  void optEspecifico_Click(int index);
  void optParcial_Click(int index);
  void perProdutos_Search(int index, std::string& key, bool& found, int mode);
  void tabVendas_Click(int previous);
  void tabCompras_Click(int previous);
  void cmdCompras_RefreshGrid_Click();
  void cboCompras_Layout_Graph_Click();
  void cmdCompras_PrintGraphic_Click();
  void cmdPrintGrid_Compras_Click();
  void RefreshGraph();

  // The chart-type code of the layout chosen ("14 - 2D Pizza": 14); -1 before any choice.
  int ChartTypeCode() const { return chart_type_code_; }
  // The analysis period and supplier as the page's dates hold them.
  purchase_analysis::PeriodFilter AnalysisFilter() const;

  // The filter of page 0 or 1 as the controls hold it.
  purchase_analysis::ItemFilter Filter(int page) const;

 protected:
  void Form_Load() override;
  void Form_Activate() override;

 private:
  void setup();
  void fill_sorts(ui::ComboBox& combo, const std::vector<purchase_analysis::SortChoice>& sorts);
  void fill_status(ui::ComboBox& combo, int page);
  ui::PersistCombo& products(int page) { return page == 0 ? perProdutos_0 : perProdutos_1; }

  void place_purchases_page();

  std::string key_;
  bool set_up_ = false;
  int chart_type_code_ = -1;
};

}  // namespace purchasing
