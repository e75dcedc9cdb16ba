/*
 * Asks the user to confirm delivery dates, adapting the standard dialog's loading and saving to a
 * group of orders. confirm_quenda_delivery_dates sets the site and then makes the first load,
 * which pins the number and key. From then on the loading overrides ignore their arguments and
 * read through orders(), as does confirm(), so listing and saving address the same orders.
 */
#include "custom/screens/quenda_forms/frmPedVenda_DataEntrega_QUENDA.h"

#include <memory>

#include "core/data/marn_generic_error.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"

namespace custom {
namespace {

namespace qd = quenda_delivery_dates;

}  // namespace

frmPedVenda_DataEntrega_QUENDA::frmPedVenda_DataEntrega_QUENDA()
    : sales::frmPedVenda_DataEntrega("frmPedVenda_DataEntrega_QUENDA") {
  ui::Placement(*this)
      .row()
      .field(lblLabel, panPedido)
      .field(panCliente)
      .done()
      .row()
      .field(optPrazo_Balizar)
      .field(optPrazo_Originais)
      .done()
      .wide(rptItens)
      .wide(chkData_Imutavel)
      .buttons({cmdAlterar});
  // Set before the handlers are attached, so preselecting it cannot start a load while the number
  // and key are still empty.
  optPrazo_Balizar.SetValue(true);
  optPrazo_Balizar.Click = [this] { VoqLoad(number_, vivi_pkey_); };
  optPrazo_Originais.Click = [this] { VoqLoad(number_, vivi_pkey_); };
}

qd::Orders frmPedVenda_DataEntrega_QUENDA::orders() const { return {number_, vivi_pkey_, site_}; }

void frmPedVenda_DataEntrega_QUENDA::VoqLoad(const std::string& number,
                                             const std::string& vivi_pkey) {
  // A flag marks the first call because either value may be empty: the launcher passes no key
  // whenever it has a number.
  if (!started_) {
    number_ = number;
    vivi_pkey_ = vivi_pkey;
    started_ = true;
  }
  sales::frmPedVenda_DataEntrega::VoqLoad(number_, vivi_pkey_);
}

std::vector<sales::order_changes::DatedItem> frmPedVenda_DataEntrega_QUENDA::load_items(
    const std::string&, const std::string&) {
  return qd::items(Session().Connection(), orders(), optPrazo_Originais.Value());
}

void frmPedVenda_DataEntrega_QUENDA::load_header(const std::string&, const std::string&) {
  // A filled caption means an earlier load has read the header, so switching options does not
  // query it again.
  if (!panPedido.Caption().empty()) return;
  if (const auto h = qd::header(Session().Connection(), orders())) {
    panPedido.SetCaption(h->number);
    panCliente.SetCaption(h->customer_alias);
    budget_number_ = h->budget_number;
  }
}

void frmPedVenda_DataEntrega_QUENDA::confirm() {
  qd::Confirmation c;
  c.orders = orders();
  c.order_number = panPedido.Caption();
  c.budget_number = budget_number_;
  c.items = items_;
  c.fixed = chkData_Imutavel.Value() == 1;
  c.today = vb::Date();
  c.purchasing_mailbox = Marn_Generic::GetSetting("QUENDA_EMAIL_COMPRAS");
  // Cleared first, so a failed confirmation does not leave the previous notice behind.
  notice_ = {};
  try {
    notice_ = qd::confirm(Session().Connection(), c);
  } catch (const std::exception&) {
    // The transaction is undone; the dialog closes and the conversion goes on.
    Marn_Generic::HandleError(true, false, "frmPedVenda_DataEntrega_QUENDA.cmdAlterar_Click()");
  }
}

void confirm_quenda_delivery_dates(const std::string& number, const std::string& vivi_pkey) {
  auto dialog = std::make_unique<frmPedVenda_DataEntrega_QUENDA>();
  dialog->Load();
  // The site must be set before VoqLoad, whose queries take it from orders(); it comes from the
  // key even when the number is what selects the orders.
  dialog->SetSite(qd::site_of(Session().Connection(), vivi_pkey));
  dialog->VoqLoad(number, number.empty() ? vivi_pkey : std::string());
  dialog->ShowModal();
  if (dialog->loaded()) dialog->Unload();
}

}  // namespace custom
