// The KRT installation's price formation of the whole document: every line goes to the
// formation dialog with its cost, purchase IPI, list and margin, the document's rates come
// from the first line; once the user confirms, each line takes the formed price (with DIFAL
// for a final consumer), the confirmed inputs and its recomputed taxes, then the totals.
#include <array>
#include <memory>

#include "core/data/marn_generic_work.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "fiscal/item_tax/interstate_rate.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/store/price_formation_store.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_entry/order_entry_cells.h"
#include "sales/screens/order_entry/pricing/frmFormar_Preco_Venda_KRT_Novo.h"

namespace sales {

namespace oe = order_entry;
using namespace order_entry::cells;

namespace {

// Extension number n (1 to 20) of a line, as its cell holds it.
double extension(const ui::ReportRecord& r, int n) {
  return value(r, item_col::Joke01 + n - 1).to_double();
}

// The twelve document rates in the order of extension numbers 5 to 16.
std::array<double, 12> dialog_rates(const frmFormar_Preco_Venda_KRT_Novo& d) {
  return {
      d.Entrada_Aliquota_IRPJ(),   d.Entrada_Aliquota_CSLL(),      d.Entrada_Aliquota_PIS(),
      d.Entrada_Aliquota_COFINS(), d.Entrada_Aliquota_ICMS(),      d.Entrada_Aliquota_CPP(),
      d.Entrada_Aliquota_IPI(),    d.Entrada_Aliquota_Comissoes(), d.Entrada_Aliquota_Financeiro(),
      d.Entrada_Aliquota_Frete(),  d.Entrada_Aliquota_Desp_Adm(),  d.Entrada_Aliquota_DIFAL()};
}

void set_dialog_rates(frmFormar_Preco_Venda_KRT_Novo& d, const ui::ReportRecord& first) {
  std::array<double, 17> v{};
  for (int n = 5; n <= 16; ++n) v[n] = extension(first, n);
  d.Entrada_Aliquotas(v.data());
}

}  // namespace

// The line's taxes and totals again from its unit price (discount from the list price).
void frmPedVenda::retax_line(ui::ReportRecord& r) {
  const ItemTaxes t = Calculate_Item_Taxes(
      1, number(r, item_col::Qtde), number(r, item_col::Unitario), 0,
      number(r, item_col::PrecoLista), number(r, item_col::IPI), number(r, item_col::ICMS),
      number(r, item_col::BaseICMS), vb::Trim(text(r, item_col::ProdKey)));
  set_cell(r, item_col::Desconto, t.discount, "Standard");
  set_cell(r, item_col::SubTotal, t.total, "Standard");
  set_cell(r, item_col::TotalComImpostos, t.total + t.ipi_value + t.st_value, "Standard");
  set_cell(r, item_col::BaseST, t.st_base, "Standard");
  set_cell(r, item_col::ValorST, t.st_value, "Standard");
  set_cell(r, item_col::IVA, t.mva, "Standard");
}

bool frmPedVenda::Price_Items_KRT() {
  const std::vector<ui::ReportRecord*> lines = item_rows_in_order();
  // Without lines there are no rates to start from and nothing to price.
  if (lines.empty()) return false;
  auto dialog = std::make_unique<frmFormar_Preco_Venda_KRT_Novo>();
  dialog->Load();
  for (const ui::ReportRecord* r : lines) {
    Cls_Formar_Preco_KRT_Item item;
    item.Codigo = text(*r, item_col::Codigo);
    item.Descricao = text(*r, item_col::Produto);
    item.Margem_Liquida_Perc = extension(*r, 1);
    item.IPI_Perc_Compra = extension(*r, 3);
    item.ST_Perc_Compra = extension(*r, 4);
    item.Lista_Preco = static_cast<int>(value(*r, item_col::ListaPreco).to_double());
    item.Preco_Tabela = extension(*r, 2);
    item.Quantidade = value(*r, item_col::Qtde).to_double();
    item.UN = "UN";
    dialog->Adicionar(item);
  }
  set_dialog_rates(*dialog, *lines.front());
  const oe::PricingParty customer = oe::pricing_customer(customer_key());
  const std::string site_state = oe::site_state(site_code());
  dialog->Entrada_Aliquota_ICMS_Interna(
      mod_Fiscal::Get_Aliquota_Interestadual(customer.state, customer.state, ""));
  dialog->Entrada_Aliquota_ICMS_Interestadual(
      mod_Fiscal::Get_Aliquota_Interestadual(site_state, customer.state, ""));
  dialog->ShowModal();
  if (!dialog->Sucess()) {
    dialog->Unload();
    return false;
  }

  Marn_Generic::BeginWork("Aguarde...");
  const bool final_consumer = oe::pricing_customer(customer_key()).final_consumer;
  const std::array<double, 12> rates = dialog_rates(*dialog);
  for (size_t i = 0; i < lines.size(); ++i) {
    ui::ReportRecord& r = *lines[i];
    const ui::ReportRecord& d = dialog->rptItens.Records().Record(static_cast<int>(i));
    set_cell(r, item_col::Joke01 + 2, number(d, krt_col::IPI));
    set_cell(r, item_col::ListaPreco, static_cast<int>(number(d, krt_col::Tabela)));
    const double price = Voq_Proc::RoundValue(
        value(d, final_consumer ? krt_col::UnitarioComDIFAL : krt_col::UnitarioSemDIFAL)
            .to_double(),
        2);
    set_cell(r, item_col::PrecoLista, price, kForeignPriceFormat);
    set_cell(r, item_col::Desconto, 0.0, "Standard");
    set_cell(r, item_col::Unitario, price, kForeignPriceFormat);
    set_cell(r, item_col::Joke01, number(d, krt_col::Margem));
    set_cell(r, item_col::Joke01 + 1, number(d, krt_col::PrecoTabela));
    for (int n = 0; n < 12; ++n) set_cell(r, item_col::Joke01 + 4 + n, rates[n]);
    for (int n = 1; n <= 16; ++n)
      if (n != 4) set_cell(r, item_col::Joke01 + n - 1, extension(r, n), "Standard");
    retax_line(r);
  }
  rptItens.Populate();
  CalculaTotais(true);
  Marn_Generic::EndWork();
  dialog->Unload();
  return true;
}

}  // namespace sales
