// The items' purchase cost and the commission issuer's installments: for order type "003" the
// issuer (a customer that invoices the sale) pays the firm its percentage of the items'
// purchase cost, in the installments of the control on the commission page. The cost follows
// every recalculation of the totals; the installments are read back when saving and stored in
// the document's own transaction.
#include <initializer_list>

#include "core/clock/marn_generic_server_date.h"
#include "core/session/session_context.h"
#include "custom/screens/quenda/frmPedVenda_Quenda.h"
#include "platform/vb/currency.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/screens/order_entry/order_entry_cells.h"

namespace custom {

namespace qs = quenda::store;
using namespace sales::order_entry::cells;
using sales::item_col;

namespace {
constexpr int kEnter = 13, kEsc = 27;
}  // namespace

void frmPedVenda_Quenda::lay_out_issuer_installments(ui::Placement& issuer) {
  issuer.field(lblCusto_Total);
  uscQUENDA_Pagto_Terceiros_Parcelas = std::make_unique<uscQUENDA_Pagto_Terceiros>(
      *this, tabPedido_Orcamento, 6, "uscQUENDA_Pagto_Terceiros_Parcelas_");
  wire_totals_events();
}

void frmPedVenda_Quenda::wire_totals_events() {
  txtTerceiro_Comissao.Change = [this, standard = txtTerceiro_Comissao.Change] {
    if (standard) standard();
    Atualizar_Total_Comissao();
  };
  // The commission page shows the cost of the lines as they are now.
  tabPedido_Orcamento.TabClick = [this, standard = tabPedido_Orcamento.TabClick](int previous) {
    if (standard) standard(previous);
    if (tabPedido_Orcamento.Tab() == 6 && !loading()) Atualizar_Custo_Total();
  };
}

void frmPedVenda_Quenda::installation_totals(const std::vector<ui::ReportRecord*>& /*lines*/) {
  Atualizar_Custo_Total();
}

void frmPedVenda_Quenda::Atualizar_Custo_Total() {
  vb::Currency cost;
  if (order_type_code() == "003") {
    const std::vector<ui::ReportRecord*> lines = item_rows_in_order();
    std::vector<std::string> keys;
    keys.reserve(lines.size());
    for (const ui::ReportRecord* r : lines) keys.push_back(vb::Trim(text(*r, item_col::ProdKey)));
    const std::map<std::string, vb::Currency> prices = qs::purchase_prices(keys);
    for (const ui::ReportRecord* r : lines) {
      const auto p = prices.find(vb::LCase(vb::Trim(text(*r, item_col::ProdKey))));
      if (p == prices.end()) continue;  // no product, or no purchase price: nothing to add
      cost +=
          vb::Currency::from_double(p->second.to_double() * read_number(text(*r, item_col::Qtde)));
    }
  }
  lblCusto_Total.SetCaption("Custo Total: " + vb::Format(cost, "Currency"));
  lblCusto_Total.SetTag(vb::Format(cost, "0.0000"));
  Atualizar_Total_Comissao();
}

double frmPedVenda_Quenda::Custo_Total() const { return read_number(lblCusto_Total.Tag()); }

// Not rounded: the control rounds each installment it derives from it.
double frmPedVenda_Quenda::Total_Comissao() const {
  return Custo_Total() * read_number(txtTerceiro_Comissao.Text()) / 100;
}

void frmPedVenda_Quenda::Atualizar_Total_Comissao() {
  if (uscQUENDA_Pagto_Terceiros_Parcelas) Pagto_Terceiros().SetTotal_Comissao(Total_Comissao());
}

std::vector<qs::IssuerInstallment> frmPedVenda_Quenda::Issuer_Installments() const {
  std::vector<qs::IssuerInstallment> rows;
  const uscQUENDA_Pagto_Terceiros& c = *uscQUENDA_Pagto_Terceiros_Parcelas;
  const int n = static_cast<int>(c.Count());
  for (int i = 1; i <= n; ++i) {
    qs::IssuerInstallment r;
    c.Pegar_Parcela(i, r.days, r.percent, r.payment_type);
    rows.push_back(r);
  }
  return rows;
}

// Without an issuer or a commission above 0 the document keeps no installments, whatever the
// control shows.
std::vector<qs::IssuerInstallment> frmPedVenda_Quenda::Issuer_Installments_To_Save() const {
  if (!issuer_given() || read_number(txtTerceiro_Comissao.Text()) <= 0) return {};
  return Issuer_Installments();
}

// The stored installments, each due the server's today plus its days, its value from its
// share of the commission; an order with receivables keeps the installments they were made
// from (read-only).
void frmPedVenda_Quenda::Carregar_Terceiros_Parcelas(const std::string& key) {
  if (!issuer_given()) return;
  Atualizar_Custo_Total();
  const long type = TipoDocumento();
  const vb::DateTime today = Marn_Generic::GetServerDate();
  for (qs::IssuerInstallment r : qs::issuer_installments(type, key)) {
    int days = r.days;
    double value = 0;
    Pagto_Terceiros().Adicionar_Registro(days, vb::DateAdd("d", days, today), value, r.percent,
                                         vb::Trim(r.payment_type));
  }
  issuer_billed_ = type == 2 && qs::order_receivable_count(key) > 0;
}

void frmPedVenda_Quenda::Form_KeyPress(int& KeyAscii) {
  if ((KeyAscii == kEnter || KeyAscii == kEsc) && uscQUENDA_Pagto_Terceiros_Parcelas &&
      Pagto_Terceiros().owns(ActiveControl()))
    return;
  sales::frmPedVenda::Form_KeyPress(KeyAscii);
}

}  // namespace custom
