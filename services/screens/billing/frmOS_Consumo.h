// frmOS_Consumo, "Consumo de Componentes - Materiais Alocados no Processo": the materials a
// department consumed for one service order, each recorded as an item of the order and taken
// out of stock at once (from a chosen warehouse and lot, under a production exit type), listed
// with their lots and removable again, which returns them to the warehouse they came from.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"

namespace services::billing {

class frmOS_Consumo : public ui::Form {
 public:
  enum : int {
    kColDepartamento = 0,
    kColData,
    kColCodigo,
    kColProduto,
    kColQtde,
    kColLote,
    kColUnitario,
    kColSubtotal,
    kColDept,
    kColProd,
    kColOsit,
    kCols
  };

  frmOS_Consumo();

  void VoqLoad(const std::string& oser_pkey);
  void perProduto_Search(std::string& key, bool& found, int mode);
  void perProduto_Change();
  void cboPreco_Click();
  void txtQtde_Change();
  void cmdLoteBrowse_Click();
  void cmdComponentes_Click();
  void cmdCusto_Adicionar_Click();
  void cmdCusto_Remover_Click();

  ui::ComboBox cboDepartamento{this, "cboDepartamento"};
  ui::CodeDescription perProduto{this, "perProduto"};
  ui::ComboBox cboAlmoxarifado{this, "cboAlmoxarifado"};
  ui::Panel panLote{this, "panLote"};
  ui::CommandButton cmdLoteBrowse{this, "cmdLoteBrowse", "Selecionar Lote"};
  ui::NumericEdit txtQtde{this, "txtQtde", 4};
  ui::ComboBox cboPreco{this, "cboPreco"};
  ui::NumericEdit txtUnitario{this, "txtUnitario", 4};
  ui::Panel panSubtotal{this, "panSubtotal"};
  ui::ComboBox cboMoty_Saida{this, "cboMoty_Saida"};
  ui::CommandButton cmdComponentes{this, "cmdComponentes", "&Buscar Recargas"};
  ui::CommandButton cmdCusto_Adicionar{this, "cmdCusto_Adicionar", "Adicionar"};
  ui::CommandButton cmdCusto_Remover{this, "cmdCusto_Remover", "Remover"};
  ui::ReportControl rptProduto{this, "rptProduto"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

 protected:
  void Form_Load() override;

 private:
  std::string oser_pkey_;
  std::string resolved_code_;  // the code of the product the field found last
};

}  // namespace services::billing
