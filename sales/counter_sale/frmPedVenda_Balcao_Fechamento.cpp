/*
 * Splits an order's total into instalments due later and payments made now, and lets the user pick
 * how the latter are paid. Total and Total_Retido_Fonte must be set before Definir_Parcelas, which
 * works out the cash part from them. Closing completes the cash payments and leaves the outcome in
 * sucess_ and modo_.
 */
#include "sales/counter_sale/frmPedVenda_Balcao_Fechamento.h"

#include "core/forms/voq_proc_forms.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/counter_sale/counter_grid.h"
#include "sales/counter_sale/counter_sale_store.h"
#include "sales/sell_orders/sell_order_records.h"

namespace sales::counter_sale {

frmPedVenda_Balcao_Fechamento::frmPedVenda_Balcao_Fechamento()
    : ui::Form("frmPedVenda_Balcao_Fechamento") {
  SetCaption("Fechamento do Pedido");
  rptPrazo.SetFullRowSelect(true);
  rptPrazo.AddColumn(-1, {}, "Nº de Dias", 1100, ui::lvwColumnCenter);
  rptPrazo.AddColumn(-1, {}, "Vencimento", 1300, ui::lvwColumnCenter);
  rptPrazo.AddColumn(-1, {}, "Valor", 1500, ui::lvwColumnRight);
  rptPrazo.AddColumn(-1, {}, "Tipo de Pagamento", 2600);
  cboTipo_Pagamento.SetStyle(ui::vbComboDropdownList);
  perDET_Customer.SetCodeWidth(6);
  panTotal.SetAlignment(ui::vbRightJustify);
  panAVista.SetAlignment(ui::vbRightJustify);
  panRetido.SetAlignment(ui::vbRightJustify);
  ui::Placement(*this)
      .row()
      .field("Total do Pedido:", panTotal)
      .field("ISS Retido:", panRetido)
      .done()
      .field("Cliente:", perDET_Customer)
      .row()
      .field("Nome do Cliente:", txtCust_Desc)
      .field("Telefone:", txtTelefone)
      .done()
      .field("Parcelas a Prazo:", rptPrazo)
      .row()
      .field("À Vista:", panAVista)
      .field("Tipo de Pagamento:", cboTipo_Pagamento)
      .done()
      .buttons({cmdSalvar, cmdSinal, cmdCancelar});
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdSinal.Click = [this] { cmdSinal_Click(); };
  cmdCancelar.SetCancel(true);
  // Only clears the success flag; the split stays as it was, so sucess_ must be checked before the
  // payments are used.
  cmdCancelar.Click = [this] {
    sucess_ = false;
    Hide();
  };
  for (const Entry& e : payment_types(false)) {
    cboTipo_Pagamento.AddItem(e.text);
    // The key is tied to the entry just added, because close reads the type back through ItemKey.
    cboTipo_Pagamento.SetItemKey(cboTipo_Pagamento.NewIndex(), e.key);
  }
}

// Rebuilds both lists from scratch, so it can be called again. With Total 1000, 50 retained and
// 600 due in 30 days, 350 is left as one cash payment without a type. Instalments that reach or
// exceed the net total add none.
void frmPedVenda_Balcao_Fechamento::Definir_Parcelas(const std::vector<Parcela>& parcelas) {
  term_.clear();
  cash_.clear();
  vb::Currency rest = vb::Currency::from_double(Total - Total_Retido_Fonte);
  rptPrazo.ClearItems();
  for (const Parcela& p : parcelas) {
    // Zero or negative days means paid now: the amount joins the cash payments and is not listed.
    if (p.days <= 0) {
      cash_.push_back({p.amount, p.percent, p.payment_type, nullptr});
      rest -= p.amount;
      continue;
    }
    term_.push_back(p);
    rest -= p.amount;
    ui::ListItem& r = rptPrazo.AddItem(-1, {}, std::to_string(p.days) + " Dias");
    r.SetSubItems(1, vb::Format(p.due, "dd/MM/yyyy"));
    r.SetSubItems(2, currency(p.amount));
    r.SetSubItems(3, p.payment_name);
  }
  // What no instalment covers is paid now.
  if (rest > vb::Currency()) cash_.push_back({rest, 0, {}, nullptr});
  vb::Currency cash;
  for (const CashPayment& c : cash_) cash += c.valor;
  panAVista.SetCaption(currency(cash));
}

void frmPedVenda_Balcao_Fechamento::VoqLoad(const std::string& sVivi_Pkey) {
  const OrderContact c = order_contact(sVivi_Pkey);
  txtCust_Desc.SetText(c.name);
  txtTelefone.SetText(c.phone);
}

void frmPedVenda_Balcao_Fechamento::Form_Activate() {
  panTotal.SetCaption(currency(vb::Currency::from_double(Total)));
  panRetido.SetCaption(currency(vb::Currency::from_double(Total_Retido_Fonte)));
  Voq_Proc::SafeSetFocus(&txtCust_Desc);
}

void frmPedVenda_Balcao_Fechamento::close(int mode) {
  // The payment type chosen goes to the cash payments that have none.
  const int i = cboTipo_Pagamento.ListIndex();
  // With nothing chosen the index is negative and blank types stay blank.
  if (i >= 0)
    for (CashPayment& c : cash_)
      if (c.payment_type.empty()) c.payment_type = vb::Trim(cboTipo_Pagamento.ItemKey(i));
  // The share is taken of the full Total, retained tax included: 350 of 1000 gives 35. This
  // replaces the percents set earlier, and a zero Total gives 0 instead of a division by zero.
  for (CashPayment& c : cash_) c.percent = Total > 0 ? c.valor.to_double() / Total * 100 : 0;
  sucess_ = true;
  modo_ = mode;
  Hide();
}

}  // namespace sales::counter_sale
