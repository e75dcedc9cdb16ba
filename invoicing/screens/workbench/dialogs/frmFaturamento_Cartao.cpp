/*
 * Collects operator, brand and authorisation for one card receivable. Loading fills both lists, so
 * Crca_Pkey and Crdmg_ID can select a stored key only after that. The keys travel inside the list
 * entries and are read back with card_entry_key, which callers also use once the dialog is hidden.
 * The choices count only when Sucess is true.
 */
#include "invoicing/screens/workbench/dialogs/frmFaturamento_Cartao.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "invoicing/workbench/dialogs/card_receivables_store.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"

namespace invoicing {

namespace {

// Position 0 holds the unspecified entry, which the rest of the code treats as no choice. The 200
// spaces push the key out of sight and keep the name out of the tail that is read back.
void fill(ui::ComboBox& list, const std::vector<workbench::CardChoice>& choices) {
  list.Clear();
  list.AddItem(kNotSpecified);
  for (const workbench::CardChoice& c : choices)
    list.AddItem(c.name + std::string(200, ' ') + c.key);
  list.SetListIndex(0);
}

// The search starts at 1 to skip the unspecified entry; an unknown key leaves the current
// selection unchanged.
void select_key(ui::ComboBox& list, const std::string& key) {
  for (int i = 1; i < list.ListCount(); ++i) {
    if (card_entry_key(list.List(i), 50) == key) {
      list.SetListIndex(i);
      return;
    }
  }
}

}  // namespace

// Takes the key from the end of the entry. With a width of 20, a name, 200 spaces and "12" yield
// 18 spaces and "12", trimmed to "12". The width must cover the longest key, and an entry no
// longer than the width is trimmed whole.
std::string card_entry_key(const std::string& entry, size_t width) {
  return vb::Trim(entry.size() > width ? entry.substr(entry.size() - width) : entry);
}

frmFaturamento_Cartao::frmFaturamento_Cartao() : ui::Form("frmFaturamento_Cartao") {
  SetCaption("Identificação de Recebimento em Cartão");
  txtAutorizacao.SetMaxLength(20);
  ui::Placement(*this)
      .field("Tipo de Pagamento:", panTipo_Pagamento)
      .field("Valor:", panValor)
      .field("Administradora:", cboAdministradora)
      .field("Bandeira:", cboManager)
      .field("Autorização:", txtAutorizacao)
      .buttons({cmdOk, cmdCancelar});
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
}

void frmFaturamento_Cartao::Form_Load() {
  Voq_Proc::CenterForm(*this);
  fill(cboAdministradora, workbench::card_operators());
  fill(cboManager, workbench::card_brands());
}

void frmFaturamento_Cartao::Crca_Pkey(const std::string& key) {
  select_key(cboAdministradora, key);
}

void frmFaturamento_Cartao::Crdmg_ID(const std::string& key) { select_key(cboManager, key); }

void frmFaturamento_Cartao::cmdOk_Click() {
  const char* missing = nullptr;
  // A choice is demanded only when the list offers more than the unspecified entry, so an
  // installation without operators or brands can still confirm. The authorisation is required in
  // every case.
  if (cboAdministradora.ListIndex() <= 0 && cboAdministradora.ListCount() > 1)
    missing = kCardOperatorMissing;
  else if (cboManager.ListIndex() <= 0 && cboManager.ListCount() > 1)
    missing = kCardBrandMissing;
  else if (vb::Trim(txtAutorizacao.Text()).empty())
    missing = kCardAuthorisationMissing;
  if (missing) {
    ui::MsgBox(missing, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  sucess_ = true;
  Hide();
}

void frmFaturamento_Cartao::cmdCancelar_Click() {
  sucess_ = false;
  Hide();
}

}  // namespace invoicing
