// frmCRM_Lembretes: the reminders list, "VoqMarn 5.0 - Lembretes de Eventos CRM e Follow-Up":
// the user's due reminders grouped by category, to postpone, discard, open, export and print.
// It never fills itself: crm::ShowAlerts lists the due reminders into it and shows it, and its
// refresh asks ShowAlerts again. While it is the active window the periodic check of the main
// window leaves it alone.
#pragma once

#include <string>
#include <vector>

#include "crm/alerts/Cls_CRM_Alert.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"

class frmCRM_Lembretes : public ui::Form {
 public:
  frmCRM_Lembretes();

  ui::Label lblSaudacao{this, "lblSaudacao"};
  ui::Label Label2{this, "Label2",
                   "Existem lembretes e eventos pendentes que precisam ser verificados por "
                   "você..."};
  ui::ReportControl rptAlertas{this, "rptAlertas"};
  ui::Label lblAssunto{this, "lblAssunto"};
  ui::Label lblInicio{this, "lblInicio"};
  ui::ComboBox cboAdiar{this, "cboAdiar"};
  ui::CommandButton cmdAdiar{this, "cmdAdiar", "Adiar"};
  ui::CommandButton cmdDescartar{this, "cmdDescartar", "Descartar Evento"};
  ui::CommandButton cmdDescartar_Tudo{this, "cmdDescartar_Tudo", "Descartar Todos"};
  ui::CommandButton cmdDetalhes{this, "cmdDetalhes", "Detalhar Evento"};
  ui::CommandButton cmdAtualizar{this, "cmdAtualizar", "Atualizar"};
  ui::CommandButton cmdExpand{this, "cmdExpand", "Expandir"};
  ui::CommandButton cmdCollapse{this, "cmdCollapse", "Recolher"};
  ui::CommandButton cmdExportCSV{this, "cmdExportCSV", "Exportar CSV"};
  ui::CommandButton cmdRptPreview{this, "cmdRptPreview", "Imprimir"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  // Lays the due reminders into the grid, one group per category.
  void fill(const std::vector<crm::DueReminder>& rows);
  // The reminder rows the grid holds (group rows not counted).
  int reminder_count() const;
  // True while it is the active window: the periodic check then leaves it alone.
  bool active() const { return active_; }

  void cmdAtualizar_Click();
  void cmdAdiar_Click();
  void cmdDescartar_Click();
  void cmdDescartar_Tudo_Click();
  void cmdDetalhes_Click();
  void cmdExportCSV_Click();
  void cmdRptPreview_Click();
  void show_details();

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void Form_Unload(int& Cancel) override;

 private:
  struct Selected {
    std::string subject, event_key, alert_key;
    vb::DateTime start;
  };
  std::optional<Selected> selected() const;
  bool ask_discard(const std::string& instruction, const std::string& content);
  bool active_ = false;
};

namespace crm {

// "Bom Dia, ", "Boa Tarde, " or "Boa Noite, " by the hour, followed by the login name.
std::string greeting(vb::DateTime now, const std::string& login);
// "sexta-feira, 10 de maio de 2024 às 14:30".
std::string long_start_text(vb::DateTime start);

// The due reminders of the user logged in: with `popup`, the pop-up with their number (or the
// open list refreshed when it shows another number, or nothing while the list is the active
// window); otherwise the list filled and shown. `due` gets their number. False only when the
// list could not be shown.
bool ShowAlerts(bool popup, long* due = nullptr);
// Closes the reminder pop-up, when one is shown.
void close_popup();

}  // namespace crm
