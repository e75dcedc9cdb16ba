// frmOS_Interna_Maint, "Manutenção de Ordens de Serviço Internas": the internal service orders
// filtered by five date ranges, situation, type, sector, equipment and nature; new orders are
// created and stored ones opened in frmOS_Interna, and an order is deleted with its children.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/ui/toolbar.h"
#include "services/internal/osi_store.h"

namespace services::internal {

class frmOS_Interna_Maint : public ui::Form {
 public:
  frmOS_Interna_Maint();

  ConsoleFilter Montar_Filtro() const;
  void Carregar_Grid(const std::string& order_by);
  void tlbAcao_ButtonClick(const std::string& key);
  void cmdLimpar_Click();
  void cmdMaisFiltros_Click();
  void lvwOSI_ColumnClick(ui::ColumnHeader& column);
  void perRecurso_Search(std::string& key, bool& found, int mode);

  ui::Toolbar tlbAcao{this, "tlbAcao"};
  ui::Frame fraDatas{this, "fraDatas", "Períodos"};
  ui::DatePicker dtpData_Emissao_Inicio{this, "dtpData_Emissao_Inicio"};
  ui::DatePicker dtpData_Emissao_Fim{this, "dtpData_Emissao_Fim"};
  ui::DatePicker dtpData_OS_Abertura_Inicio{this, "dtpData_OS_Abertura_Inicio"};
  ui::DatePicker dtpData_OS_Abertura_Fim{this, "dtpData_OS_Abertura_Fim"};
  ui::DatePicker dtpData_OS_Fechamento_Inicio{this, "dtpData_OS_Fechamento_Inicio"};
  ui::DatePicker dtpData_OS_Fechamento_Fim{this, "dtpData_OS_Fechamento_Fim"};
  ui::DatePicker dtpData_Inicio_Parada_Inicio{this, "dtpData_Inicio_Parada_Inicio"};
  ui::DatePicker dtpData_Inicio_Parada_Fim{this, "dtpData_Inicio_Parada_Fim"};
  ui::DatePicker dtpData_Fim_Parada_Inicio{this, "dtpData_Fim_Parada_Inicio"};
  ui::DatePicker dtpData_Fim_Parada_Fim{this, "dtpData_Fim_Parada_Fim"};
  ui::Frame fraStatus{this, "fraStatus", "Situação"};
  ui::OptionButton optStatus_Todas{this, "optStatus_Todas", "Todas"};
  ui::OptionButton optStatus_Abertas{this, "optStatus_Abertas", "Abertas"};
  ui::OptionButton optStatus_Encerradas{this, "optStatus_Encerradas", "Encerradas"};
  ui::ComboBox cboTipo{this, "cboTipo"};
  ui::ComboBox cboSetor{this, "cboSetor"};
  ui::CodeDescription perRecurso{this, "perRecurso"};
  ui::Frame fraNatureza{this, "fraNatureza", "Natureza da OS"};
  ui::OptionButton optNatureza_Corretiva{this, "optNatureza_Corretiva", "Corretiva"};
  ui::OptionButton optNatureza_Preventiva{this, "optNatureza_Preventiva", "Preventiva"};
  ui::OptionButton optNatureza_Todas{this, "optNatureza_Todas", "Todas"};
  ui::CommandButton cmdRefreshGrid{this, "cmdRefreshGrid", "Atualizar Grid"};
  ui::CommandButton cmdLimpar{this, "cmdLimpar", "&Limpar Filtros"};
  ui::CommandButton cmdMaisFiltros{this, "cmdMaisFiltros", "&Mais Filtros >>"};
  ui::ListView lvwOSI{this, "lvwOSI"};
  ui::Label lblQtde{this, "lblQtde", "0 Ordens de Serviço encontradas..."};

 protected:
  void Form_Load() override;

 private:
  void reset_ranges();
  bool descending_ = true;  // the next keyed header click flips it to ascending
};

}  // namespace services::internal
