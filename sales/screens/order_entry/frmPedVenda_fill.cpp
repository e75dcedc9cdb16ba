// Filling the business object of the document from the form: the header members, one line per
// item row in the order the grid shows them, the installments and the participants. Orders go
// to Cls_Sell_Order, budgets to the budget document of the store; the members both share are
// filled by the same code.
#include "sales/screens/order_entry/frmPedVenda_fill.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "sales/screens/order_entry/order_entry_cells.h"
#include "sales/sell_orders/Cls_Sell_Order.h"

namespace sales {

namespace oe = order_entry;
using namespace order_entry::cells;

namespace {

// The two overloads let fill_common_header write an amount without knowing whether the document at
// hand declares it as Currency or as double; the member's own type selects the conversion.
void set_amount(vb::Currency& member, double value) { member = vb::Currency::from_double(value); }
void set_amount(double& member, double value) { member = value; }

// Compiled once for Cls_Sell_Order and once for the budget document, so a member named here must
// exist in both under the same name. The fields assigned under a condition keep whatever the
// object already held when the condition fails, which matters if the caller passes an object that
// is not freshly made.
template <class Doc>
void fill_common_header(frmPedVenda& f, Doc& o, const std::string& previous_key) {
  const std::string E = Session().CompanyCode;
  o.Pkey = previous_key;
  // The number is written only for a new document, the one with an empty previous key. For a
  // stored one Docu_numb is left as the object has it, whatever txtCodigo shows.
  if (previous_key.empty()) {
    const std::string db_name = vb::UCase(Session().Database);
    // On these installations a new document goes out with an empty number even when the form shows
    // one; elsewhere the number shown is the one handed over.
    const bool object_numbers = db_name == "TROSKANE" || db_name == "VELMORUSK" ||
                                vb::UCase(Session().CustomizationId) == "ZUN";
    o.Docu_numb = object_numbers ? std::string() : vb::Trim(f.txtCodigo.Text());
  }
  o.Seri = vb::Left(f.cboSerie.Text(), 1);
  o.Filial = f.site_code();
  o.Cust_Fkey = f.customer_key();
  o.Memo = f.txtMemo.Text();
  o.Memo_Icms = f.txtMemo_ICMS.Text();
  o.Prazo_Entrega = f.txtPrazoEntrega.Text();
  o.Contato_Cliente = vb::Trim(f.txtContatos.Text());
  set_amount(o.Desp_Acess_Valo, frmPedVenda::read_number(f.txtDespAcess.Text()));
  o.Moty_Fkey = f.movement_key();
  o.Disc_Valo = frmPedVenda::read_number(f.txtValor_Desconto.Text());
  o.Carr_Valo = frmPedVenda::read_number(f.txtFrete.Text());
  o.Seguro_Valo = frmPedVenda::read_number(f.txtValor_Seguro.Text());
  o.Sell_Fkey = f.seller_key(f.perSeller_1);
  // Sellers are tested by their description, so a code typed without a description beside it is
  // not taken. An absent second seller leaves the member untouched, whereas the third and fourth
  // below are explicitly emptied.
  if (!f.perSeller_2.Description().empty()) o.Sell2_Fkey = f.seller_key(f.perSeller_2);
  if (!f.perInstallmenting.Description().empty()) o.Tall_Fkey = E + f.perInstallmenting.Code();
  o.Cafl_Fkey = f.perFluxoCaixa.Code().empty() ? std::string() : f.seller_key(f.perFluxoCaixa);
  if (!f.perCarrier.Description().empty()) o.Carr_Fkey = E + f.perCarrier.Code();
  // With no freight mode selected the payer is stored as "S"; freight_payer is asked only when
  // there is a selection.
  o.Carr_Paid = f.cboModalidade_Frete.ListIndex() < 0 ? std::string("S") : f.freight_payer();
  o.Carr_Placa = f.txtCarr_Placa.Text();
  if (f.cboCarr_Placa_UF.ListIndex() >= 0) o.Carr_Placa_UF = f.cboCarr_Placa_UF.Text();
  o.Carr_Adrr = f.txtCarr_Endereco.Text();
  o.Carr_Numb = f.txtCarr_Numb.Text();
  o.Carr_Comp = f.txtCarr_Complemento.Text();
  o.Carr_Zip = f.txtCarr_CEP.Text();
  o.Carr_Neib = f.txtCarr_Bairro.Text();
  o.Carr_City = f.txtCarr_Cidade.Text();
  if (f.cboCarr_UF.ListIndex() >= 0) o.Carr_Stat = f.cboCarr_UF.Text();
  o.Carr_Qty = frmPedVenda::read_number(f.txtCarr_Qtde.Text());
  o.Carr_Espe = f.txtCarr_Especie.Text();
  o.Carr_Marc = f.txtCarr_Marca.Text();
  o.Carr_Nume = f.txtCarr_Numeros.Text();
  o.Carr_Peso_Brut = frmPedVenda::read_number(f.txtCarr_PesoBruto.Text());
  o.Carr_Peso_Liqu = frmPedVenda::read_number(f.txtCarr_PesoLiquido.Text());
  o.Carr_Memo = vb::Trim(f.txtFreteMemo.Text());
  o.Memo_IPI = vb::Trim(f.txtMemo_IPI.Text());
  o.Embalagem = vb::Trim(f.txtEmbalagem.Text());
  o.Garantia = vb::Trim(f.txtGarantia.Text());
  o.Print_ICMS_Incluso = f.chkICMS_Incluso.Value() == 1;
  o.Print_IPI_Incluso = f.chkIPI_Incluso.Value() == 1;
  o.Cust_deli_adrr = f.txtDeli_Adrr.Text();
  o.Cust_deli_numb = f.txtDeli_Numb.Text();
  o.Cust_deli_comp = f.txtDeli_Comp.Text();
  o.Cust_deli_zip = vb::Trim(f.txtDeli_Zip.Text());
  o.Cust_deli_neib = f.txtDeli_Neib.Text();
  o.Cust_deli_city = f.txtDeli_City.Text();
  o.Cust_deli_stat = f.cboStat.Text();
  o.Cust_deli_coun = f.txtDeli_Coun.Text();
  o.Memo_Interno = vb::Trim(f.txtMemo_Interno.Text());
  // For the channel and the order type, list index 0 counts as no choice, just like -1. The
  // channel's key is the first three characters of the entry, the order type's is the last ten
  // without blanks, so the layout of the entry texts must keep the keys there.
  o.Cana_Pkey = f.cboCanal.ListIndex() < 1 ? std::string() : vb::Left(f.cboCanal.Text(), 3);
  o.Sopo_Fkey = f.cboTipoPedido.ListIndex() < 1 ? std::string()
                                                : vb::Trim(vb::Right(f.cboTipoPedido.Text(), 10));
  o.Ptran_Id = f.transport_profile();
  if (!f.perBeneficiario.Description().empty()) o.Pobe_Pkey = f.perBeneficiario.Code();
  o.Carr_Docu_01 = f.mskDocu_01.ClipText();
  o.Carr_Docu_02 = f.mskDocu_02.ClipText();
  // Unlike the channel, the first entry of this list is a real choice, so only -1 leaves the
  // currency unset.
  if (f.cboMonetary.ListIndex() >= 0) o.Mone_Fkey = vb::Left(f.cboMonetary.Text(), 3);
  o.Carr_Estrangeiro_Valo = frmPedVenda::read_number(f.txtFrete_Estrangeiro.Text());
  set_amount(o.Desp_Acess_Estrangeiro_Valo,
             frmPedVenda::read_number(f.txtDespAcess_Estrangeiro.Text()));
  o.Sell3_Fkey = f.perSeller_3.Description().empty() ? std::string() : f.seller_key(f.perSeller_3);
  o.Sell4_Fkey = f.perSeller_4.Description().empty() ? std::string() : f.seller_key(f.perSeller_4);
  o.Sell_1_comissao_perc = frmPedVenda::read_number(f.txtComissao_V1_Perc.Text());
  o.Sell_2_comissao_perc = frmPedVenda::read_number(f.txtComissao_V2_Perc.Text());
  o.Sell_3_comissao_perc = frmPedVenda::read_number(f.txtComissao_V3_Perc.Text());
  o.Sell_4_comissao_perc = frmPedVenda::read_number(f.txtComissao_V4_Perc.Text());
}

// An export date left empty is stored as 1900-01-01.
vb::DateTime date_or_none(const ui::DatePicker& picker) {
  const std::optional<vb::DateTime> d = picker.Value();
  return d ? *d : sales::no_date();
}

// Runs for each order without asking whether it is an export sale, so a domestic order with these
// fields blank gets empty texts and the placeholder dates. Budgets do not pass through here.
void fill_export(frmPedVenda& f, Cls_Sell_Order& o) {
  o.Tipo_transporte = vb::Left(f.cboTipo_Transporte.Text(), 1);
  o.Tipo_transporte_nome = vb::Trim(f.txtTipo_Transporte.Text());
  o.Data_partida = date_or_none(f.dtpData_Partida);
  o.Data_chegada = date_or_none(f.dtpData_Chegada);
  o.Data_invoice = date_or_none(f.dtpData_Invoice);
  o.Aviso_embarque = vb::Trim(f.txtAviso_Embarque.Text());
  o.Embarque_origem = vb::Trim(f.txtEmbarque_Origem.Text());
  o.Embarque_destino = vb::Trim(f.txtEmbarque_Destino.Text());
  o.Embarque_navio = vb::Trim(f.txtEmbarque_Navio.Text());
  o.Obs_condicoes_adicionais = vb::Trim(f.txtObs_Condicoes_Adicionais.Text());
  o.Obs_condicoes_pagamento = vb::Trim(f.txtObs_Condicoes_Pagamento.Text());
  o.Obs_politica_reclamacao = vb::Trim(f.txtObs_Politica_Reinvindicacao.Text());
  o.Obs_transf_pagamento = vb::Trim(f.txtObs_Instrucoes_Pagamento.Text());
}

// Copies what order and budget lines have in common from one grid row. The delivery cell is left
// to the callers because they read it differently: an order takes a date from it, a budget a
// number of days.
template <class Line>
void fill_common_line(frmPedVenda& f, const ui::ReportRecord& r, int position,
                      const oe::LineRegister& registered, Line& l) {
  // Empty for a row not stored yet. Both callers test this member right after the call to decide
  // whether the line takes one of the new keys.
  l.Pkey = text(r, item_col::ItemKey);
  l.Prod_Fkey = vb::Trim(text(r, item_col::ProdKey));
  // Counted from 0, so the first line gets 0, while the installments' Sequ starts at 1.
  l.Orde = position;
  l.Qty = number(r, item_col::Qtde);
  l.Orig_Pric = number(r, item_col::PrecoLista);
  l.Unit_Pric = number(r, item_col::Unitario);
  l.Perc_ICMS = number(r, item_col::ICMS);
  l.Perc_Icms_Base = number(r, item_col::BaseICMS);
  l.Perc_IPI = number(r, item_col::IPI);
  l.Perc_IVA = number(r, item_col::IVA);
  l.ICMS_Valor_Base_ST = number(r, item_col::BaseST);
  l.ICMS_Valor_ST = number(r, item_col::ValorST);
  l.Prod_Desc = text(r, item_col::Produto);
  l.Prod_Bar__Code = text(r, item_col::Codigo);
  // What the line records of its product as it is registered now, and the commission base of
  // its first seller: the whole line value.
  const oe::ProductFacts& product = registered.facts;
  l.Prod_Alia = product.alia;
  l.Prod_Unit = product.unit;
  l.Prod_Trib_Situ_A = vb::Trim(product.trib_a);
  l.Prod_Trib_Situ = vb::Trim(product.trib_b);
  l.Base_Comissao = 100;
  l.Pric_List = static_cast<int>(vb::Val(text(r, item_col::ListaPreco)));
  // The product's price on the line's list as it stands now, not the line's own list price.
  l.Prod_Sell_Price = f.list_price_as_shown(l.Pric_List, registered.list_price);
  l.Cust_Invo = text(r, item_col::PedCliente);
  l.Numero_Item_PC = text(r, item_col::ItemPC);
  l.Memo = text(r, item_col::Memo);
  l.Memo_Embalagem = text(r, item_col::MemoEmbalagem);
  l.Almx_Pkey = text(r, item_col::AlmxKey);
  l.Projeto_ID = text(r, item_col::Projeto);
  // Reads twenty neighbouring columns by offset, so Joke01 and the nineteen after it must stay
  // consecutive in item_col.
  for (int n = 0; n < 20; ++n) l.Joke_Numeric[n] = vb::Val(text(r, item_col::Joke01 + n));
}

// The item rows in the order the grid shows them, each with its product's register as it
// stands now, read once for all the rows.
template <class Fn>
void each_item_row(frmPedVenda& f, Fn fn) {
  // Goes through the rows rather than the records because the rows follow the order on screen. A
  // row without a record is skipped and takes no position: of three rows with the middle one
  // lacking a record, the other two get positions 0 and 1.
  const ui::ReportRows& rows = f.rptItens.Rows();
  // These three lists grow together, after the skip, so one index means the same line in all of
  // them. The register list is then read by that index too, and relies on line_registers answering
  // one entry per product in the order asked.
  std::vector<const ui::ReportRecord*> records;
  std::vector<std::string> products;
  std::vector<int> lists;
  for (int i = 0; i < rows.Count(); ++i) {
    const ui::ReportRecord* r = rows.Row(i).Record();
    if (r == nullptr) continue;
    records.push_back(r);
    products.push_back(vb::Trim(text(*r, item_col::ProdKey)));
    lists.push_back(static_cast<int>(vb::Val(text(*r, item_col::ListaPreco))));
  }
  const std::vector<oe::LineRegister> registered = oe::line_registers(products, lists);
  for (std::size_t i = 0; i < records.size(); ++i)
    fn(*records[i], static_cast<int>(i), registered[i]);
}

// Share of the document total, in percent (100 when the total is 0).
double share(double value, double total) { return total == 0 ? 100 : value * 100 / total; }

}  // namespace

// The common header has to be filled first: the effective seller and the second branch are copied
// from members it sets. Likewise Valu must stand before the installments, whose percentages are
// worked out from it.
void fill_order(frmPedVenda& f, Cls_Sell_Order& o, const std::string& previous_key,
                const std::vector<std::string>& new_line_keys) {
  fill_common_header(f, o, previous_key);
  o.Regi_Date = f.dtpEmissao.Date();
  o.Pedido_Refe = f.txtOrcamento_Referente.Text();
  // The totals are taken from the captions on the form, not summed from the lines here, so
  // CalculaTotais must have run after the last change or the order is stored with outdated totals.
  o.Vivi_Ipi_Valo = vb::Currency::from_double(frmPedVenda::read_number(f.panTotal_IPI.Caption()));
  o.Valu = vb::Currency::from_double(frmPedVenda::read_number(f.panTotal_Pedido.Caption()));
  o.Sell_Efet_Fkey = o.Sell_Fkey;
  o.Tall_Reca = true;
  o.Mofi_Fkey = Marn_Generic::GetSetting("SELLER_CODFIN_EMISSAO");
  o.Acco_Fkey = Marn_Generic::GetSetting("ACCOUNT_DEFAULT");
  o.Foac_Fkey = Marn_Generic::GetSetting("FLOW_ACCOUNT_DEFAULT");
  o.Comissao_Base_Perc = 100;
  o.Comissao_Memo = "100";
  o.Sell_1_participacao_perc = 100;
  fill_export(f, o);
  o.Certificado = f.loaded_certificate();
  if (f.loaded_invoicing_date()) o.Data_Faturamento_Programado = *f.loaded_invoicing_date();
  o.Filial_2 = o.Filial;
  // Lives outside the lambda and is captured by reference, so it moves on only when a row takes a
  // key. With rows keyed A, blank, blank and new keys K1 and K2, the second row gets K1 and the
  // third K2.
  size_t next_key = 0;
  each_item_row(f, [&](const ui::ReportRecord& r, int position, const oe::LineRegister& reg) {
    auto l = std::make_shared<Cls_Sell_Order_Item>();
    fill_common_line(f, r, position, reg, *l);
    // An order line keeps its Pkey empty and carries the new key only as a suggestion, while
    // fill_budget writes it straight into Pkey. When the keys run out, the remaining new lines go
    // without one.
    if (l->Pkey.empty() && next_key < new_line_keys.size())
      l->Pkey_Sugerida = new_line_keys[next_key++];
    l->Qty_Total = l->Qty;
    l->Qty_Faturado = number(r, item_col::Convertido);
    l->Prod_Desc_Tecn_Pt = text(r, item_col::DescTecnica);
    const vb::Variant delivery = value(r, item_col::Entrega);
    l->Deli_Date =
        delivery.is_empty() || delivery.is_null() ? sales::no_date() : delivery.to_date();
    l->Preco_Moeda_Estrangeira = number(r, item_col::PrecoMoeda);
    l->Cotacao_Moeda = number(r, item_col::Cotacao);
    l->Explosao_Pai_Prod_Fkey = text(r, item_col::KitPai);
    l->Explosao_Chave = text(r, item_col::KitChave);
    l->Explosao_Pai_Qtde = number(r, item_col::KitPaiQtde);
    o.AddItem(l);
  });
  // An installment of 250 in an order of 1000 is stored as 25 percent. With a total of 0 each
  // installment gets 100, which avoids the division by zero.
  const double total = o.Valu.to_double();
  for (int i = 0; i < f.rptDuplicatas.Records().Count(); ++i) {
    ui::ReportRecord& r = f.rptDuplicatas.Records().Record(i);
    auto a = std::make_shared<Cls_Sell_Account>();
    a->Days = static_cast<int>(vb::Val(text(r, dup_col::Dias)));
    a->Perc = share(number(r, dup_col::Valor), total);
    a->Sequ = i + 1;
    a->ToDate = value(r, dup_col::Vencimento).to_date();
    a->Tipo_Paym = text(r, dup_col::TipoPagamento);
    o.AddAccount(a);
  }
  for (int i = 0; i < f.rptProfissionais.Records().Count(); ++i) {
    const ui::ReportRecord& r = f.rptProfissionais.Records().Record(i);
    auto p = std::make_shared<Cls_Sell_Participante>();
    // This grid is read by bare column numbers, here and in fill_budget, so a change in its
    // columns has to be made in both places.
    p->Dist_Pkey = text(r, 4);
    p->Tall_Pkey = text(r, 5);
    p->Comissao = number(r, 2);
    p->Valor = number(r, 3);
    o.AddParticipante(p);
  }
}

// Follows the same course as fill_order, but the lines, installments and participants are plain
// values appended to the document's vectors instead of shared objects handed to its Add methods.
void fill_budget(frmPedVenda& f, oe::BudgetDocument& o, const std::string& previous_key,
                 const std::vector<std::string>& new_line_keys) {
  fill_common_header(f, o, previous_key);
  o.Regi_Date = f.dtpEmissao.Date();
  o.Stat = f.StatusOrcamento();
  o.Orca_Refe = f.txtOrcamento_Referente.Text();
  o.Nome_Pgto = f.cboDET_Condicao_Personalizada.Text();
  o.Validade = f.txtValidade.Text();
  o.Valu = frmPedVenda::read_number(f.panTotal_Pedido.Caption());
  size_t next_key = 0;
  each_item_row(f, [&](const ui::ReportRecord& r, int position, const oe::LineRegister& reg) {
    oe::BudgetLine l;
    fill_common_line(f, r, position, reg, l);
    if (l.Pkey.empty() && next_key < new_line_keys.size()) l.Pkey = new_line_keys[next_key++];
    l.Prbc_Fkey = text(r, item_col::Composicao);
    l.Prbm_Fkey = text(r, item_col::FichaTecnica);
    l.Prod_Desc_Tecn_Pt = text(r, item_col::DescTecnica);
    // The cell holds a number of days here; a blank one gives 0.
    l.Deli_Days = static_cast<int>(vb::Val(text(r, item_col::Entrega)));
    l.Preco_Moeda_Estrangeira = number(r, item_col::PrecoMoeda);
    l.Cotacao_Moeda = number(r, item_col::Cotacao);
    l.Explosao_Pai_Prod_Fkey = text(r, item_col::KitPai);
    l.Explosao_Chave = text(r, item_col::KitChave);
    l.Explosao_Pai_Qtde = number(r, item_col::KitPaiQtde);
    o.lines.push_back(l);
  });
  for (int i = 0; i < f.rptDuplicatas.Records().Count(); ++i) {
    ui::ReportRecord& r = f.rptDuplicatas.Records().Record(i);
    oe::BudgetInstallment a;
    a.Days = static_cast<int>(vb::Val(text(r, dup_col::Dias)));
    // Valu is a plain double in a budget and was set above from the total shown, so it serves
    // directly as the base of the percentage.
    a.Perc = share(number(r, dup_col::Valor), o.Valu);
    a.Sequ = i + 1;
    a.ToDate = value(r, dup_col::Vencimento).to_date();
    a.Tipo_Paym = text(r, dup_col::TipoPagamento);
    o.installments.push_back(a);
  }
  for (int i = 0; i < f.rptProfissionais.Records().Count(); ++i) {
    const ui::ReportRecord& r = f.rptProfissionais.Records().Record(i);
    // Filled by position: the two keys from columns 4 and 5, then commission and value from 2 and
    // 3, the same sequence as in fill_order.
    o.participants.push_back({text(r, 4), text(r, 5), number(r, 2), number(r, 3)});
  }
}

}  // namespace sales
