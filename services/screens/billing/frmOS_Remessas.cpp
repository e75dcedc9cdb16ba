/*
 * Prepares the remittance note of one service order or of a group, and lets the user choose the
 * type and status the orders will take. Form_Load fills the lists, then VoqLoad_Remessa selects
 * the defaults of the order, or of the group's first one, and shows the rows. The status list
 * depends on the selected type, so the type has to be set first. complete_request passes on only
 * the choices that are not the ignore entry.
 */
#include "services/screens/billing/frmOS_Remessas.h"

#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "services/setup/service_setup_store.h"

namespace services::billing {

namespace {

// Stands first in both lists with an empty key, so index 0 means "leave as it is" wherever the
// lists are read.
constexpr const char* kIgnore = "<IGNORAR ESTA OPÇÃO>";

constexpr OsSelectionForm::Texts kTexts{
    "Remeter", "A quantidade remetida supera a quantidade pendente. Confirma?",
    "Ao menos 1 produto precisa ser marcado para remessa.", "Gerar Remessas", "GERAR REMESSA"};

}  // namespace

frmOS_Remessas::frmOS_Remessas() : OsSelectionForm("frmOS_Remessas", kTexts) {
  SetCaption("Nota Fiscal de Remessa de Material");
  cboOS_Tipo.Click = [this] { cboOS_Tipo_Click(); };
  ui::Placement(*this)
      .field("Tipo de Movimento:", cboTipoMovimento)
      .field("Série:", cboSerie)
      .field("Destinatário:", perCliente)
      .wide(fraOS)
      .wide(rptProdutos)
      .buttons({cmdMarcar, cmdSalvar, cmdFechar});
  ui::Placement(fraOS).row().field("Tipo:", cboOS_Tipo).field("Status:", cboOS_Status);
}

void frmOS_Remessas::Form_Load() {
  Carregar_Tipos_OS();
  fill_header_lists(false);
}

void frmOS_Remessas::Carregar_Tipos_OS() {
  cboOS_Tipo.Clear();
  ui::add_keyed(cboOS_Tipo, kIgnore, "");
  for (const setup::KeyedText& t : setup::order_types()) ui::add_keyed(cboOS_Tipo, t.text, t.key);
  cboOS_Tipo.SetListIndex(0);
}

// Statuses belong to a type, so a change of type rebuilds the list and drops the status chosen
// before.
void frmOS_Remessas::cboOS_Tipo_Click() {
  cboOS_Status.Clear();
  ui::add_keyed(cboOS_Status, kIgnore, "");
  cboOS_Status.SetListIndex(0);
  if (cboOS_Tipo.ListIndex() < 0) return;
  for (const setup::KeyedText& s : setup::statuses_for_type(ui::selected_key(cboOS_Tipo)))
    ui::add_keyed(cboOS_Status, s.text, s.key);
}

void frmOS_Remessas::VoqLoad_Remessa(std::string& key,
                                     const std::optional<std::vector<std::string>>& list) {
  if (!loaded()) Load();
  grouped_ = list && !list->empty();
  if (grouped_) {
    orders_ = *list;
    // From here on the defaults, the customer and the header come from this one order, also for a
    // group.
    key = orders_.front();
  } else {
    orders_ = {key};
  }
  const RemittanceDefaults d = remittance_defaults(key);
  select_movement(d.moty);
  if (!d.type.empty()) {
    const int i = ui::find_key(cboOS_Tipo, d.type);
    // Selects only past the ignore entry; a default type that is not in the list leaves the
    // selection alone.
    if (i > 0) cboOS_Tipo.SetListIndex(i);
  }
  // Must follow the type, since the statuses searched here are those cboOS_Tipo_Click listed for
  // it.
  if (!d.status.empty()) {
    const int i = ui::find_key(cboOS_Status, d.status);
    if (i > 0) cboOS_Status.SetListIndex(i);
  }
  if (const std::optional<BillingHeader> h = billing_header(key)) set_recipient(h->customer);
  if (grouped_) {
    SetCaption("Geração de Nota Fiscal");
    show_rows(remittance_items_grouped(orders_), "Pendente", true);
  } else {
    SetCaption("Geração de Nota Fiscal de Remessa de Material");
    show_rows(remittance_items(key), "Pendente", false);
  }
}

void frmOS_Remessas::complete_request(FillRequest& request) {
  request.invoicing = false;
  request.grouped = grouped_;
  request.orders = orders_;
  // Index 0 or no selection leaves the field empty; if both stay empty, fill_manual_document
  // attaches no save step.
  if (cboOS_Tipo.ListIndex() > 0) request.new_type = ui::selected_key(cboOS_Tipo);
  if (cboOS_Status.ListIndex() > 0) request.new_status = ui::selected_key(cboOS_Status);
}

}  // namespace services::billing
