/*
 * Fills a read-only form with one inbound document. Loading the form passes CurrentKey to
 * CarregaNotaFiscal, which reads the header, payables, items and orders one after the other and
 * works out the ICMS base, the ICMS amount and the direct sale totals from the item lines. The two
 * detail buttons then start from what was put on screen: the supplier code in its panel and the
 * payable key in a hidden list column. CurrentKey must therefore be set before the form loads.
 */
#include "invoicing/screens/lookups/frmConsultaNotaFiscalEntrada.h"

#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "finance/screens/titles/frmAccount_ToPay.h"
#include "invoicing/lookups/lookup_store.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "registers/screens/supplier/frmDistributor_Detail.h"

namespace invoicing {
namespace {

std::string standard(double v) { return vb::Format(v, "Standard"); }
// A missing date gives an empty caption instead of a formatted default date.
std::string day(const std::optional<vb::DateTime>& d) {
  return d ? vb::Format(db::Value(*d), "dd/mm/yyyy") : std::string();
}

// The ICMS base of an inbound item: the line total less its reduction; a base of exactly
// zero (a reduction of 100 %) counts as the whole line total.
double icms_base(const lookups::InboundItem& item) {
  // With quantity 10, price 5 and a reduction of 20, this is 80 * 50 / 100 = 40.
  double base = (100 - item.icms_reduction) * item.qty * item.price / 100;
  // A reduction of 100 makes the factor exactly 0, so the comparison holds and the base goes back
  // to 50. A reduction of 99.99 leaves a small base, which is kept.
  if (base == 0) base = item.qty * item.price;
  return base;
}

}  // namespace

frmConsultaNotaFiscalEntrada::frmConsultaNotaFiscalEntrada()
    : ui::Form("frmConsultaNotaFiscalEntrada") {
  SetCaption("Detalhes da Nota Fiscal de Entrada");
  lay_out();
  cmdFechar.Click = [this] { Unload(); };
  cmdCust_Detail.Click = [this] { cmdCust_Detail_Click(); };
  tbrDuplicatas.ButtonClick = [this](ui::ToolbarButton&) { tbrDuplicatas_ButtonClick(); };
}

void frmConsultaNotaFiscalEntrada::lay_out() {
  tabNota.SetTabCaption(0, "&Geral");
  tabNota.SetTabCaption(1, " Dados &Fiscais e Totais");
  tabNota.SetTabCaption(2, " &Itens");
  tabNota.SetTabCaption(3, " &Cobrança");
  tabNota.SetTabCaption(4, "&Pedidos de Origem");
  // Without a supplier on display there is no key to open, so the button waits until
  // CarregaNotaFiscal finds the header.
  cmdCust_Detail.SetEnabled(false);
  // The only button, which is why the click handler ignores the button it is given.
  tbrDuplicatas.AddButton(-1, "Detalhes", "Detalhes");
  ui::Placement form(*this);
  form.wide(tabNota).buttons({cmdFechar});

  ui::Placement general(tabNota, 0);
  general.row().field("Cliente", panDist_Code).field(panDist_Desc).field(cmdCust_Detail);
  general.row().field("CNPJ", panCNPJ).field("I.E", panIE);
  general.row().field("Endereço", panEndereco).field("No.", panNumero);
  general.row().field("Complemento", panComplemento).field("Cep", panCep);
  general.row().field("Bairro", panBairro).field("Cidade", panCidade);
  general.row().field("UF", panUF).field("Fone", panFone);
  general.row().field("Número do Documento", panDocu_Numb).field("Série", panSerie);
  general.row().field("Emissão", panEmissao).field("Impressão", panImpressao);
  general.field("Total Nota Fiscal", panTotalNota);

  ui::Placement fiscal(tabNota, 1);
  fiscal.row().field("Nat.Operação", panClas_Code).field(panClas_Desc);
  fiscal.row().field("Tipo Movimento", panMoty_Code).field(panMoty_Desc);
  fiscal.field("Total Nota Fiscal", panTotalNota_Fiscal).wide(fraTotais);
  // Shares its order with panTotais and with the totals array in CarregaNotaFiscal; the three are
  // matched by index alone, so a change to one needs the same change in the others.
  const char* captions[12] = {"Valor Base ICMS", "Valor ICMS",   "Valor Base IPI", "Valor IPI",
                              "Valor Base ISS",  "Valor ISS",    "Base Outros",    "Valor Outros",
                              "Valor Frete",     "Valor Seguro", "Total Produtos", "Desconto"};
  ui::Placement totals(fraTotais);
  // Takes two entries per row, which puts each tax base beside its value: 0 and 1 are ICMS, 2 and
  // 3 IPI.
  for (int i = 0; i < 12; i += 2) {
    panTotais[i].SetAlignment(ui::vbRightJustify);
    panTotais[i + 1].SetAlignment(ui::vbRightJustify);
    totals.row().field(captions[i], panTotais[i]).field(captions[i + 1], panTotais[i + 1]);
  }

  ui::Placement items(tabNota, 2);
  items.wide(Grid);
  items.row().field("Nº de Itens", panItens).field("Itens de Venda Direta", panItensVendaDireta);
  items.row()
      .field("Total Produtos", panItensTotalProdutos)
      .field("Total Venda Direta", panTotalVendaDireta);

  ui::Placement billing(tabNota, 3);
  billing.wide(fraCobranca).wide(tbrDuplicatas).wide(lvwDuplicatas);
  ui::Placement address(fraCobranca);
  address.row().field("Endereço", panCob_Endereco).field("Complem.", panCob_Complemento);
  address.row().field("Cep", panCob_Cep).field("Bairro", panCob_Bairro);
  address.row().field("Cidade", panCob_Cidade).field("UF", panCob_UF);
  lvwDuplicatas.AddColumn(-1, {}, "Parcela", 1500);
  lvwDuplicatas.AddColumn(-1, {}, "Emissao", 1200);
  lvwDuplicatas.AddColumn(-1, {}, "Valor", 1400, ui::lvwColumnRight);
  lvwDuplicatas.AddColumn(-1, {}, "VL Líquido", 1400, ui::lvwColumnRight);
  // Zero width hides the payable's key, which tbrDuplicatas_ButtonClick reads back from the
  // selected row as subitem 4.
  lvwDuplicatas.AddColumn(-1, {}, "Pkey", 0);

  ui::Placement orders(tabNota, 4);
  orders.field("&Pedidos que Originaram a Nota Fiscal", lstPedidos);
}

void frmConsultaNotaFiscalEntrada::Form_Load() {
  tabNota.SetTab(0);
  CarregaNotaFiscal(CurrentKey);
}

// The payables, items and orders are read even when no header is found, so each part shows
// whatever its own lookup returns. The list, the grid and the orders are emptied before they are
// filled, so a second call does not add to the first.
void frmConsultaNotaFiscalEntrada::CarregaNotaFiscal(const std::string& key) {
  ui::BusyPointer busy;
  lvwDuplicatas.ClearItems();
  // Stays on display when no header is found; a header without a number shows SEM NÚMERO instead.
  panDocu_Numb.SetCaption("0000000000");
  double products = 0;
  if (const std::optional<lookups::InboundHeader> h = lookups::inbound_header(key)) {
    // Mid counts from 1, so this skips the two leading characters and keeps the six of the code:
    // 01000042 gives 000042. cmdCust_Detail_Click puts the company code back in front.
    panDist_Code.SetCaption(vb::Mid(h->supplier_key, 3, 6));
    panDist_Desc.SetCaption(h->supplier_name);
    panCNPJ.SetCaption(h->docu_01);
    panIE.SetCaption(h->docu_02);
    panEndereco.SetCaption(h->adrr);
    panNumero.SetCaption(h->numb);
    panComplemento.SetCaption(h->comp);
    panCep.SetCaption(h->zip);
    panBairro.SetCaption(h->neib);
    panCidade.SetCaption(h->city);
    panUF.SetCaption(h->stat);
    panFone.SetCaption(h->phone);
    panDocu_Numb.SetCaption(h->number.empty() ? "SEM NÚMERO" : h->number);
    // Only series 1 gets a text; for any other value the panel stays blank.
    panSerie.SetCaption(h->series == "1" ? "C.I" : "");
    panEmissao.SetCaption(day(h->issued));
    panImpressao.SetCaption(day(h->entered));
    panTotalNota.SetCaption(standard(h->total));
    panClas_Code.SetCaption(h->classification);
    panClas_Desc.SetCaption(h->classification_desc);
    panMoty_Code.SetCaption(vb::Mid(h->moviment_type, 3, 6));
    panMoty_Desc.SetCaption(h->moviment_desc);
    panTotalNota_Fiscal.SetCaption(standard(h->total));
    // Base and value alternate for the four taxes, followed by freight, insurance, products and
    // discount. Index 10, the products, is read again at the end of this method.
    const double totals[12] = {h->tax_base[0], h->tax_value[0], h->tax_base[1], h->tax_value[1],
                               h->tax_base[2], h->tax_value[2], h->tax_base[3], h->tax_value[3],
                               h->freight,     h->insurance,    h->products,    h->discount};
    for (int i = 0; i < 12; ++i) panTotais[i].SetCaption(standard(totals[i]));
    // The billing address repeats the supplier's own address, with street and number joined in one
    // panel.
    panCob_Endereco.SetCaption(h->adrr + "  " + h->numb);
    panCob_Complemento.SetCaption(h->comp);
    panCob_Cep.SetCaption(h->zip);
    panCob_Bairro.SetCaption(h->neib);
    panCob_Cidade.SetCaption(h->city);
    panCob_UF.SetCaption(h->stat);
    // Form_Load passes CurrentKey by reference, so in that call key is this same string and the
    // lookups below receive the key found in the header.
    CurrentKey = h->key;
    products = h->products;
    cmdCust_Detail.SetEnabled(true);
  }
  for (const lookups::InboundPayable& p : lookups::inbound_payables(key)) {
    ui::ListItem& item = lvwDuplicatas.AddItem(-1, {}, p.document);
    item.SetSubItems(1, p.due ? vb::Format(db::Value(*p.due), "Short Date") : "");
    item.SetSubItems(2, standard(p.value));
    item.SetSubItems(3, standard(p.net));
    item.SetSubItems(4, p.key);
  }
  struct Head {
    const char* text;
    int width;
    int align;
  };
  // The position in this table is the grid column, so the cells array below must keep the same
  // order.
  const Head heads[12] = {
      {"Código", 1500, ui::vbCenter},         {"Produto", 3500, ui::vbLeftJustify},
      {"Qtde", 800, ui::vbRightJustify},      {"Unit", 900, ui::vbRightJustify},
      {"Total", 1000, ui::vbRightJustify},    {"Ped. Cliente", 1000, ui::vbCenter},
      {"% ICMS", 800, ui::vbRightJustify},    {"Red ICMS", 885, ui::vbRightJustify},
      {"Base ICMS", 959, ui::vbRightJustify}, {"$ ICMS", 800, ui::vbRightJustify},
      {"% IPI", 800, ui::vbRightJustify},     {"% ISS", 800, ui::vbRightJustify}};
  Grid.SetCols(12);
  // Shrinks the grid to its header row, dropping the items of an earlier call.
  Grid.SetRows(1);
  Grid.SetFixedRows(1);
  for (int c = 0; c < 12; ++c) {
    Marn_Generic::SetGridHeader(Grid, heads[c].text, heads[c].width, c);
    Grid.SetColAlignment(c, heads[c].align);
  }
  int count = 0, direct = 0;
  double direct_total = 0;
  for (const lookups::InboundItem& item : lookups::inbound_items(key)) {
    const double base = icms_base(item);
    const double line = item.qty * item.price;
    // The ICMS amount is worked out here from rate and base. Quantity 10, price 5, reduction 20
    // and rate 18 give a line total of 50, a base of 40 and an amount of 7.20.
    const std::string cells[12] = {item.code,
                                   item.description,
                                   standard(item.qty),
                                   standard(item.price),
                                   standard(line),
                                   item.order_item,
                                   standard(item.icms_rate) + "%",
                                   standard(item.icms_reduction),
                                   standard(base),
                                   standard(item.icms_rate * base / 100),
                                   standard(item.ipi_rate) + "%",
                                   standard(item.iss_rate) + "%"};
    // The row count before the grid grows is the index of the new row, so the first item lands in
    // row 1, under the header.
    const int row = Grid.Rows();
    Grid.SetRows(row + 1);
    for (int c = 0; c < 12; ++c) Grid.SetTextMatrix(row, c, cells[c]);
    // Product code 999999, behind the two-character prefix, marks a direct sale. Its full line
    // total is added up, without the ICMS reduction.
    if (vb::Mid(item.product, 3, 6) == "999999") {
      ++direct;
      direct_total += line;
    }
    ++count;
  }
  panItens.SetCaption(std::to_string(count));
  lstPedidos.Clear();
  for (const std::string& order : lookups::inbound_orders(key)) lstPedidos.AddItem(order);
  panItensVendaDireta.SetCaption(std::to_string(direct));
  panTotalVendaDireta.SetCaption(standard(direct_total));
  // Prefers the caption already shown among the totals, so both tabs agree. If that is empty,
  // products is used, which is still 0 when no header was found.
  panItensTotalProdutos.SetCaption(panTotais[10].Caption().empty() ? standard(products)
                                                                   : panTotais[10].Caption());
}

// Unloading first drops an instance left from earlier use, so the modal form starts from the key
// given here; unloading again afterwards releases it.
void frmConsultaNotaFiscalEntrada::cmdCust_Detail_Click() {
  Forms().unload<registers::frmDistributor_Detail>();
  registers::frmDistributor_Detail& detail = Forms().get<registers::frmDistributor_Detail>();
  // Rebuilds the supplier's key from the session's company code and the six characters on display,
  // the reverse of the split made when the header was loaded.
  detail.VoqLoad(Session().CompanyCode + panDist_Code.Caption());
  detail.ShowModal();
  Forms().unload<registers::frmDistributor_Detail>();
}

void frmConsultaNotaFiscalEntrada::tbrDuplicatas_ButtonClick() {
  const ui::ListItem* row = lvwDuplicatas.SelectedItem();
  // With no payable selected the button does nothing.
  if (!row) return;
  Forms().unload<frmAccount_ToPay>();
  frmAccount_ToPay& title = Forms().get<frmAccount_ToPay>();
  // The key and the read-only setting are given before VoqLoad, so that both are in place when the
  // title is loaded.
  title.SetCurrentKey(row->SubItems(4));
  title.SetUpdatable(false);
  title.VoqLoad();
  title.ShowModal();
  Forms().unload<frmAccount_ToPay>();
}

}  // namespace invoicing
