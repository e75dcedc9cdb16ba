#include "analytics/screens/start_panel/frmOnde_Estou.h"

#include "analytics/screens/pivots/Cls_Qry.h"
#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "crm/events/Cls_CRM.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"

namespace analytics {

frmOnde_Estou::frmOnde_Estou() : ui::Form("frmOnde_Estou") {
  SetCaption("Onde Estou?");
  tabOnde.SetTabCaption(0, "Onde Estou?");
  tabOnde.SetTabCaption(1, "Onde Estão?");
  txtOnde.SetMultiLine(true);
  txtOnde.SetMaxLength(500);
  ui::Placement(tabOnde, 0).field(lblOnde).wide(txtOnde);
  ui::Placement(tabOnde, 1).wide(rptConsulta);
  ui::Placement(*this).wide(tabOnde).buttons({cmdSalvar, cmdFechar});
  tabOnde.TabClick = [this](int previous) { tabOnde_Click(previous); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdFechar.Click = [this] { Unload(); };
}

void frmOnde_Estou::Form_Load() {
  Voq_Proc::CenterForm(*this);
  tabOnde.SetTab(0);
}

void frmOnde_Estou::tabOnde_Click(int) {
  if (tabOnde.Tab() == 1) Cls_Qry().Qry_Onde_Estou(rptConsulta);
}

void frmOnde_Estou::cmdSalvar_Click() {
  const std::string text = vb::Trim(txtOnde.Text());
  if (text.empty()) {
    ui::MsgBox("Informe onde você está.", ui::vbExclamation, core::kAppTitle);
    txtOnde.SetFocus();
    return;
  }
  Cls_CRM note;
  note.crmf_data_inicio = Marn_Generic::GetServerDate();
  note.crmf_data_termino = note.crmf_data_inicio;
  note.Crmf_Assunto = "Onde Está " + vb::UCase(vb::Trim(Session().UserLogin)) + "?";
  note.Crmf_Memo = "Onde Estou: " + vb::UCase(text);
  note.Crmf_Crmc_Fkey = kWhereAmICategory;
  note.Crmf_Gera_Ocupacao = true;
  note.AddEvent("");
  txtOnde.SetText("");
  // The board shows the note just saved.
  tabOnde.SetTab(1);
}

void show_where_am_i() {
  Forms().unload<frmOnde_Estou>();
  Marn_Generic::EndWork();
  Forms().renew<frmOnde_Estou>().ShowModal();
}

}  // namespace analytics
