/*
 * Asks for the status an order should move to. Oser_Pkey must be called first, since it loads the
 * order and fills the destinations. OK checks the user's right to the chosen status, and both
 * buttons record the outcome in sucess_ and hide the form; the change itself is not made here.
 */
#include "services/screens/console/frmOS_Status.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "services/console/os_status_store.h"

namespace services {

frmOS_Status::frmOS_Status() : ui::Form("frmOS_Status") {
  SetCaption(" Alteração de Status de Ordem de Serviço");
  cboGeneric.SetFontName("Courier New");
  panMessage.SetCaption("Indique abaixo o Status de Destino para a OS - ");
  ui::Placement form(*this);
  form.wide(panMessage).wide(cboGeneric).buttons({cmdOk, cmdFechar});
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
}

void frmOS_Status::Form_Load() { Voq_Proc::CenterForm(*this); }

void frmOS_Status::Oser_Pkey(const std::string& key) {
  key_ = key;
  const console::OrderFigures order = console::order_figures(key);
  // Cleared first, so the form can be given another order without keeping the earlier
  // destinations.
  cboGeneric.Clear();
  for (const auto& [text, status] : console::destinations(order.status))
    ui::add_keyed(cboGeneric, text, status);
  panMessage.SetCaption("Indique abaixo o Status de Destino para a OS - " + order.number);
}

std::string frmOS_Status::Status_Destino() const {
  // The code is read from the first three characters of the row's text, so each text from
  // destinations must start with it: "12 - X" gives "12".
  return vb::Trim(vb::Left(cboGeneric.Text(), 3));
}

void frmOS_Status::cmdOk_Click() {
  if (cboGeneric.ListIndex() < 0) {
    ui::MsgBox("Esolha um Status de destino primeiro.", ui::vbOKOnly | ui::vbExclamation,
               core::kAppTitle);
    return;
  }
  const console::StatusRules rules = console::status_rules(Status_Destino());
  // A status without a group is open to every user.
  if (!rules.group.empty() && !console::user_in_group(rules.group, Session().UserKey)) {
    ui::MsgBox("Você não possui permissão para utilizar o status selecionado.",
               ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  sucess_ = true;
  Hide();
}

void frmOS_Status::cmdFechar_Click() {
  sucess_ = false;
  Hide();
}

}  // namespace services
