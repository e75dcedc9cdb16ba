// frmInspectionReport, "Relatório de Visitas": the summaries of the sellers' visits to
// customers in a period and the list of customers not visited, narrowed by customers, lines of
// business, sellers and visit type, and previewed.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"

namespace analytics::report_selection {

class frmInspectionReport : public ui::Form {
 public:
  frmInspectionReport();

  // The selection formula of the filters, ending in one blank; "" without any.
  std::string Montar_Filtro();
  void Habilitar_Filtros(bool customer, bool seller, bool visit_type, bool period);

  void cboType_Click();
  void cboOrdem_Click();
  void dtpEmissaoInicio_Click();
  void cmdClear_Click();
  void cmdPrinter_Click();
  void cmdClose_Click();

  // The report name of the chosen entry (no extension); "" for none.
  std::string chosen_report() const;

  ui::ComboBox cboType{this, "cboType"};
  ui::ComboBox cboOrdem{this, "cboOrdem"};
  ui::OptionButton optOrder_ASC{this, "optOrder_ASC", "Ordenação Ascendente"};
  ui::OptionButton optOrder_DESC{this, "optOrder_DESC", "Ordenação Descendente"};
  ui::PersistCombo perCliente{this, "perCliente"};
  ui::PersistCombo perRamos{this, "perRamos"};
  ui::PersistCombo perVendedor{this, "perVendedor"};
  ui::ComboBox cboTipo{this, "cboTipo"};
  ui::Frame fraPeriodo{this, "fraPeriodo", "Período"};
  ui::DatePicker dtpEmissaoInicio{this, "dtpEmissaoInicio"};
  ui::DatePicker dtpEmissaoFinal{this, "dtpEmissaoFinal"};
  ui::CommandButton cmdClear{this, "cmdClear", "&Limpar"};
  ui::CommandButton cmdPrinter{this, "cmdPrinter", "Im&primir"};
  ui::CommandButton cmdClose{this, "cmdClose", "Fechar"};

 protected:
  void Form_Load() override;
};

}  // namespace analytics::report_selection
