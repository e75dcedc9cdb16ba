/*
 * Changes chosen registration fields of a whole group of customers at once. Each field has a tick
 * box paired with an input, and only ticked fields go into the set of changes. The caller loads
 * the form, which fills the lists and empties the customer list, then adds the customer keys and
 * shows it. Saving checks the ticked fields, obtains any authorisation needed, gathers the changes
 * and applies them to the listed customers after confirmation. The form closes when that succeeds
 * and otherwise stays open.
 */
#include "registers/screens/customer/frmCustomer_Mass_Change.h"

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
#include "platform/vb/strings.h"
#include "registers/customer/customer_store.h"
#include "registers/screens/carrier/carrier_lookup.h"
#include "registers/screens/common/browser_tools.h"
#include "security/rights/Cls_Security.h"
#include "security/rights/record_rights.h"

namespace registers {

namespace mcs = customer_mass_change;

namespace {

// The blank entry first (chosen), then the entries read; a failed read is reported and leaves
// the list with what it holds.
void fill(ui::ComboBox& list, std::vector<mcs::Entry> (*load)(), ui::ComboBox* twin = nullptr) {
  // `twin` is an optional second list that gets the same entries from a single read; a null one is
  // skipped here and below.
  for (ui::ComboBox* l : {&list, twin}) {
    if (!l) continue;
    l->Clear();
    ui::add_keyed(*l, "", "");
  }
  try {
    for (const mcs::Entry& e : load()) {
      ui::add_keyed(list, e.text, e.key);
      if (twin) ui::add_keyed(*twin, e.text, e.key);
    }
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmCustomer_Mass_Change.Form_Load()");
  }
  // Selecting index 0 makes the blank entry the current choice, so a list filled here does not
  // start with ListIndex -1, even after a failed read.
  for (ui::ComboBox* l : {&list, twin})
    if (l) l->SetListIndex(0);
}

// Converts the edit's floating-point value to Currency, the fixed-point type with four decimals,
// before it enters the changes.
std::optional<vb::Currency> percent(const ui::NumericEdit& edit) {
  return vb::Currency::from_double(edit.Value());
}

}  // namespace

frmCustomer_Mass_Change::frmCustomer_Mass_Change() : ui::Form("frmCustomer_Mass_Change") {
  SetCaption(" Alteração Cadastral em Grupo");
  // The check box lets a date picker hold no date, which Form_Load uses as the starting state.
  dtpNascimento.SetCheckBox(true);
  dtpClienteDesde.SetCheckBox(true);
  perCarrier.SetCodeWidth(3);  // the carrier code, as the customer card takes it
  perCarrier.SetZeroFill(true);
  perCarrier.Search = [this](std::string& k, bool& f, int m) { perCarrier_Search(k, f, m); };
  // fields() yields pointers to controls that are members of this form, so they remain valid after
  // the temporary vector is gone.
  browser_tools::wire_ticks(fields());
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdSair.Click = [this] { cmdSair_Click(); };

  ui::Placement form(*this);
  form.wide(lblInfo);
  form.row().field(chkSituacao, cboSituacao).field(chkTipoMovimento, cboTipoMovimento);
  form.row().field(chkVendedor_1, cboVendedor1).field(chkVendedor_2, cboVendedor2);
  form.row().field(chkRegiao, cboRegiao).field(chkRamo, cboRamo);
  form.row().field(chkTransportadora, perCarrier).field(chkCondPagto, cboCondPagto);
  form.row().field(chkNascimento, dtpNascimento).field(chkClienteDesde, dtpClienteDesde);
  form.row().field(chkABC, cboABC).field(chkABC_Potencial, cboPotencial_ABC);
  form.row().field(chkBaseComissao, txtComissao_Base_Perc);
  form.row()
      .field(chkComissaoV1, txtComissao_Vendedor1)
      .field(chkComissaoV2, txtComissao_Vendedor2);
  form.buttons({cmdSalvar, cmdSair});
}

// The single list of tick boxes and their inputs, used to wire the ticks and to test whether
// anything is ticked. A new field needs a pair here and also a line in changes() and a place in
// the constructor's layout. The const_cast is there because the pairs hold non-const pointers
// while callers may be const.
std::vector<browser_tools::MassChangeField> frmCustomer_Mass_Change::fields() const {
  auto* self = const_cast<frmCustomer_Mass_Change*>(this);
  return {{&self->chkSituacao, &self->cboSituacao},
          {&self->chkVendedor_1, &self->cboVendedor1},
          {&self->chkVendedor_2, &self->cboVendedor2},
          {&self->chkRegiao, &self->cboRegiao},
          {&self->chkRamo, &self->cboRamo},
          {&self->chkTransportadora, &self->perCarrier},
          {&self->chkCondPagto, &self->cboCondPagto},
          {&self->chkTipoMovimento, &self->cboTipoMovimento},
          {&self->chkNascimento, &self->dtpNascimento},
          {&self->chkClienteDesde, &self->dtpClienteDesde},
          {&self->chkABC, &self->cboABC},
          {&self->chkABC_Potencial, &self->cboPotencial_ABC},
          {&self->chkBaseComissao, &self->txtComissao_Base_Perc},
          {&self->chkComissaoV1, &self->txtComissao_Vendedor1},
          {&self->chkComissaoV2, &self->txtComissao_Vendedor2}};
}

void frmCustomer_Mass_Change::Form_Load() {
  Voq_Proc::CenterForm(*this);
  // Starts each load with no customers, which is why keys have to be added after Load.
  customers_.clear();
  for (ui::DatePicker* d : {&dtpNascimento, &dtpClienteDesde}) {
    // The order matters: the picker is given today's date and then no date. Reversed, it would end
    // with today as its value.
    d->SetValue(vb::Date());
    d->SetValue(std::nullopt);
  }
  // Unlike the other lists, this one has no blank entry and nothing is selected, so ticking the
  // status without choosing one is caught on saving. The second text is the key that changes()
  // passes on: "Em Débito" gives "12".
  cboSituacao.Clear();
  ui::add_keyed(cboSituacao, "Ativo", "2");
  ui::add_keyed(cboSituacao, "Inativo", "10");
  ui::add_keyed(cboSituacao, "Em Débito", "12");
  ui::add_keyed(cboSituacao, "Em Protesto", "8");
  // Both seller lists come from one read and so offer the same entries in the same order.
  fill(cboVendedor1, mcs::sellers, &cboVendedor2);
  fill(cboRegiao, mcs::regions);
  fill(cboRamo, mcs::lines_of_business);
  fill(cboCondPagto, mcs::payment_terms);
  fill(cboTipoMovimento, mcs::movement_types);
  // These lists hold plain letters without keys, so changes() reads the text of the chosen entry
  // instead of a key.
  for (ui::ComboBox* c : {&cboABC, &cboPotencial_ABC}) {
    c->Clear();
    for (const char* letter : {"", "A", "B", "C", "D", "E"}) c->AddItem(letter);
    c->SetListIndex(0);
  }
}

void frmCustomer_Mass_Change::perCarrier_Search(std::string& key, bool& found, int mode) {
  search_carrier(perCarrier, key, found, mode);
}

// Copies only the ticked inputs. A field that is not ticked keeps the state it has in a new
// Changes object, whatever its input shows.
mcs::Changes frmCustomer_Mass_Change::changes() const {
  mcs::Changes c;
  auto ticked = [](const ui::CheckBox& box) { return box.Value() == 1; };
  if (ticked(chkSituacao)) c.status = ui::selected_key(cboSituacao);
  if (ticked(chkVendedor_1)) c.seller_1 = ui::selected_key(cboVendedor1);
  if (ticked(chkVendedor_2)) c.seller_2 = ui::selected_key(cboVendedor2);
  if (ticked(chkRegiao)) c.region = ui::selected_key(cboRegiao);
  if (ticked(chkRamo)) c.line_of_business = ui::selected_key(cboRamo);
  // A description stands as the sign that the typed code was found. The key is the company code
  // followed by the carrier code: company "01" and code "007" would give "01007". Without a
  // description it is empty.
  if (ticked(chkTransportadora))
    c.carrier = perCarrier.Description().empty() ? std::string()
                                                 : Session().CompanyCode + perCarrier.Code();
  if (ticked(chkCondPagto)) c.payment_term = ui::selected_key(cboCondPagto);
  if (ticked(chkTipoMovimento)) c.movement_type = ui::selected_key(cboTipoMovimento);
  // A ticked date whose picker holds no date is passed on as no date.
  if (ticked(chkNascimento)) c.birth_date = dtpNascimento.Value();
  if (ticked(chkClienteDesde)) c.customer_since = dtpClienteDesde.Value();
  // The index is tested first because List must not be asked for entry -1 when nothing is
  // selected.
  if (ticked(chkABC)) c.abc = cboABC.ListIndex() < 0 ? "" : cboABC.List(cboABC.ListIndex());
  if (ticked(chkABC_Potencial))
    c.potential_abc =
        cboPotencial_ABC.ListIndex() < 0 ? "" : cboPotencial_ABC.List(cboPotencial_ABC.ListIndex());
  if (ticked(chkBaseComissao)) c.commission_base = percent(txtComissao_Base_Perc);
  if (ticked(chkComissaoV1)) c.commission_seller_1 = percent(txtComissao_Vendedor1);
  if (ticked(chkComissaoV2)) c.commission_seller_2 = percent(txtComissao_Vendedor2);
  return c;
}

// Runs in stages, each of which can stop the save and leave the form open with its input: the
// initial check, the pending issues, then the confirmation and the update.
void frmCustomer_Mass_Change::cmdSalvar_Click() {
  const auto task = browser_tools::task_on(tskDialog);
  if (!browser_tools::mass_change_may_start(task, browser_tools::any_ticked(fields()),
                                            party::kCustomers))
    return;

  // Collects the issues so they are presented together by VerifyPendencias instead of one message
  // at a time. Missing values are added with 2, the authorisation request with 1 and the name of
  // the right.
  Cls_Security security;
  // Only a list with nothing selected counts as unfilled. A blank entry at index 0 counts as a
  // choice and passes.
  auto unfilled = [&](const ui::CheckBox& box, const ui::ComboBox& list, const char* text) {
    if (box.Value() == 1 && list.ListIndex() < 0) security.AddPendencia(text, 2);
  };
  unfilled(chkSituacao, cboSituacao,
           "A Situação foi marcada para alteração mas não foi informada.");
  // Seller 1 does not use the helper because a filled value raises an issue too: changing it needs
  // authorisation, so this tick adds one issue in either case.
  if (chkVendedor_1.Value() == 1) {
    if (cboVendedor1.ListIndex() < 0)
      security.AddPendencia("O Vendedor 1 foi marcado para alteração mas não foi informado.", 2);
    else
      security.AddPendencia("A alteração de vendedor padrão exige autorização.", 1,
                            "ALTERAR CAMPO VENDEDOR");
  }
  unfilled(chkVendedor_2, cboVendedor2,
           "O Vendedor 2 foi marcado para alteração mas não foi informado.");
  unfilled(chkRegiao, cboRegiao, "A Região foi marcada para alteração mas não foi informada.");
  // The carrier is a lookup field without a list index, so an empty description is the test, the
  // same one changes() uses.
  if (chkTransportadora.Value() == 1 && perCarrier.Description().empty())
    security.AddPendencia("A Transportadora foi marcada para alteração mas não foi informada.", 2);
  unfilled(chkCondPagto, cboCondPagto,
           "A Condição de Pagamento foi marcada para alteração mas não foi informada.");
  unfilled(chkTipoMovimento, cboTipoMovimento,
           "O Tipo de Movimento foi marcado para alteração mas não foi informado.");
  unfilled(chkABC, cboABC, "A Classificação ABC foi marcada para alteração mas não foi informada.");
  unfilled(chkABC_Potencial, cboPotencial_ABC,
           "O Potencial ABC foi marcado para alteração mas não foi informado.");
  if (security.CountPendencias() > 0) {
    std::string event;
    if (!security.VerifyPendencias("Alteração cadastral em grupo de clientes", "", "", event))
      return;
  }

  // The inputs are read once, before the confirmation, so the update works from this fixed set of
  // values.
  const mcs::Changes chosen = changes();
  // The update runs inside the helper, which gets the place name for error reports. Only a true
  // result closes the form; otherwise the ticks and the customer list are kept for another try.
  if (browser_tools::confirm_and_apply(task, party::kCustomers,
                                       "frmCustomer_Mass_Change.cmdSalvar_Click()",
                                       [&] { mcs::apply(chosen, customers_, Session().UserKey); }))
    Unload();
}

void frmCustomer_Mass_Change::cmdSair_Click() { Unload(); }

}  // namespace registers
