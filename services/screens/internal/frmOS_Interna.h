// frmOS_Interna, "Ordem de Serviço Interna": one maintenance order of the company's own
// equipment, its nature, type and sector, the service and stop periods, the shifts it affected
// (the totals count only their working minutes; without shifts, around the clock) and the
// operators' hours. A result dialog: VoqLoad opens a stored order, Sucess tells that it saved.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/list_view.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "services/internal/osi_store.h"

namespace services::internal {

// Splits its state in two: order_ holds the key, the shifts and the time entries, while the
// remaining fields exist only in the controls until from_controls reads them. The handlers and
// controls are public, so other code can drive the form without user events; such code must keep
// the same order, loading first and VoqLoad after.
class frmOS_Interna : public ui::Form {
 public:
  frmOS_Interna();

  // Call it after the form has loaded, since it needs the filled combos and the reserved number,
  // and before showing it.
  void VoqLoad(const std::string& osin_pkey);
  // True only once Gravar_OS has succeeded; each save attempt and the exit button set it back to
  // false.
  bool Sucess() const { return success_; }
  // Empty for a new order; the form also uses that emptiness to tell an insert from an edit.
  const std::string& current_key() const { return order_.key; }

  void cmdSalvar_Click();
  void cmdTurno_Add_Click();
  void cmdTurno_Remove_Click();
  void cmdAdd_Click();
  void cmdRemove_Click();
  void perRecurso_Search(std::string& key, bool& found, int mode);
  void Calcular_Tempos();
  // Minutes as of the last Calcular_Tempos, 0 when the period is incomplete or its end is not
  // after its start.
  double total_minutes() const { return total_; }
  double stop_minutes() const { return stop_; }

  ui::Frame fraNumero{this, "fraNumero", "Número"};
  ui::TextBox txtCodigo{this, "txtCodigo"};
  ui::DatePicker dtpEmissao{this, "dtpEmissao"};
  ui::Panel panUsuario{this, "panUsuario"};
  ui::Frame fraNatureza{this, "fraNatureza", "Natureza da OS"};
  ui::OptionButton optPreventiva{this, "optPreventiva", "Preventiva"};
  ui::OptionButton optCorretiva{this, "optCorretiva", "Corretiva"};
  ui::OptionButton optOutras{this, "optOutras", "Outras"};
  ui::TabControl tabOS{this, "tabOS", 2};
  ui::ComboBox cboTipo{this, "cboTipo"};
  ui::ComboBox cboSetor{this, "cboSetor"};
  ui::Frame fraRecurso{this, "fraRecurso", "Equipamento ou Recurso"};
  ui::CodeDescription perRecurso{this, "perRecurso"};
  ui::Panel panRecurso_Memo{this, "panRecurso_Memo"};
  ui::Frame fraServico{this, "fraServico", "Período de Serviço"};
  // Each period end is a pair of pickers, one for the day and one for the hour and minute. The day
  // decides whether the moment exists; the time picker's own date is ignored when they are joined.
  ui::DatePicker dtpAbertura{this, "dtpAbertura"};
  ui::DatePicker dtpAbertura_Time{this, "dtpAbertura_Time"};
  ui::DatePicker dtpFechamento{this, "dtpFechamento"};
  ui::DatePicker dtpFechamento_Time{this, "dtpFechamento_Time"};
  ui::Frame fraParada{this, "fraParada", "Período de Parada de Equipamento"};
  ui::DatePicker dtpParada_Inicio{this, "dtpParada_Inicio"};
  ui::DatePicker dtpParada_Inicio_Time{this, "dtpParada_Inicio_Time"};
  ui::DatePicker dtpParada_Fim{this, "dtpParada_Fim"};
  ui::DatePicker dtpParada_Fim_Time{this, "dtpParada_Fim_Time"};
  ui::TextBox txtDescricao_Servico{this, "txtDescricao_Servico"};
  ui::TextBox txtAcao_Tomada{this, "txtAcao_Tomada"};
  ui::Panel panTempo_Total_OS{this, "panTempo_Total_OS"};
  ui::Panel panTempo_Total_Parada{this, "panTempo_Total_Parada"};
  ui::Frame fraTurnos{this, "fraTurnos",
                      "Turnos Afetados por esta OS (Se nenhum for citado, será considerado tempo "
                      "corrido em 24 hrs)"};
  ui::ComboBox cboTurnos{this, "cboTurnos"};
  ui::CommandButton cmdTurno_Add{this, "cmdTurno_Add", "Adicionar"};
  ui::CommandButton cmdTurno_Remove{this, "cmdTurno_Remove", "Remover"};
  ui::ListView lvwTurnos{this, "lvwTurnos"};
  ui::ComboBox cboOperador{this, "cboOperador"};
  ui::TextBox txtCodigo_Operador{this, "txtCodigo_Operador"};
  ui::DatePicker dtpData_Apontamento{this, "dtpData_Apontamento"};
  ui::NumericEdit txtApontamento_Horas{this, "txtApontamento_Horas", 2};
  ui::CommandButton cmdAdd{this, "cmdAdd", "Adicionar"};
  ui::CommandButton cmdRemove{this, "cmdRemove", "Remover"};
  ui::ListView lvwApontamentos{this, "lvwApontamentos"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdSair{this, "cmdSair", "&Sair"};

 protected:
  void Form_Load() override;
  void Form_Unload(int& Cancel) override;

 private:
  void Adicionar_Turno(const std::string& turn_pkey);
  // May ask the user before replacing shifts already listed.
  void Carregar_Turnos_Recurso(const std::string& ouqu_pkey);
  void show_shifts();
  void show_entries();
  void txtCodigo_LostFocus();
  void txtCodigo_Operador_KeyPress(int& key);
  bool Gravar_OS();
  // Does not recompute the totals; it copies total_ and stop_ as they stand.
  InternalOrder from_controls() const;

  InternalOrder order_;  // the key, and the children as listed
  // The number proposed at load, kept so that VoqLoad can release it when a stored order takes the
  // form over.
  std::string reserved_;
  double total_ = 0, stop_ = 0;
  bool success_ = false;
  // True while Form_Load or VoqLoad fills the pickers; the change handlers then return at once, so
  // values set by code do not spread from one picker to the next.
  bool syncing_ = false;
};

}  // namespace services::internal
