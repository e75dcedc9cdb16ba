/*
 * Writes one set of values into many suppliers, with a tick box beside each input deciding whether
 * that value takes part. The caller loads the form, which empties the supplier list and fills the
 * choices, then adds the keys and shows it modally. Saving runs the checks, turns the ticked
 * inputs into a change set and hands it to the store together with the keys and the user. The
 * pairs of box and input come from one list, used both to wire the ticks and to test whether
 * anything is ticked.
 */
#include "registers/screens/supplier/frmDistributor_Mass_Change.h"

#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "registers/screens/carrier/carrier_lookup.h"
#include "registers/screens/common/browser_tools.h"
#include "registers/supplier/Cls_Distributor.h"
#include "registers/supplier/supplier_browser_query.h"
#include "security/rights/Cls_Security.h"
#include "security/rights/record_rights.h"

namespace registers {

namespace mcs = supplier_mass_change;

namespace {

// The blank entry first (chosen), then the entries read; a failed read is reported and leaves
// the list with what it holds.
void fill(ui::ComboBox& list, std::vector<mcs::Entry> (*load)()) {
  list.Clear();
  ui::add_keyed(list, "", "");
  try {
    // load() returns its whole result before the first entry is added, so a failed read leaves
    // just the blank one.
    for (const mcs::Entry& e : load()) ui::add_keyed(list, e.text, e.key);
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmDistributor_Mass_Change.Form_Load()");
  }
  // Reached after a failure too, so the blank entry is chosen in either case.
  list.SetListIndex(0);
}

}  // namespace

frmDistributor_Mass_Change::frmDistributor_Mass_Change() : ui::Form("frmDistributor_Mass_Change") {
  SetCaption(" Alteração Cadastral em Grupo");
  // The check box lets the picker hold no date at all, which changes() reads as an empty value.
  dtpNascimento.SetCheckBox(true);
  perCarrier.SetCodeWidth(6);
  perCarrier.SetZeroFill(true);
  perCarrier.Search = [this](std::string& k, bool& f, int m) { perCarrier_Search(k, f, m); };
  txtICMS_Padrao.SetFormat("#,##0.0000");
  txtLeadTime.SetFormat("0");
  // Needs the controls to exist already, which holds because they are members built before this
  // body runs.
  browser_tools::wire_ticks(fields());
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdSair.Click = [this] { cmdSair_Click(); };

  ui::Placement form(*this);
  form.wide(lblInfo);
  form.row().field(chkSituacao, cboSituacao).field(chkRamo, cboRamo);
  form.row().field(chkTransportadora, perCarrier).field(chkCondPagto, cboCondPagto);
  form.row().field(chkNascimento, dtpNascimento).field(chkCriticidade, cboCriticidade);
  form.row().field(chkIPI_Padrao, txtIPI_Padrao).field(chkICMS_Padrao, txtICMS_Padrao);
  form.row().field(chkLead_Time, txtLeadTime).field(lblDias);
  form.buttons({cmdSalvar, cmdSair});
}

// The single list of boxes and their inputs. A new field must be added here, or its box is neither
// wired nor counted as ticked, and also in changes(), or its value is not written.
std::vector<browser_tools::MassChangeField> frmDistributor_Mass_Change::fields() const {
  // The entries need modifiable pointers although this method is const; changes to the controls
  // are left to those who receive the list.
  auto* self = const_cast<frmDistributor_Mass_Change*>(this);
  return {
      {&self->chkSituacao, &self->cboSituacao},      {&self->chkRamo, &self->cboRamo},
      {&self->chkTransportadora, &self->perCarrier}, {&self->chkCondPagto, &self->cboCondPagto},
      {&self->chkNascimento, &self->dtpNascimento},  {&self->chkCriticidade, &self->cboCriticidade},
      {&self->chkIPI_Padrao, &self->txtIPI_Padrao},  {&self->chkICMS_Padrao, &self->txtICMS_Padrao},
      {&self->chkLead_Time, &self->txtLeadTime}};
}

void frmDistributor_Mass_Change::Form_Load() {
  Voq_Proc::CenterForm(*this);
  // Keys added before the load would be lost here, which is why the browser loads the form first.
  suppliers_.clear();
  dtpNascimento.SetValue(vb::Now());
  // The picker ends with no date, so a birth date that is ticked but left alone is passed on as
  // empty.
  dtpNascimento.SetValue(std::nullopt);
  cboSituacao.Clear();
  // The second text is the key that changes() passes on as the status. No entry is chosen here,
  // which lets the ListIndex() < 0 test on saving catch a status ticked but not filled in.
  ui::add_keyed(cboSituacao, "Ativo", "2");
  ui::add_keyed(cboSituacao, "Inativo", "10");
  cboCriticidade.Clear();
  cboCriticidade.AddItem("<INDEFINIDO>");
  try {
    const std::vector<std::string> names = supplier_browser::criticality_names();
    // The position is the level: names[0] lands at index 1 and reads "1 - ...", after
    // "<INDEFINIDO>" at 0. Since changes() takes the index as the level, the list must keep this
    // order.
    for (std::size_t i = 0; i < names.size(); ++i)
      cboCriticidade.AddItem(std::to_string(i + 1) + " - " + names[i]);
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmDistributor_Mass_Change.Form_Load()");
  }
  cboCriticidade.SetListIndex(0);
  fill(cboRamo, mcs::lines_of_business);
  fill(cboCondPagto, mcs::payment_terms);
}

void frmDistributor_Mass_Change::perCarrier_Search(std::string& key, bool& found, int mode) {
  search_carrier(perCarrier, key, found, mode);
}

// Boxes not ticked leave their field as Changes builds it. A ticked box assigns even a blank
// input, so an empty choice is passed on and not skipped.
mcs::Changes frmDistributor_Mass_Change::changes() const {
  mcs::Changes c;
  auto ticked = [](const ui::CheckBox& box) { return box.Value() == 1; };
  if (ticked(chkSituacao)) c.status = ui::selected_key(cboSituacao);
  if (ticked(chkRamo)) c.line_of_business = ui::selected_key(cboRamo);
  // The description shows whether the lookup found a carrier; without one the key is empty instead
  // of a company code followed by an unknown code.
  if (ticked(chkTransportadora))
    c.carrier = perCarrier.Description().empty() ? std::string()
                                                 : Session().CompanyCode + perCarrier.Code();
  if (ticked(chkCondPagto)) c.payment_term = ui::selected_key(cboCondPagto);
  if (ticked(chkNascimento)) c.birth_date = dtpNascimento.Value();
  if (ticked(chkCriticidade)) {
    // "<INDEFINIDO>" first, then the levels 1 to 3.
    const int i = cboCriticidade.ListIndex();
    // Both arms have the type std::optional<int>, so "<INDEFINIDO>" hands over an empty level as a
    // value of its own. Index 2 gives level 2.
    c.criticality = i >= 1 ? std::optional<int>(i) : std::nullopt;
  }
  if (ticked(chkIPI_Padrao)) c.ipi = vb::Currency::from_double(txtIPI_Padrao.Value());
  if (ticked(chkICMS_Padrao)) c.icms = vb::Currency::from_double(txtICMS_Padrao.Value());
  // Rounded before the cast, which alone would cut the fraction and turn 6.9 into 6.
  if (ticked(chkLead_Time)) c.lead_time = static_cast<long>(vb::Round(txtLeadTime.Value(), 0));
  return c;
}

// Nothing is written until the start checks, the pending items and the confirmation have all let
// it through. Each earlier way out leaves the form open with its inputs.
void frmDistributor_Mass_Change::cmdSalvar_Click() {
  const auto task = browser_tools::task_on(tskDialog);
  if (!browser_tools::mass_change_may_start(task, browser_tools::any_ticked(fields()),
                                            party::kSuppliers))
    return;

  Cls_Security security;
  // Adds an entry only for a box that is ticked and lacks its value, so all gaps are gathered
  // before the user sees them together. Line of business, birth date and the numbers are not
  // tested.
  auto unfilled = [&](const ui::CheckBox& box, bool missing, const char* text) {
    if (box.Value() == 1 && missing) security.AddPendencia(text, 2);
  };
  unfilled(chkSituacao, cboSituacao.ListIndex() < 0,
           "A Situação foi marcada para alteração mas não foi informada.");
  unfilled(chkTransportadora, perCarrier.Description().empty(),
           "A Transportadora foi marcada para alteração mas não foi informada.");
  unfilled(chkCondPagto, cboCondPagto.ListIndex() < 0,
           "A Condição de Pagamento foi marcada para alteração mas não foi informada.");
  unfilled(chkCriticidade, cboCriticidade.ListIndex() < 0,
           "A Criticidade foi marcada para alteração mas não foi informada.");
  if (security.CountPendencias() > 0) {
    std::string event;
    // A refusal stops the save; an acceptance goes on with the gaps as they are.
    if (!security.VerifyPendencias("Alteração em Massa de Dados Cadastrais de Fornecedores", "", "",
                                   event))
      return;
  }

  // Read once before the confirmation, so the values written are the ones that stood in the form
  // when the question was asked.
  const mcs::Changes chosen = changes();
  // The form closes only on a true result; otherwise it stays open and the user can try again.
  if (browser_tools::confirm_and_apply(task, party::kSuppliers,
                                       "frmDistributor_Mass_Change.cmdSalvar_Click()",
                                       [&] { mcs::apply(chosen, suppliers_, Session().UserKey); }))
    Unload();
}

void frmDistributor_Mass_Change::cmdSair_Click() { Unload(); }

}  // namespace registers
