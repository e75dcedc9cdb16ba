/*
 * Runs the queued template keys over a span of months and tallies the results. After the right,
 * the month count and a confirmation have been checked, each key is paired with each month and
 * passed to generate, whose outcome goes into one of three counters. The counters then choose the
 * closing message, and the form unloads. Keys must be added before processing starts, since the
 * run takes their number once at the beginning.
 */
#include "finance/screens/recurring/frmAccount_Repeatable_Run.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "finance/recurring/recurring_store.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "security/rights/Cls_Security.h"

namespace finance::recurring {

frmAccount_Repeatable_Run::frmAccount_Repeatable_Run() : ui::Form("frmAccount_Repeatable_Run") {
  SetCaption("Gerar Títulos Consecutivos");
  dtpMes.SetCustomFormat("MMMM 'de' yyyy");
  txtMeses.SetAllowNegative(false);
  txtMeses.SetValue(1);
  ui::Placement form(*this);
  form.wide(lblExplicacao)
      .row()
      .field("Gerar partindo do Mês:", dtpMes)
      .field("Meses Gerados:", txtMeses)
      .done()
      .wide(lblStatus)
      .wide(pgbStatus)
      .buttons({cmdSalvar, cmdCancelar});
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdCancelar.Click = [this] { Unload(); };
}

void frmAccount_Repeatable_Run::Form_Load() {
  Voq_Proc::CenterForm(*this);
  // The server's date is used, so a wrong workstation clock does not shift the proposed month.
  // Only its month and year matter to the run.
  dtpMes.SetValue(Marn_Generic::GetServerDate());
}

void frmAccount_Repeatable_Run::cmdSalvar_Click() {
  Cls_Security security;
  if (security.HasFunctionAcess("BLOQUEAR BOTÃO NOVO")) {
    ui::MsgBox("Acesso Negado. Seu usuário não possui permissão para gerar títulos.",
               ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  // The cast drops any fraction, so 0.5 becomes 0 and is refused below.
  const int months = static_cast<int>(txtMeses.Value());
  if (months <= 0) {
    ui::MsgBox("Informe ao menos um mês a ser gerado.", ui::vbOKOnly | ui::vbExclamation,
               core::kAppTitle);
    return;
  }
  // Only an explicit yes goes on; any other way of closing the dialog leaves the form open with
  // nothing generated.
  if (Voq_Proc::ShowTaskDialog(nullptr, "Gerar Títulos",
                               "Confirma a geração dos títulos conforme a especificação acima?", "",
                               core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskYesNo,
                               5, Voq_Proc::kTaskIconInformation) != Voq_Proc::kTaskYes)
    return;
  int created = 0, before = 0, failed = 0;
  {
    // Lives in its own block so that the busy pointer ends before the closing dialog appears.
    ui::BusyPointer busy;
    const int count = static_cast<int>(keys_.size());
    pgbStatus.SetMin(0);
    pgbStatus.SetMax(count);
    pgbStatus.SetValue(0);
    const vb::DateTime start = dtpMes.Date();
    for (int i = 0; i < count; ++i) {
      // Restarts for each template and is fixed on day 1, so adding months cannot be shortened by
      // a short month. From 31 January with three months, the bases are 1 January, 1 February and
      // 1 March.
      vb::DateTime base = vb::DateTime::from_parts(start.year(), start.month(), 1);
      lblStatus.SetCaption("Processando título " + std::to_string(i + 1) + " de " +
                           std::to_string(count));
      // Lets the new status text be painted, as the loop otherwise holds the interface thread.
      ui::DoEvents();
      for (int m = 1; m <= months; ++m) {
        switch (generate(keys_[i], base)) {
          case RunOutcome::Created:
            ++created;
            break;
          // A title made by an earlier run is counted apart from failures, which lets a period be
          // run again to fill its gaps.
          case RunOutcome::AlreadyMade:
            ++before;
            break;
          // A missing template and a refused title share one counter, and the loop goes on, so one
          // failure does not stop the remaining months or templates.
          case RunOutcome::Missing:
          case RunOutcome::Failed:
            ++failed;
            break;
        }
        base = vb::DateAdd("m", 1, base);
      }
      // Progress advances per template, not per month: two templates over three months make six
      // calls but two steps.
      pgbStatus.SetValue(i + 1);
      ui::DoEvents();
    }
  }
  // One repeated or failed title is enough for the detailed message: 5 made and 1 repeated reports
  // 5, 1 and 0.
  if (before == 0 && failed == 0) {
    Voq_Proc::ShowTaskDialog(nullptr, "Geração Concluída", "Os títulos foram gerados com sucesso.",
                             "", core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                             Voq_Proc::kTaskIconInformation, Voq_Proc::kTaskIconInformation);
  } else {
    Voq_Proc::ShowTaskDialog(
        nullptr, "Geração Concluída com Ressalvas",
        "Títulos gerados: " + std::to_string(created) +
            ".\nJá gerados anteriormente para o mês (não repetidos): " + std::to_string(before) +
            ".\nNão gerados (modelo inexistente ou recusado): " + std::to_string(failed) + ".",
        "", core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
        Voq_Proc::kTaskIconWarning, Voq_Proc::kTaskIconInformation);
  }
  Unload();
}

}  // namespace finance::recurring
