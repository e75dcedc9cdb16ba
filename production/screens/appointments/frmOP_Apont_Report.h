// frmOP_Apont_Report, "Relatórios de Apontamento": previews the shop-floor appointment
// reports (by operator, by product made, by activity), narrowed by operators, equipment,
// activities and products and by a period of appointment or production-order dates.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"

namespace production {

class frmOP_Apont_Report : public ui::Form {
 public:
  frmOP_Apont_Report();

  // The chosen type's template without ".rpt"; "" when none is chosen.
  std::string ReportType() const;
  std::string Montar_Formula_Selecao() const;
  // The period as the templates' "f_periodo" shows it, between single quotes.
  std::string Periodo() const;
  void cboType_Click();
  void dtpInicio_Change();
  void cmdPrinter_Click();
  void cmdClear_Click();

  ui::Frame fraType{this, "fraType", "Tipo de Relatório:"};
  ui::ComboBox cboType{this, "cboType"};
  ui::Frame fraOperador{this, "fraOperador", "Operador"};
  ui::PersistCombo perOperador{this, "perOperador"};
  ui::Frame fraEquipments{this, "fraEquipments", "Nossos Equipamentos"};
  ui::PersistCombo perEquipments{this, "perEquipments"};
  ui::Frame fraAtividades{this, "fraAtividades", "Atividades"};
  ui::PersistCombo perAtividades{this, "perAtividades"};
  ui::Frame fraProduto{this, "fraProduto", "Produtos"};
  ui::PersistCombo perProduto{this, "perProduto"};
  ui::Frame fraPeriodo{this, "fraPeriodo", "Período"};
  ui::OptionButton optApontamento{this, "optApontamento", "Apontamento"};
  ui::OptionButton optOP{this, "optOP", "Ordem de Produção"};
  ui::DatePicker dtpInicio{this, "dtpInicio"};
  ui::DatePicker dtpFinal{this, "dtpFinal"};
  ui::CommandButton cmdPrinter{this, "cmdPrinter", "Im&primir"};
  ui::CommandButton cmdClear{this, "cmdClear", "&Limpar"};
  ui::CommandButton cmdClose{this, "cmdClose", "Fechar"};

 protected:
  void Form_Load() override;

 private:
  void Habilitar_Filtros();
};

}  // namespace production
