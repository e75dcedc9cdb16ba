// The document's totals: the freight, expenses, insurance and discount shared out over the
// lines, every line's taxes from one unsaved invoice-model document of the whole grid, the
// panels, the installment plan and the balance not yet split. The grand total is computed in
// one place: the panel shows, the installments split and the save stores the same amount.
#include <cstdint>
#include <memory>

#include "core/session/session_context.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/invoice_model/nota_fiscal_product_history.h"
#include "platform/ui/constants.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/store/order_entry_store.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_entry/order_entry_cells.h"

namespace sales {

namespace oe = order_entry;
using namespace order_entry::cells;

namespace {

// The line's amount: quantity times unit price in money, two decimals, halves away from zero.
vb::Currency line_amount(const ui::ReportRecord& r) {
  // The product is first fixed at Currency's ten-thousandths and only then cut to cents. For 3
  // times 0.335 the double product can sit a hair below 1.005; as Currency it is 1.0050, and the
  // half goes up to 1.01.
  const vb::Currency exact =
      vb::Currency::from_double(number(r, item_col::Qtde) * number(r, item_col::Unitario));
  // Cut to whole cents on the exact amount, as its two-decimal text shows it.
  return vb::round_half_away(exact, 2);
}

// Two decimals, halves to the even digit, as the shares of the apportioning are cut.
double round_even_2(double value) {
  // Works on whole ten-thousandths, so a half is recognised exactly. 0.125 gives 1250 units, 12
  // cents and rest 50, and stays 0.12 because 12 is even; 0.135 gives 13 cents and rest 50 and
  // goes up to 0.14.
  const vb::Currency c = vb::Currency::from_double(value);
  const long long units = c.raw();  // ten-thousandths
  long long cents = units / 100;
  long long rest = units % 100;
  // Division truncates towards zero, so a negative amount is first brought to a rest from 0 to 99.
  // -1.235 starts as -123 cents and rest -50, becomes -124 and 50, and stays -1.24.
  if (rest < 0) {
    rest += 100;
    --cents;
  }
  if (rest > 50 || (rest == 50 && (cents % 2 != 0))) ++cents;
  return static_cast<double>(cents) / 100;
}

void set_money(vb::FormatCache& texts, ui::ReportRecord& r, int col, vb::Currency v) {
  set_cell(texts, r, col, v, "Standard");
}

}  // namespace

// Rows without a record are skipped, so positions here count document lines and not screen rows.
// The pointers are borrowed from the grid and hold only while its records stay. The totals, shares
// and taxes each fetch this list again and rely on getting the same order.
std::vector<ui::ReportRecord*> frmPedVenda::item_rows_in_order() const {
  std::vector<ui::ReportRecord*> out;
  const ui::ReportRows& rows = const_cast<ui::ReportControl&>(rptItens).Rows();
  out.reserve(rows.Count());
  for (int i = 0; i < rows.Count(); ++i)
    if (ui::ReportRecord* r = rows.Row(i).Record()) out.push_back(r);
  return out;
}

void frmPedVenda::CalculaTotais(bool rebuild_installments) {
  CalculaTotais(rebuild_installments, nullptr);
}

// The order of the steps matters: taxes are written to the cells, the cells are summed into the
// panels, the grand total is read from the panels, and the installments are made from that total.
// The optional arguments let a caller pass on product and customer facts it has already read.
void frmPedVenda::CalculaTotais(bool rebuild_installments,
                                std::shared_ptr<fiscal::nf::ProductFiscalCache> product_facts,
                                const oe::TotalsFacts* customer) {
  const std::vector<ui::ReportRecord*> lines = item_rows_in_order();
  std::vector<std::string> keys;
  keys.reserve(lines.size());
  for (const ui::ReportRecord* r : lines) keys.push_back(vb::Trim(text(*r, item_col::ProdKey)));
  // The lines' products are read once, for the totals, the items' look-ups and the taxes.
  oe::TotalsFacts facts;
  if (!lines.empty()) {
    // A cache handed in is reused only if it was built for the movement type now on the screen;
    // otherwise a new one replaces it, since its facts belong to another movement type.
    if (product_facts && product_facts->moty_pkey() == movement_key())
      product_facts->load(keys);
    else
      product_facts = oe::product_facts(movement_key(), keys);
    facts = customer ? oe::totals_facts(*customer, keys, *product_facts)
                     : oe::totals_facts(customer_key(), site_code(), keys, *product_facts);
  }

  // Both calls write into the grid cells. The taxes must be there before the loop below, which
  // reads the tax amounts back from the cells instead of receiving them.
  Apportion_Document_Values();
  if (!lines.empty()) Calculate_Document_Taxes(facts, product_facts);

  vb::FormatCache texts;
  vb::Currency products, services, base_icms, icms, ipi, base_st, st;
  double list_total = 0;
  for (ui::ReportRecord* r : lines) {
    const vb::Currency amount = line_amount(*r);
    set_money(texts, *r, item_col::SubTotal, amount);
    // A service line adds only to the services total. Its ICMS, IPI and ST cells stay out of the
    // panels, and so out of the grand total, which takes IPI and ST from those panels.
    if (text(*r, item_col::Servico) == "1") {
      services += amount;
    } else {
      products += amount;
      base_icms += vb::Currency::from_double(number(*r, item_col::BaseICMSValor));
      icms += vb::Currency::from_double(number(*r, item_col::ValorICMS));
      ipi += vb::Currency::from_double(number(*r, item_col::ValorIPI));
      base_st += vb::Currency::from_double(number(*r, item_col::BaseST));
      st += vb::Currency::from_double(number(*r, item_col::ValorST));
    }
    // Services count here as well, because the sold amount they are compared with includes them.
    list_total += number(*r, item_col::Qtde) * number(*r, item_col::PrecoLista);
  }
  // A list total of 200 sold for 180 gives 100 - 180 * 100 / 200 = 10 percent. Selling above the
  // list gives a negative figure, and a grid without list prices shows 0 instead of dividing by
  // zero.
  const double sold = (products + services).to_double();
  const double average_discount =
      !lines.empty() && list_total > 0 ? 100 - sold * 100 / list_total : 0;
  panQtde.SetCaption(std::to_string(lines.size()));
  panDesconto_Medio.SetCaption(vb::Format(average_discount, "Standard"));
  panTotal_Produtos.SetCaption(vb::Format(products, "Standard"));
  panTotal_Servicos.SetCaption(vb::Format(services, "Standard"));
  panTotal_Produtos_Itens_IPI.SetCaption(vb::Format(products + ipi + st, "Standard"));
  panTotal_Base_ICMS.SetCaption(vb::Format(base_icms, "Standard"));
  panTotal_ICMS.SetCaption(vb::Format(icms, "Standard"));
  panTotal_IPI.SetCaption(vb::Format(ipi, "Standard"));
  panTotal_Base_ICMS_ST.SetCaption(vb::Format(base_st, "Standard"));
  panTotal_ICMS_ST.SetCaption(vb::Format(st, "Standard"));
  // Total_Geral reads the IPI and ST captions, so this has to follow the lines that set them;
  // earlier it would add the taxes of the previous calculation.
  panTotal_Pedido.SetCaption(vb::Format(Total_Geral(), "Standard"));

  // Needs the SubTotal cells written in the loop above. The result is kept in the member because
  // Validate_Document takes it off the document total later. With an empty grid no services are
  // found and it is 0.
  dISS_Retido = withheld_iss(facts, lines);
  installation_totals(lines);
  // During loading, or when the caller asks for no rebuild, the installments stay as they are. A
  // predefined condition generates them again, or clears them if no condition is chosen; a custom
  // one is redone only where the installation does not keep typed installments.
  if (rebuild_installments && !bLoading) {
    if (optDET_Cond_Predefinida.Value()) {
      if (!perInstallmenting.Description().empty())
        Generate_Parcelas(Session().CompanyCode + perInstallmenting.Code());
      else
        cmdDuplicatas_Clear_Click();
    } else if (optDET_Cond_Customizada.Value() && !installation_keeps_typed_installments()) {
      optDET_Cond_Customizada_Click();
    }
  }
  // Runs even when the installments were left alone, because the total they are compared with may
  // have changed.
  Calculate_Duplicatas_Saldo();
  Refresh_Items_Subtotals();
  rptItens.Populate();
}

// The item grid's footer row: the sums of the quantities and of the amounts; the cells the
// user may edit (in place or through a dialog) shaded light grey.
void frmPedVenda::Refresh_Items_Subtotals() {
  // Also shades the editable cells, so it must run again when lines are added. A record may have
  // fewer cells than the grid has columns, hence the count check before a cell is touched.
  const std::vector<ui::ReportRecord*> lines = item_rows_in_order();
  for (int c = 0; c < rptItens.Columns().Count(); ++c) {
    const ui::ReportColumn& column = rptItens.Columns().Column(c);
    if (!column.Editable()) continue;
    for (ui::ReportRecord* r : lines)
      if (r->ItemCount() > column.ItemIndex())
        r->Item(column.ItemIndex()).SetBackColor(ui::RGB(224, 224, 224));
  }
  rptItens.Redraw();
  // The old footer is removed first; otherwise each recalculation would add one more footer row.
  rptItens.FooterRecords().DeleteAll();
  ui::ReportRecord& footer = rptItens.FooterRecords().Add();
  // Adds in Currency, so a long column of cents does not gather binary fractions.
  const auto sum = [&](int column) {
    vb::Currency total;
    for (const ui::ReportRecord* r : lines) total += vb::Currency::from_double(number(*r, column));
    return total;
  };
  for (int column : {item_col::Qtde, item_col::Convertido, item_col::Cancelado})
    set_cell(footer, column, sum(column), "###,###,##0.000");
  for (int column :
       {item_col::SubTotal, item_col::TotalComImpostos, item_col::FreteRat, item_col::DespRat,
        item_col::SeguroRat, item_col::DescontoRat, item_col::BaseICMSValor, item_col::BaseIPI})
    set_cell(footer, column, sum(column), "Currency");
  // In these two databases the footer of this column is weighted by quantity: 2 units at 10 and 3
  // units at 5 show 35, not 15.
  const std::string db_name = Session().DatabaseUpper();
  if (db_name == "TRESKFIRE" || db_name == "TOLVAFIRE") {
    double weighted = 0;
    for (const ui::ReportRecord* r : lines)
      weighted += number(*r, item_col::Qtde) * number(*r, item_col::Joke01);
    set_cell(footer, item_col::Joke01, vb::Format(weighted, "Currency"));
  }
  rptItens.SetShowFooterRows(true);
}

// Freight, expenses, insurance and discount shared by the lines' values; the last line takes
// what the others left, so the shares always add up. A grid worth 0 (prices or quantities not
// given yet) shares them by line, each line weighing the same.
void frmPedVenda::Apportion_Document_Values() {
  // The early return also protects the code below, which treats the last line apart and divides by
  // a weight that would be 0 without lines.
  const std::vector<ui::ReportRecord*> lines = item_rows_in_order();
  if (lines.empty()) return;
  double base = 0;
  for (const ui::ReportRecord* r : lines)
    base += number(*r, item_col::Qtde) * number(*r, item_col::Unitario);
  const auto weight = [&](const ui::ReportRecord& r) {
    return base == 0 ? 1.0 : number(r, item_col::Qtde) * number(r, item_col::Unitario);
  };
  // Must match the weight function: when the grid is worth 0 each line weighs 1 and the total is
  // the number of lines, so four unpriced lines take a quarter each and nothing is divided by
  // zero.
  const double total_weight = base == 0 ? static_cast<double>(lines.size()) : base;
  // The running sum is kept per column, since each of the four amounts is closed on the last line
  // separately.
  struct Share {
    int column;
    double value;
    double sum = 0;
  };
  Share shares[] = {{item_col::FreteRat, read_number(txtFrete.Text())},
                    {item_col::DespRat, read_number(txtDespAcess.Text())},
                    {item_col::SeguroRat, read_number(txtValor_Seguro.Text())},
                    {item_col::DescontoRat, read_number(txtValor_Desconto.Text())}};
  const size_t n = lines.size();
  vb::FormatCache texts;
  // Freight of 10.00 over three equal lines gives 3.33 and 3.33, and the last line takes 10.00 -
  // 6.66 = 3.34. An amount of zero or less writes 0 in every line, which clears the shares of an
  // earlier calculation.
  for (size_t j = 0; j < n; ++j) {
    ui::ReportRecord& r = *lines[j];
    const double w = weight(r);
    for (Share& s : shares) {
      double v = 0;
      if (s.value <= 0)
        v = 0;
      else if (n == 1)
        v = s.value;
      else if (j + 1 < n)
        v = round_even_2(s.value * w / total_weight);
      else
        v = s.value - s.sum;
      s.sum += v;
      set_cell(texts, r, s.column, v, "Currency");
    }
  }
}

// Every line's taxes through one unsaved invoice-model document of the whole grid; the lines'
// own rates stay as typed.
void frmPedVenda::Calculate_Document_Taxes(
    const order_entry::TotalsFacts& facts,
    const std::shared_ptr<fiscal::nf::ProductFiscalCache>& products) {
  // Without a movement type the tax cells keep what they held, and CalculaTotais still sums them.
  const std::string movement = movement_key();
  if (movement.empty()) return;  // the model has no rules without a movement type
  const std::vector<ui::ReportRecord*> lines = item_rows_in_order();
  fiscal::Cls_NotaFiscal doc;
  doc.Pais_Destino(facts.coun);
  doc.Estado_Destino(facts.stat);
  doc.Moty_Pkey(movement);
  // The document receives the whole typed amounts, not the shares written in the grid by the
  // apportioning.
  doc.Frete_Valor(vb::Currency::from_double(read_number(txtFrete.Text())));
  doc.Despesas_Acessorias_Valor(vb::Currency::from_double(read_number(txtDespAcess.Text())));
  doc.Seguro_Valor(vb::Currency::from_double(read_number(txtValor_Seguro.Text())));
  doc.Desconto_Nota_Valor(vb::Currency::from_double(read_number(txtValor_Desconto.Text())));
  // The lines' products as the totals read them, not one read as each line is given its product.
  std::vector<std::string> keys;
  for (const ui::ReportRecord* r : lines) keys.push_back(vb::Trim(text(*r, item_col::ProdKey)));
  doc.Product_Facts(products, keys);
  doc.Customer_Regime(customer_key(), facts.customer_found, facts.regime_withholds_iss,
                      facts.simples_nacional);
  doc.Item_Document()->load_products(keys);
  // One item per line, services included and in grid order, because the results are matched back
  // by position only. Skipping a line here would put the taxes of one product on another.
  for (const ui::ReportRecord* r : lines) {
    auto item = std::make_shared<fiscal::Cls_NotaFiscal_Item>(doc.Item_Document());
    const std::string key = vb::Trim(text(*r, item_col::ProdKey));
    item->Prod_Pkey(key);
    item->Quantidade(vb::Currency::from_double(number(*r, item_col::Qtde)));
    item->Unitario(number(*r, item_col::Unitario));
    item->ICMS_Aliquota(vb::Currency::from_double(number(*r, item_col::ICMS)));
    item->ICMS_BaseCalculo_Aliquota(vb::Currency::from_double(number(*r, item_col::BaseICMS)));
    item->IPI_Aliquota(vb::Currency::from_double(number(*r, item_col::IPI)));
    // The products are looked up by lower-case key, so the key from the cell is lowered first. A
    // product that is not found gets an empty origin.
    const auto p = facts.products.find(vb::LCase(key));
    item->Situacao_Tributaria_A(p == facts.products.end() ? std::string() : p->second.trib_a);
    doc.Add_Item(item);
  }
  // Comes after the last Add_Item, since the calculation covers the document as a whole, and
  // before any result is read.
  doc.CalculateBuffer(true, facts.final_consumer, customer_key(), {}, true, site_code());
  vb::FormatCache texts;
  // The document counts its items from 1 and the vector from 0, so item 1 belongs to lines[0].
  // Both limits are checked to keep the index inside the grid's lines.
  for (int i = 1; i <= doc.Count() && i <= static_cast<int>(lines.size()); ++i) {
    const auto& item = doc.Item(i);
    ui::ReportRecord& r = *lines[i - 1];
    // The FCP on ST has no cell of its own here; it is added to the ST amount and so reaches the
    // panel and the grand total. ST of 18.00 with FCP of 2.00 is written as 20.00.
    const vb::Currency fcp = vb::Currency::from_double(item->ICMS_vFCPST());
    set_money(texts, r, item_col::BaseST, item->ICMS_Valor_Base_Subst_Tributaria());
    set_money(texts, r, item_col::ValorST, item->ICMS_Valor_Subst_Tributaria() + fcp);
    set_money(texts, r, item_col::IVA, item->IVA_Aliquota());
    set_money(texts, r, item_col::BaseICMSValor, item->ICMS_Valor_Base());
    set_money(texts, r, item_col::ValorICMS, item->ICMS_Valor());
    set_money(texts, r, item_col::BaseIPI, item->IPI_Valor_Base());
    set_money(texts, r, item_col::ValorIPI, item->IPI_Valor());
    // Starts from quantity times price, not from the rounded SubTotal cell, and adds IPI, ST and
    // FCP. The line's shares of freight, expenses, insurance and discount are not part of it.
    const vb::Currency with_taxes =
        vb::Currency::from_double(number(r, item_col::Qtde) * number(r, item_col::Unitario) +
                                  item->IPI_Valor().to_double()) +
        item->ICMS_Valor_Subst_Tributaria() + fcp;
    set_cell(texts, r, item_col::TotalComImpostos, with_taxes.to_double(), "Standard");
  }
}

// Sums amounts already rounded per line, as the product and service panels do, so they agree: two
// lines of 1.005 give 1.01 + 1.01 = 2.02, not 2.01.
vb::Currency frmPedVenda::Get_Items_Total() const {
  vb::Currency total;
  for (const ui::ReportRecord* r : item_rows_in_order()) total += line_amount(*r);
  return total;
}

// The taxes come from the panel captions, so the result is only as current as the last
// CalculaTotais, while freight, insurance and expenses are read as typed at this moment.
vb::Currency frmPedVenda::Get_Additions_Total() const {
  vb::Currency total;
  for (const std::string& t : {txtFrete.Text(), txtValor_Seguro.Text(), txtDespAcess.Text(),
                               panTotal_IPI.Caption(), panTotal_ICMS_ST.Caption()})
    total += vb::Currency::from_double(read_number(t));
  return total;
}

vb::Currency frmPedVenda::Get_Discount_Value() const {
  return vb::Currency::from_double(read_number(txtValor_Desconto.Text()));
}

// Items of 100.00, additions of 15.00 and a discount of 5.00 give 110.00. Withheld ISS is not
// taken off here; whoever needs the net amount subtracts dISS_Retido.
vb::Currency frmPedVenda::Total_Geral() const {
  return Get_Items_Total() + Get_Additions_Total() - Get_Discount_Value();
}

// Relies on SubTotal cells that are already filled. A line counts as a service by the product
// facts, not by the grid's Servico cell, and a product missing from the facts counts for nothing.
double frmPedVenda::withheld_iss(const order_entry::TotalsFacts& facts,
                                 const std::vector<ui::ReportRecord*>& lines) const {
  if (!facts.withholds_iss || facts.site_iss_rate <= 0) return 0;
  double services = 0;
  for (const ui::ReportRecord* r : lines) {
    const auto p = facts.products.find(vb::LCase(vb::Trim(text(*r, item_col::ProdKey))));
    if (p != facts.products.end() && p->second.service) services += number(*r, item_col::SubTotal);
  }
  if (services <= 0) return 0;
  // Formatting and reading back rounds to cents: a 5 percent rate on 333.33 is 16.6665 and becomes
  // 16.67.
  return read_number(vb::Format(facts.site_iss_rate * services / 100, "Standard"));
}

// Answers for a customer and branch that may differ from those on the screen, so it reads their
// facts itself. It leaves dISS_Retido untouched and uses the SubTotal cells as last calculated.
double frmPedVenda::Pegar_Valor_ISS_Retido(const std::string& customer, const std::string& branch) {
  const std::vector<ui::ReportRecord*> lines = item_rows_in_order();
  std::vector<std::string> keys;
  for (const ui::ReportRecord* r : lines) keys.push_back(vb::Trim(text(*r, item_col::ProdKey)));
  return withheld_iss(oe::totals_facts(customer, branch, keys), lines);
}

// The base is products, services, ST, IPI, freight, expenses and insurance before the discount: 10
// off a base of 200 gives 5 percent. An empty or zero document returns 0 rather than dividing by
// zero.
double frmPedVenda::Get_Discount_Percent() const {
  double base = 0;
  for (const std::string& t :
       {panTotal_Produtos.Caption(), panTotal_Servicos.Caption(), panTotal_ICMS_ST.Caption(),
        panTotal_IPI.Caption(), txtFrete.Text(), txtDespAcess.Text(), txtValor_Seguro.Text()})
    base += read_number(t);
  if (base <= 0) return 0;
  return read_number(txtValor_Desconto.Text()) / base * 100;
}

}  // namespace sales
