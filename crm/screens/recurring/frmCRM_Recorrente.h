// frmCRM_Recorrente: "Geração de Evento Recorrente": copies the checked model events onto a
// series of dates for the customers the customer browser handed it, creates a model through
// the event form and deletes one of the user's models. The generation writes every event or,
// on a failure, none.
#pragma once

#include <string>
#include <vector>

#include "crm/recurring/recurring_events.h"
#include "platform/ui/check_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/option_button.h"
#include "platform/ui/report_control.h"

class frmCRM_Recorrente : public ui::Form {
 public:
  frmCRM_Recorrente();

  ui::Label Label1{this, "Label1",
                   "Selecione (ou crie) um ou mais eventos modelo, informe os parâmetros de "
                   "criação da recorrência e clique em Gerar Eventos"};
  ui::ReportControl rptEventos{this, "rptEventos"};
  ui::Frame grpLabel{this, "grpLabel", "Parâmetros da Recorrência"};
  ui::DatePicker dtpDateStart{this, "dtpDateStart"};
  ui::DatePicker dtpDateEnd{this, "dtpDateEnd"};
  ui::Label lblPeriodicidade{this, "lblPeriodicidade", "Periodicidade:"};
  ui::OptionButton optPeriodo_Semanal{this, "optPeriodo_Semanal", "Semanal"};
  ui::OptionButton optPeriodo_Quinzenal{this, "optPeriodo_Quinzenal", "Quinzenal"};
  ui::OptionButton optPeriodo_Mensal{this, "optPeriodo_Mensal", "Mensal"};
  ui::OptionButton optPeriodo_NaoPossui{this, "optPeriodo_NaoPossui", "Personalizado:"};
  ui::NumericEdit txtDias{this, "txtDias", 0};
  ui::Label lblDias{this, "lblDias", "Dias"};
  ui::CheckBox chkDesviar_Sabado{this, "chkDesviar_Sabado", "Desviar Sábado para Segunda-Feira"};
  ui::CheckBox chkDesviar_Domingo{this, "chkDesviar_Domingo", "Desviar Domingo para Segunda-Feira"};
  ui::CommandButton cmdNovo{this, "cmdNovo", "&Novo"};
  ui::CommandButton cmdExcluir{this, "cmdExcluir", "&Excluir"};
  ui::CommandButton cmdOk{this, "cmdOk", "&Gerar Eventos"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Sair"};

  void Add_Customer(const std::string& key) { customers_.push_back(key); }
  short CountCustomer() const { return static_cast<short>(customers_.size()); }
  void VoqLoad();

  void cmdNovo_Click();
  void cmdExcluir_Click();
  void cmdOk_Click();

 protected:
  void Form_Load() override;

 private:
  std::vector<std::string> checked_models() const;
  std::vector<std::string> customers_;
  crm::RecurringStore store_;
};

namespace crm {

// The customer browser's command: the form on these customers, shown modally.
void open_recurring_events(const std::vector<std::string>& customer_keys);

}  // namespace crm
