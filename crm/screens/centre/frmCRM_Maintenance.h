// frmCRM_Maintenance: the CRM event centre, "Central de Eventos de CRM e Follow-Up": the filters
// of the events, the calendar of the filtered events (each responsible in a colour of its own,
// moved, resized, copied and deleted in place), the event grid and the grid of the
// recurring (undated) events, with the commands to add, open, delete and archive events.
//
// What it promises:
//   - a personal event is listed only for its owner; every filter value reaches the database as
//     a parameter;
//   - deleting refuses an archived event and another owner's private event, whatever the
//     buttons show;
//   - archiving needs the release of "PODE ARQUIVAR EVENTOS" and inverts the state each marked
//     event showed, in one transaction: an event another user changed meanwhile stays as it is.
#pragma once

#include <string>
#include <vector>

#include "crm/events/event_centre_store.h"
#include "platform/ui/calendar_control.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/date_range.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"

class frmCRM_Maintenance : public ui::Form {
 public:
  frmCRM_Maintenance();

  enum Tab { kFiltros = 0, kAgenda = 1, kAnalitico = 2, kRecorrentes = 3 };

  ui::CommandButton cmdNovo{this, "cmdNovo", "Novo Evento"};
  ui::CommandButton cmdDetalhes{this, "cmdDetalhes", "Detalhar Evento"};
  ui::CommandButton cmdExcluir{this, "cmdExcluir", "Excluir Evento"};
  ui::CommandButton cmdArquivo{this, "cmdArquivo", "Arquivo Morto"};
  ui::CommandButton cmdSair{this, "cmdSair", "Sair"};
  ui::TabControl tabCRM{this, "tabCRM", 4};
  // Filters.
  ui::Frame fraID{this, "fraID", "ID Específico"};
  ui::NumericEdit txtID{this, "txtID", 0};
  ui::Frame fraEntidade{this, "fraEntidade", "Exibir Eventos que Sejam"};
  ui::ComboBox cboEntidade{this, "cboEntidade"};
  ui::Frame fraCliente{this, "fraCliente", "Cliente Específico"};
  ui::PersistCombo perCustomer{this, "perCustomer"};
  ui::Frame fraPeriodo{this, "fraPeriodo", "Período de "};
  ui::OptionButton optInicio{this, "optInicio", "Início"};
  ui::OptionButton optTermino{this, "optTermino", "Término"};
  ui::DateRange drgAbertura{this, "drgAbertura"};
  ui::Frame fraAndamento{this, "fraAndamento", "Andamento"};
  ui::OptionButton optEvento_Todos{this, "optEvento_Todos", "Todos"};
  ui::OptionButton optEvento_Concluidos{this, "optEvento_Concluidos", "Concluídos"};
  ui::OptionButton optEvento_NaoConcluidos{this, "optEvento_NaoConcluidos", "Não Concluídos"};
  ui::Frame fraQuando{this, "fraQuando", "Quando?"};
  ui::OptionButton optQuando_Todos{this, "optQuando_Todos", "Todos"};
  ui::OptionButton optQuando_Futuros{this, "optQuando_Futuros", "Somente os Futuros"};
  ui::OptionButton optQuando_Vencidos{this, "optQuando_Vencidos", "Somente Vencidos"};
  ui::Frame fraPrioridade{this, "fraPrioridade", "Prioridade"};
  ui::OptionButton optPrioridade_Todos{this, "optPrioridade_Todos", "Todos"};
  ui::OptionButton optPrioridade_Alta{this, "optPrioridade_Alta", "Alta Prioridade"};
  ui::OptionButton optPrioridade_Baixa{this, "optPrioridade_Baixa", "Baixa Prioridade"};
  ui::Frame fraTexto{this, "fraTexto", "Texto Parcial"};
  ui::TextBox txtAssunto{this, "txtAssunto"};
  ui::TextBox txtLocal{this, "txtLocal"};
  ui::Frame fraPessoas{this, "fraPessoas", "Pessoas e Categoria"};
  ui::ComboBox cboEmployee{this, "cboEmployee"};
  ui::ComboBox cboOwner{this, "cboOwner"};
  ui::ComboBox cboCategoria{this, "cboCategoria"};
  ui::TextBox txtAnotacao{this, "txtAnotacao"};
  ui::CommandButton cmdLimpar{this, "cmdLimpar", "&Limpar Filtros"};
  // Agenda: the filtered events in a calendar, the day picker that drives it and its prints.
  ui::DatePicker dtpCalendar{this, "dtpCalendar"};
  ui::Panel panPrint{this, "panPrint"};
  ui::CommandButton cmdPrint_Calendar{this, "cmdPrint_Calendar", "Paisagem"};
  ui::CommandButton cmdPrint_Calendar_Retrato{this, "cmdPrint_Calendar_Retrato", "Retrato"};
  ui::CalendarControl cldCalendar{this, "cldCalendar"};
  // Event grid.
  ui::ReportControl rptCRM{this, "rptCRM"};
  ui::CheckBox chkPreviewMode{this, "chkPreviewMode", "Habilitar Pré-Visualização"};
  ui::CheckBox chkRiscar_Concluidos{this, "chkRiscar_Concluidos", "Riscar Concluídos"};
  ui::CommandButton cmdRptPreview{this, "cmdRptPreview", "Imprimir"};
  ui::CommandButton cmdCollapse{this, "cmdCollapse", "Recolher"};
  ui::CommandButton cmdExpand{this, "cmdExpand", "Expandir"};
  ui::CommandButton cmdField{this, "cmdField", "Campos"};
  ui::CommandButton cmdMarcar{this, "cmdMarcar", "Marcar Todos"};
  ui::CommandButton cmdDesmarcar{this, "cmdDesmarcar", "Desmarcar Todos"};
  ui::CommandButton cmdExportCSV{this, "cmdExportCSV", "Exportar CSV"};
  ui::Label lblLegenda{this, "lblLegenda",
                       "A - Evento em Arquivo Morto    L - Evento com Lembrete Programado    C - "
                       "Evento Bloqueado"};
  ui::ReportControl rptRecorrente{this, "rptRecorrente"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  // The filters as the user set them.
  crm::CentreFilters filters() const;
  void RefreshGrid(ui::ReportControl& grid);
  // Fills the calendar with the filtered events and shows today.
  void RefreshCalendar();
  // The position (from 1) of the responsible in the calendar's responsible list; 0 when absent.
  int EmployeeIndex(const std::string& employee_key) const;
  // The print preview of the calendar, in landscape or portrait.
  void PrintCalendar(bool landscape);
  void Alternar_Arquivo_Morto();
  // The key of the event selected in the grid of the current tab; empty for none.
  std::string selected_event() const;
  void UpdateCommands();

  void cmdNovo_Click();
  void cmdDetalhes_Click();
  void cmdExcluir_Click();
  void cmdLimpar_Click();
  void cmdMarcar_Click() { mark_all(true); }
  void cmdDesmarcar_Click() { mark_all(false); }
  void tabCRM_Click();

 protected:
  void Form_Load() override;
  void Form_Unload(int& Cancel) override;

 private:
  void lay_out();
  void fill_lists();
  void fill(ui::ReportControl& grid, const std::vector<crm::CentreRow>& rows, bool full);
  void cldCalendar_DblClick();
  void cldCalendar_IsEditOperationDisabled(int operation, bool& disabled);
  void cldCalendar_EventChanged(ui::CalendarEvent& event);
  void cldCalendar_EventAdded(ui::CalendarEvent& event);
  void cldCalendar_EventDeleted(ui::CalendarEvent& event);
  // Whether the user may not change the event (another owner's private or an archived one).
  bool locked_for_user(const std::string& event_key) const;
  void mark_all(bool ticked);
  void refresh_current();
  void perCustomer_Search(std::string& key, bool& found, int mode);
  crm::EventCentreStore store_;
  std::vector<std::string> responsibles_;
  // On while the form itself adds or removes calendar items: their notifications are its own.
  bool filling_ = false;
  bool removing_ = false;
};

namespace crm {

// Opens a saved event in the mode of its first binding; true when it was saved.
bool OpenEvent(const std::string& event_key, bool recurring = false);

}  // namespace crm
