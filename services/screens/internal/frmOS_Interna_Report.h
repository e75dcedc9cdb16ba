// frmOS_Interna_Report, "Relatórios de Ordens de Serviço Internas": eleven reports of the
// internal service orders (three charts, lists by type, sector, operator and equipment),
// filtered by operators, equipment, type, sector, a period of emission, opening or closing and
// the nature; the filters become the report's selection formula and a readable description.
#pragma once

#include <string>

#include "platform/reports/report.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"

namespace services::internal {

class frmOS_Interna_Report : public ui::Form {
 public:
  frmOS_Interna_Report();

  // The selection formula; `description` gets the readable filters.
  std::string Montar_Formula(std::string& description) const;
  void cboType_Click();
  void cmdPrinter_Click();
  void cmdClear_Click();
  void Habilitar_Filtros(bool operators, bool equipment, bool type, bool sector, bool period);
  void perOperador_Search(std::string& key, bool& found, int mode);
  void perEquipments_Search(std::string& key, bool& found, int mode);

  ui::Frame fraType{this, "fraType", "Tipo de Relatório:"};
  ui::ComboBox cboType{this, "cboType"};
  ui::ComboBox cboOrdem{this, "cboOrdem"};
  ui::OptionButton optOrder_ASC{this, "optOrder_ASC", "Ascendente"};
  ui::OptionButton optOrder_DESC{this, "optOrder_DESC", "Descendente"};
  ui::Frame fraOperador{this, "fraOperador", "Operador"};
  ui::PersistCombo perOperador{this, "perOperador"};
  ui::Frame fraEquipments{this, "fraEquipments", "Nosso Equipamento ou Recurso"};
  ui::PersistCombo perEquipments{this, "perEquipments"};
  ui::ComboBox cboTipo{this, "cboTipo"};
  ui::ComboBox cboSetor{this, "cboSetor"};
  ui::Frame fraPeriodo{this, "fraPeriodo", "Período"};
  ui::OptionButton optEmissao{this, "optEmissao", "Emissão"};
  ui::OptionButton optAbertura{this, "optAbertura", "Abertura"};
  ui::OptionButton optEncerramento{this, "optEncerramento", "Encerramento"};
  ui::DatePicker dtpInicio{this, "dtpInicio"};
  ui::DatePicker dtpFinal{this, "dtpFinal"};
  ui::Frame fraNatureza{this, "fraNatureza", "Natureza da OS"};
  ui::OptionButton optNatureza_Corretiva{this, "optNatureza_Corretiva", "Corretiva"};
  ui::OptionButton optNatureza_Preventiva{this, "optNatureza_Preventiva", "Preventiva"};
  ui::OptionButton optNatureza_Outras{this, "optNatureza_Outras", "Outras"};
  ui::OptionButton optNatureza_Todas{this, "optNatureza_Todas", "Todas"};
  ui::CheckBox chkGraficos{
      this, "chkGraficos",
      "Exibir gráficos em Preto e Branco (otimizado para impressões não coloridas)"};
  ui::CommandButton cmdPrinter{this, "cmdPrinter", "Im&primir"};
  ui::CommandButton cmdClear{this, "cmdClear", "&Limpar"};
  ui::CommandButton cmdClose{this, "cmdClose", "Fechar"};

 protected:
  void Form_Load() override;

 private:
  std::string selected_template() const;
  // Prints a chart kind: one bar per group of the prepared template's records.
  void print_bars(reports::Report& prepared, const char* label, const char* value,
                  const std::string& description);
};

}  // namespace services::internal
