// frmOS_Agenda, "Agendamentos de OS": the CRM events bound to service orders that have a
// responsible employee and a period, as a calendar (each employee in a colour of his own) or as
// a grid, narrowed by customer, opening period, type, status, order numbers, employee, done
// state and future events. On the calendar an event is opened or created in the CRM event
// form, moved or resized (stored at once), copied (a new event of the same order) and deleted.
#pragma once

#include <string>
#include <vector>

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
#include "platform/ui/option_button.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "services/console/os_agenda_store.h"

namespace services {

class frmOS_Agenda : public ui::Form {
 public:
  enum : int {
    kColOS = 0,
    kColInicio,
    kColFim,
    kColColaborador,
    kColCliente,
    kColEvento,
    kColStatus,
    kColProduto,
    kColPkey,
    kColOserPkey,
    kCols
  };

  frmOS_Agenda();

  agenda::Filter Monta_Filtro() const;
  void Preenche_Calendario();
  int Label_Colaborador(const std::string& employee) const;
  void Preenche_Grid();
  bool Abrir_Evento(const std::string& event_key);
  void cmdRefreshGrid_Click();
  void cmdLimpar_Click();
  void cmdAdd_Click();
  void cmdRemove_Click();
  void cldCalendar_DblClick();
  void cldCalendar_EventAdded(ui::CalendarEvent& event);
  void cldCalendar_EventChanged(ui::CalendarEvent& event);
  void cldCalendar_EventDeleted(ui::CalendarEvent& event);
  void perCustomer_Search(std::string& key, bool& found, int mode);

  ui::Label panLabel_Cabecalho{this, "panLabel_Cabecalho"};
  ui::Frame fraCliente{this, "fraCliente", "Cliente Específico"};
  ui::PersistCombo perCustomer{this, "perCustomer"};
  ui::Frame fraAbertura{this, "fraAbertura", "Período de Abertura"};
  ui::DateRange drgAbertura{this, "drgAbertura"};
  ui::Frame fraNatureza{this, "fraNatureza", "Natureza da OS"};
  ui::ComboBox cboOS_Tipo{this, "cboOS_Tipo"};
  ui::ComboBox cboOS_Status{this, "cboOS_Status"};
  ui::Frame fraDocumentos{this, "fraDocumentos", "Ordens de Serviço Específicas"};
  ui::TextBox txtDocumento{this, "txtDocumento"};
  ui::CommandButton cmdAdd{this, "cmdAdd", "Adicionar"};
  ui::ComboBox cboDocumento{this, "cboDocumento"};
  ui::CommandButton cmdRemove{this, "cmdRemove", "Remover"};
  ui::Frame fraColaborador{this, "fraColaborador", "Colaborador Responsável"};
  ui::ComboBox cboEmployee{this, "cboEmployee"};
  ui::Frame fraEventos{this, "fraEventos", "Exibir os Eventos"};
  ui::CheckBox chkFuturos{this, "chkFuturos", "Somente os Futuros"};
  ui::OptionButton optEvento_Todos{this, "optEvento_Todos", "Todos"};
  ui::OptionButton optEvento_Concluidos{this, "optEvento_Concluidos", "Concluídos"};
  ui::OptionButton optEvento_NaoConcluidos{this, "optEvento_NaoConcluidos", "Não Concluídos"};
  ui::CommandButton cmdLimpar{this, "cmdLimpar", "&Limpar Filtros"};
  ui::CommandButton cmdRefreshGrid{this, "cmdRefreshGrid", "&Atualizar Grid"};
  ui::CommandButton cmdSair{this, "cmdSair", "&Sair"};
  ui::TabControl tabAgenda{this, "tabAgenda", 2};
  ui::DatePicker dtpCalendar{this, "dtpCalendar"};
  ui::CommandButton cmdPrint_Calendar{this, "cmdPrint_Calendar", "Imprimir"};
  ui::CalendarControl cldCalendar{this, "cldCalendar"};
  ui::CommandButton cmdRptPreview{this, "cmdRptPreview", "Imprimir"};
  ui::CommandButton cmdCollapse{this, "cmdCollapse", "Recolher"};
  ui::CommandButton cmdExpand{this, "cmdExpand", "Expandir"};
  ui::ReportControl rptCRM{this, "rptCRM"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

 protected:
  void Form_Load() override;
  void Form_Unload(int& Cancel) override;

 private:
  void put_back(const ui::CalendarEvent& event);
  bool populating_ = false;
  bool replacing_ = false;
  std::vector<std::string> employees_;
};

}  // namespace services
