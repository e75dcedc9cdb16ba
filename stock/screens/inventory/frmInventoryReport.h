// frmInventoryReport ("Relatórios de Inventario"): previews the count reports of one inventory
// process: the products counted or not counted in a count, the differences between the first
// and second counts and the products counted in only one of them. One instance, not modal, from
// the main window and the inventory console.
#pragma once

#include <string>

#include "core/reports/Cls_Crystal.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/option_button.h"

namespace stock {

class frmInventoryReport : public ui::Form {
 public:
  frmInventoryReport();

  ui::Label SSPanel1{this, "SSPanel1", "Inventário"};
  ui::ComboBox cboInventario{this, "cboInventario"};
  ui::OptionButton optCont1{this, "optCont1", "1ª Contagem "};
  ui::OptionButton optCont2{this, "optCont2", "2ª Contagem "};
  ui::OptionButton optCont3{this, "optCont3", "3ª Contagem "};
  ui::Frame fraSaida{this, "fraSaida", "Tipo de Relatório:"};
  ui::ComboBox cboType{this, "cboType"};
  ui::CommandButton cmdPrinter{this, "cmdPrinter", "Im&primir"};
  ui::CommandButton cmdClose{this, "cmdClose", "Fechar"};

  void CarregaInventario();
  // Fills the report's file, folder, selection and preview window from the choices; false,
  // after saying why, when an inventory or a report type is missing.
  bool prepare(Cls_Crystal& report);
  void cmdPrinter_Click();

 protected:
  void Form_Load() override;
};

}  // namespace stock
