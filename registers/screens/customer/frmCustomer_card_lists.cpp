// The customer card's start-up: an empty card in the no-customer mode with every list filled.
#include <exception>
#include <string>
#include <vector>

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/dates.h"
#include "registers/customer/customer_card_store.h"
#include "registers/screens/customer/frmCustomer.h"

namespace registers {
namespace {

// Clearing first lets a list be refilled without doubled entries. With empty_first the blank entry
// takes index 0 and is selected, so "nothing chosen" is a real entry; without it, no entry is
// selected here.
void fill_keyed(ui::ComboBox& combo, const std::vector<customer_card::ListEntry>& entries,
                bool empty_first) {
  combo.Clear();
  if (empty_first) combo.AddItem("");
  for (const auto& e : entries) ui::add_keyed(combo, e.text, e.key);
  if (empty_first) combo.SetListIndex(0);
}

// select_first counts only together with empty_first. The state lists pass false, so they get a
// blank entry but no selection is set for them.
void fill_plain(ui::ComboBox& combo, const std::vector<std::string>& entries, bool empty_first,
                bool select_first = true) {
  combo.Clear();
  if (empty_first) combo.AddItem("");
  for (const auto& e : entries) combo.AddItem(e);
  if (empty_first && select_first) combo.SetListIndex(0);
}

}  // namespace

void frmCustomer::Form_Load() {
  ui::BusyPointer busy;
  ui::DoEvents();
  Voq_Proc::CenterForm(*this);
  SetFormMode(kModeNone);
  // The click handler is called directly to set the natural person's captions and boxes. It runs
  // in the no-customer mode, so it applies no input masks.
  select_quietly(optPessoa_Fisica);
  optPessoa_Fisica_Click();
  for (ui::MaskedEdit* m : {&txtCEP, &txtEntrega_CEP, &txtCobranca_CEP}) m->SetMask("#####-###");
  // Both pickers start empty; one the user switches on shows today.
  for (ui::DatePicker* d : {&dtpNascimento, &dtpClienteDesde}) {
    // Today has to go in before the empty value; the other way round the picker would end up
    // holding today.
    d->SetValue(vb::Date());
    d->SetValue(std::nullopt);
  }
  try {
    // A list that fails to load stops the filling there. The error is reported, the lists after it
    // stay unfilled and the card still opens.
    fill_lists();
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmCustomer.Form_Load()");
  }
}

void frmCustomer::fill_lists() {
  cboSituacao.Clear();
  ui::add_keyed(cboSituacao, "Ativo", "2");
  ui::add_keyed(cboSituacao, "Inativo", "10");
  ui::add_keyed(cboSituacao, "Em Débito", "12");
  ui::add_keyed(cboSituacao, "Em Protesto", "8");
  cboSituacao.SetListIndex(0);

  fill_keyed(cboTipoCliente, customer_card::customer_types(), false);
  // One read of the sellers serves both seller lists.
  const auto sellers = customer_card::sellers();
  fill_keyed(cboVendedor1, sellers, true);
  fill_keyed(cboVendedor2, sellers, true);
  fill_keyed(cboRegiao, customer_card::regions(), true);
  fill_keyed(cboRamo, customer_card::lines_of_business(), true);
  fill_keyed(cboCondPagto, customer_card::payment_terms(), true);
  fill_keyed(cboTipoMovimento, customer_card::sales_movement_types(), true);
  cboCanal.Clear();
  // Index 0 stands for no channel and has no key; the check before saving accepts a mandatory
  // channel only from index 1 on.
  cboCanal.AddItem("<SEM CANAL DEFINIDO>");
  for (const auto& e : customer_card::channels()) ui::add_keyed(cboCanal, e.text, e.key);
  cboCanal.SetListIndex(0);
  fill_keyed(cboOS_Tipo, customer_card::service_order_types(), true);
  fill_plain(cboGrupo_Empresarial, customer_card::business_groups(), true);

  const std::string country = site_country();
  std::vector<std::string> states;
  if (country == "BRASIL") {
    states = customer_card::brazilian_states();
  } else {
    for (ui::TextBox* t : {&txtPais, &txtCobranca_Pais, &txtEntrega_Pais}) t->SetText(country);
    states = customer_card::foreign_states(Session().Database);
    // Code that takes the first two characters of the chosen state reads this entry as "EX", the
    // mark of a foreign customer.
    states.push_back("EX - Foreign");
  }
  // Nothing chosen yet, so the state handlers leave the country fields as just set.
  for (ui::ComboBox* c : {&cboUF, &cboEntrega_UF, &cboCobranca_UF})
    fill_plain(*c, states, true, false);

  const std::vector<std::string> classes = {"A", "B", "C", "D", "E"};
  fill_plain(cboABC, classes, true);
  fill_plain(cboPotencial_ABC, classes, true);

  Load_Goal_Names();

  fill_plain(cboTop, {"20", "40", "100", "500", "TODOS"}, false);
  // This list has no blank entry, so "20" is selected at the start.
  cboTop.SetListIndex(0);
  fill_plain(cboFrete_Padrao, {"0 - Conta do Emitente (CIF)", "1 - Conta do Destinatário (FOB)"},
             true);
  fill_keyed(cboLista_Padrao, customer_card::price_lists(), false);
}

}  // namespace registers
