// The item grid: its columns, the row of one new line, finding a product's line, removing a
// line, and the totals the rows add up to.
#include <fmt/format.h>

#include "core/marn_generic_settings.h"
#include "core/marn_generic_sql.h"
#include "core/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/frmPedVenda.h"
#include "sales/order_entry/order_entry_cells.h"
#include "sales/order_entry/store/order_entry_store.h"

namespace sales {

namespace oe = order_entry;
using namespace order_entry::cells;

void frmPedVenda::FormataGrid_Itens() {
  rptItens.Records().DeleteAll();
  rptItens.Columns().DeleteAll();
  const bool budget = lTipoDocumento == 1;
  const bool exporting = chkExportacao.Value() == 1;
  struct Col {
    int index;
    const char* caption;
    int width;
  };
  static constexpr Col kCols[] = {
      {0, "Código", 1300},
      {1, "Ref. do Cliente", 1300},
      {2, "Produto", 3000},
      {3, "UN", 500},
      {4, "Qtde", 900},
      {5, "", 900},
      {6, "Cancelado", 900},
      {7, "Preço em ", 1200},
      {8, "Cotação", 900},
      {9, "Preço Lista", 1100},
      {10, "%Desconto", 900},
      {11, "Unitário", 1100},
      {12, "SubTotal", 1200},
      {13, "%ICMS", 700},
      {14, "%Base ICMS", 900},
      {15, "%IVA", 700},
      {16, "Base ICMS-ST", 1100},
      {17, "Valor ICMS-ST", 1100},
      {18, "%IPI", 700},
      {19, "Total c/IPI+ST", 1200},
      {20, "", 1100},
      {21, "Ped.Cliente", 1000},
      {22, "N° Item PC", 900},
      {23, "Observações", 1500},
      {24, "Obs Embalagem", 1300},
      {25, "Descrição Técnica", 1500},
      {26, "Almoxarifado", 1300},
      {27, "Frete Rat", 1000},
      {28, "Desp Acc Rat", 1000},
      {29, "Seguro Rat", 1000},
      {30, "Desconto Rat", 1000},
      {31, "Base ICMS", 1000},
      {32, "Valor ICMS", 1000},
      {33, "Base IPI", 1000},
      {34, "Valor IPI", 1000},
      {35, "Projeto Atendido", 1300},
  };
  for (const Col& c : kCols) {
    std::string caption = c.caption;
    if (c.index == item_col::Convertido) caption = budget ? "Pedido" : "Faturado";
    if (c.index == item_col::Entrega) caption = budget ? "Entrega (Dias)" : "Data Entrega";
    ui::ReportColumn& col = rptItens.Columns().Add(c.index, caption, c.width);
    if (c.index == item_col::Cancelado) col.SetVisible(!budget);
    if (c.index == item_col::PrecoMoeda || c.index == item_col::Cotacao) col.SetVisible(exporting);
    if (c.index >= item_col::Qtde && c.index != item_col::Entrega && c.index <= 34 &&
        c.index != 21 && c.index < 23)
      col.SetAlignment(ui::vbRightJustify);
    if (c.index > 26) col.SetVisible(false);  // the apportioned amounts are read, not shown
  }
  for (int i = 36; i <= 45; ++i) {
    ui::ReportColumn& col = rptItens.Columns().Add(
        i,
        i >= 43 ? std::vector<std::string>{"Kit Pai ID", "Kit Chv", "Kit Pai Qtde"}[i - 43]
                : std::string(),
        i >= 43 ? 900 : 0);
    col.SetVisible(false);
  }
  for (int n = 1; n <= 20; ++n) {
    std::string caption = Marn_Generic::GetSetting(fmt::format("ERP_SEBI_SELI_JOKE_{:02}", n));
    if (caption.empty()) caption = fmt::format("Joke {:02}", n);
    ui::ReportColumn& col = rptItens.Columns().Add(item_col::Joke01 + n - 1, caption, 1200);
    col.SetVisible(false);
    col.SetEditable(true);
  }
  rptItens.Populate();
}

void frmPedVenda::FormataGrid_Parcelas() {
  rptDuplicatas.Records().DeleteAll();
  rptDuplicatas.Columns().DeleteAll();
  rptDuplicatas.Columns().Add(0, "Nº de Dias", 1100);
  rptDuplicatas.Columns().Add(1, "Vencimento", 1200);
  rptDuplicatas.Columns().Add(2, "Valor", 1400).SetAlignment(ui::vbRightJustify);
  rptDuplicatas.Columns().Add(3, "%", 1000).SetAlignment(ui::vbRightJustify);
  rptDuplicatas.Columns().Add(4, "Tipo de Pagamento", 2500);
  rptDuplicatas.Populate();
  if (rptTitulos.Columns().Count() == 0) {
    for (const char* c : {"Seq.", "Vencimento", "Valor", "Tipo de Pagamento"})
      rptTitulos.Columns().Add(rptTitulos.Columns().Count(), c, 1400);
  }
}

void frmPedVenda::FormataGrid_Profissionais() {
  rptProfissionais.Records().DeleteAll();
  rptProfissionais.Columns().DeleteAll();
  rptProfissionais.Columns().Add(0, "Profissional", 2500);
  rptProfissionais.Columns().Add(1, "Cond. Pagto.", 2000);
  rptProfissionais.Columns().Add(2, "%Comissão", 1100).SetAlignment(ui::vbRightJustify);
  rptProfissionais.Columns().Add(3, "Valor", 1300).SetAlignment(ui::vbRightJustify);
  rptProfissionais.Columns().Add(4, "", 0).SetVisible(false);
  rptProfissionais.Columns().Add(5, "", 0).SetVisible(false);
  rptProfissionais.Populate();
}

// One new line at the end of the grid. Only the new row is built: the grid appends it to the
// rows it shows instead of rebuilding them.
void frmPedVenda::Add_Item_Row(const ItemLine& l) {
  const oe::LineFacts p = oe::line_facts(l.product_key, customer_key());
  ui::ReportRecord& r = rptItens.Records().Add();
  set_cell(r, item_col::Codigo, vb::UCase(vb::Trim(l.code)));
  set_cell(r, item_col::RefCliente, p.customer_reference);
  set_cell(r, item_col::Produto, vb::Trim(l.description));
  set_cell(r, item_col::UN, p.unit);
  set_cell(r, item_col::Qtde, l.qty, kQtyFormat);
  set_cell(r, item_col::Convertido, 0.0, kQtyFormat);
  set_cell(r, item_col::Cancelado, 0.0, kQtyFormat);
  set_cell(r, item_col::PrecoMoeda, l.foreign_price, kForeignPriceFormat);
  set_cell(r, item_col::Cotacao, vb::Currency::from_double(l.exchange_rate));
  set_cell(r, item_col::PrecoLista, l.list_price, kForeignPriceFormat);
  set_cell(r, item_col::Desconto, l.discount, "Standard");
  set_cell(r, item_col::Unitario, l.unit_price, kForeignPriceFormat);
  set_cell(r, item_col::SubTotal, l.total, "Standard");
  set_cell(r, item_col::ICMS, l.icms, "Standard");
  set_cell(r, item_col::BaseICMS, l.icms_base, "Standard");
  set_cell(r, item_col::IVA, l.mva, "Standard");
  set_cell(r, item_col::BaseST, l.st_base, "Standard");
  set_cell(r, item_col::ValorST, l.st_value, "Standard");
  set_cell(r, item_col::IPI, l.ipi, "Standard");
  set_cell(r, item_col::TotalComImpostos, l.total_taxes, "Standard");
  if (lTipoDocumento == 2)
    set_cell(r, item_col::Entrega, l.delivery_date, "dd/MM/yyyy");
  else
    set_cell(r, item_col::Entrega, l.delivery_days, "0");
  set_cell(r, item_col::PedCliente, vb::Trim(l.customer_order));
  set_cell(r, item_col::ItemPC, l.item_pc);
  set_cell(r, item_col::Memo, vb::Trim(l.memo));
  set_cell(r, item_col::MemoEmbalagem, vb::Trim(l.packaging_memo));
  set_cell(r, item_col::DescTecnica, p.desc_tecn);
  set_cell(r, item_col::Almoxarifado, warehouse_description(l.warehouse_key));
  for (int c = 27; c <= 34; ++c) set_cell(r, c, 0.0, "Currency");
  set_cell(r, item_col::Projeto, std::string());
  set_cell(r, item_col::ProdKey, l.product_key);
  set_cell(r, item_col::ItemKey, std::string());
  set_cell(r, item_col::Composicao, l.composition_key);
  set_cell(r, item_col::ListaPreco, static_cast<long>(l.price_list));
  set_cell(r, item_col::FichaTecnica, l.sheet_key);
  set_cell(r, item_col::Servico, p.service ? std::string("1") : std::string("0"));
  set_cell(r, item_col::AlmxKey, l.warehouse_key);
  set_cell(r, item_col::KitPai, l.kit_product);
  set_cell(r, item_col::KitChave, l.kit_key);
  set_cell(r, item_col::KitPaiQtde, l.kit_qty);
  for (int n = 0; n < 20; ++n) {
    set_cell(r, item_col::Joke01 + n, l.joke[n], "#,###,##0.00##");
    if (l.joke[n] > 0) rptItens.Columns().Find(item_col::Joke01 + n)->SetVisible(true);
  }
  rptItens.Populate();
}

// The name the warehouse list shows for the key; the list holds every warehouse.
std::string frmPedVenda::warehouse_description(const std::string& key) const {
  for (int i = 0; i < cboAlmoxarifado.ListCount(); ++i)
    if (cboAlmoxarifado.ItemKey(i) == key) return cboAlmoxarifado.List(i);
  return key.empty() ? std::string() : oe::warehouse_name(key);
}

int frmPedVenda::IsInList(const std::string& product_key) const {
  const ui::ReportRows& rows = const_cast<ui::ReportControl&>(rptItens).Rows();
  for (int i = 0; i < rows.Count(); ++i) {
    ui::ReportRecord* r = rows.Row(i).Record();
    if (r != nullptr && vb::Trim(text(*r, item_col::ProdKey)) == product_key) return i;
  }
  return -1;
}

ui::ReportRecord* frmPedVenda::item_record(int row) const {
  const ui::ReportRows& rows = const_cast<ui::ReportControl&>(rptItens).Rows();
  if (row < 0 || row >= rows.Count()) return nullptr;
  return rows.Row(row).Record();
}

bool frmPedVenda::RemoveProduto(int row, bool without_confirmation) {
  ui::ReportRecord* r = item_record(row);
  if (r == nullptr) return false;
  if (number(*r, item_col::Convertido) > 0) {
    ui::MsgBox(
        "Não é possível remover este produto.\r\nEste produto possui quantidades já "
        "transformadas em pedido ou faturada.",
        ui::vbOKOnly | ui::vbExclamation, kTitle);
    return false;
  }
  const std::string composition = vb::Trim(text(*r, item_col::Composicao));
  if (!composition.empty()) {
    // The provisional composition goes with the document's save, not before: a document
    // closed without saving keeps it.
    pending_composition_removals_.push_back(composition);
    rptItens.Records().RemoveAt(r->Index());
    rptItens.Populate();
    return true;
  }
  const std::string kit = vb::Trim(text(*r, item_col::KitChave));
  if (Marn_Generic::GetSetting("ERP_PV_KIT_DEL_ALL") == "1" && !kit.empty()) {
    const oe::ProductFacts parent = oe::product_facts(vb::Trim(text(*r, item_col::KitPai)));
    if (ui::MsgBox("Este item é oriundo de explosão do KIT:\r\n\r\n" + parent.bar_code + " - " +
                       parent.desc +
                       "\r\n\r\nAo removê-lo, todo o conjunto será removido. Confirma essa "
                       "posição?",
                   ui::vbYesNo | ui::vbQuestion, kTitle) != ui::vbYes)
      return false;
    for (int i = rptItens.Records().Count() - 1; i >= 0; --i) {
      if (vb::Trim(text(rptItens.Records().Record(i), item_col::KitChave)) == kit)
        rptItens.Records().RemoveAt(i);
    }
  } else {
    if (!without_confirmation && ui::MsgBox("Confirma remoção do item selecionado?",
                                            ui::vbYesNo | ui::vbQuestion, kTitle) != ui::vbYes)
      return false;
    rptItens.Records().RemoveAt(r->Index());
  }
  rptItens.Populate();
  return true;
}

void frmPedVenda::cmdRemover_Click() {
  ui::ReportRow* row = rptItens.FocusedRow();
  if (row == nullptr) return;
  if (!RemoveProduto(row->Index(), false)) return;
  CalculaTotais(true);
  refresh_memo_texts();
}

// The line of the item entry fields, computed again from what they show.
void frmPedVenda::cmdAdicionar_Click() {
  if (perProduto.Description().empty() || perProduto.Key().empty()) {
    ui::MsgBox("Selecione um produto.", ui::vbOKOnly | ui::vbExclamation, kTitle);
    return;
  }
  const double qty = read_number(txtQty.Text());
  if (qty <= 0) {
    ui::MsgBox("Informe a quantidade.", ui::vbOKOnly | ui::vbExclamation, kTitle);
    return;
  }
  if (!Interceptar_Fluxo_Item()) return;
  ItemLine l;
  l.product_key = perProduto.Key();
  l.code = perProduto.Code();
  l.description = perProduto.Description();
  l.qty = qty;
  l.list_price = read_number(panProd_Price.Caption());
  l.icms = read_number(txtICMS.Text());
  l.icms_base = read_number(txtBaseICMS_Perc.Text());
  l.ipi = read_number(txtIPI.Text());
  const ItemTaxes t = Calculate_Item_Taxes(1, qty, read_number(txtProd_SellPrice.Text()),
                                           read_number(txtDiscount.Text()), l.list_price, l.ipi,
                                           l.icms, l.icms_base, l.product_key);
  l.unit_price = t.unit_price;
  l.discount = t.discount;
  l.total = t.total;
  l.total_taxes = t.total_taxes;
  l.st_value = t.st_value;
  l.st_base = t.st_base;
  l.mva = t.mva;
  l.icms = t.icms;
  l.delivery_days = static_cast<int>(read_number(txtDeli_Days.Text()));
  l.delivery_date = dtpDeli_Date.Date();
  const int w = cboAlmoxarifado.ListIndex();
  if (w >= 0) l.warehouse_key = cboAlmoxarifado.ItemKey(w);
  for (int n = 0; n < 20; ++n) l.joke[n] = dJoke_Numeric[n];
  if (chkExportacao.Value() == 1) {
    l.foreign_price = read_number(txtProd_Sell_Price_Extrangeiro.Text());
    l.exchange_rate = read_number(txtCotacao_Moeda.Text());
  }
  Add_Item_Row(l);
  CalculaTotais(true);
  refresh_memo_texts();
}

// The lines' totals and the document's: products and services apart, IPI and ICMS-ST, then
// freight, expenses and insurance added and the discount taken off.
void frmPedVenda::CalculaTotais(bool rebuild_installments) {
  vb::Currency products, services, ipi, st;
  for (int i = 0; i < rptItens.Records().Count(); ++i) {
    ui::ReportRecord& r = rptItens.Records().Record(i);
    const vb::Currency sub = vb::Currency::from_double(number(r, item_col::SubTotal));
    const vb::Currency line_ipi =
        vb::Currency::from_double(sub.to_double() * number(r, item_col::IPI) / 100);
    (text(r, item_col::Servico) == "1" ? services : products) += sub;
    ipi += line_ipi;
    st += vb::Currency::from_double(number(r, item_col::ValorST));
  }
  panTotal_Produtos.SetCaption(vb::Format(products, "Standard"));
  panTotal_Servicos.SetCaption(vb::Format(services, "Standard"));
  panTotal_IPI.SetCaption(vb::Format(ipi, "Standard"));
  panTotal_ICMS_ST.SetCaption(vb::Format(st, "Standard"));
  panTotal_Pedido.SetCaption(vb::Format(Total_Geral(), "Standard"));
  if (rebuild_installments && !bLoading) {
    if (optDET_Cond_Predefinida.Value() && !perInstallmenting.Description().empty())
      Generate_Parcelas(Session().CompanyCode + perInstallmenting.Code());
    else if (optDET_Cond_Customizada.Value())
      cmdDuplicatas_Clear_Click();
  }
  Calculate_Duplicatas_Saldo();
}

vb::Currency frmPedVenda::Total_Geral() const {
  vb::Currency total = vb::Currency::from_double(read_number(panTotal_Produtos.Caption())) +
                       vb::Currency::from_double(read_number(panTotal_Servicos.Caption())) +
                       vb::Currency::from_double(read_number(panTotal_IPI.Caption())) +
                       vb::Currency::from_double(read_number(panTotal_ICMS_ST.Caption()));
  total += vb::Currency::from_double(read_number(txtFrete.Text()));
  total += vb::Currency::from_double(read_number(txtDespAcess.Text()));
  total += vb::Currency::from_double(read_number(txtValor_Seguro.Text()));
  total -= vb::Currency::from_double(read_number(txtValor_Desconto.Text()));
  return total;
}

}  // namespace sales
