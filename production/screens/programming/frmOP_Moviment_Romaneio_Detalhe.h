// frmOP_Moviment_Romaneio_Detalhe, "Detalhe da Programação por Romaneio de Embarque": the
// rows of one pending shipping list, whose loaded and cancelled quantities are corrected in
// place or removed, each change stored at once in its own transaction and followed by a new
// reservation of the order's components; the loaded quantities can be valued at the current
// average cost of the order's raw-material warehouse, printed and exported.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "production/programming/shipping_list_store.h"

namespace production {

class frmOP_Moviment_Romaneio_Detalhe : public ui::Form {
 public:
  enum : int {
    kColCode = 0,
    kColDesc,
    kColUnit,
    kColLoaded,
    kColCancelled,
    kColAverage,
    kColTotal,
    kColProduct,
    kColWarehouse,
    kColHistory,
    kCols
  };

  frmOP_Moviment_Romaneio_Detalhe();

  void VoqLoad(const std::string& prom_pkey);
  void cmdRemover_Click();
  void cmdField_Calc_Click();
  void Calcular_Colunas(const std::vector<int>& columns);
  void cmdPrint_Click();

  ui::Frame fraDocumento{this, "fraDocumento", "Documento"};
  ui::Panel panDocumento{this, "panDocumento"};
  ui::ReportControl rptMateriais{this, "rptMateriais"};
  ui::CommandButton cmdRemover{this, "cmdRemover", "&Remover"};
  ui::CommandButton cmdField_Calc{this, "cmdField_Calc", "Colunas Calculadas"};
  ui::CommandButton cmdPrint{this, "cmdPrint", "Imprimir Romaneio Completo"};
  ui::CommandButton cmdRptPreview_Orc_Sint{this, "cmdRptPreview_Orc_Sint", "Imprimir Grid"};
  ui::CommandButton cmdExportCSV_Orc_Sint{this, "cmdExportCSV_Orc_Sint", "Exportar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

 protected:
  void Form_Load() override;

 private:
  void edited(const std::string& history, int column, double value);
  bool allowed();
  void after_change(shipping::RowChange state, const std::string& order);
  std::string prom_pkey_;
};

}  // namespace production
