// Saving the counter's document: the checks (with a supervisor's release where one may be
// given), the stock an order needs, the order's closing, the confirmation and the save
// through the budget or sales order object. Every question is asked before the saving
// transaction opens; the order, its items' release for invoicing, the exchange document and
// the service orders tied to it are written in that one transaction, under the branch's
// numbering lock, with the number on screen checked once more inside it.
#include <memory>
#include <optional>
#include <vector>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_transaction.h"
#include "core/numbering/marn_generic_codes.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "platform/db/unit_of_work.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/desktop.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/budgets/Cls_Sell_Order_Budget.h"
#include "sales/budgets/budget_store.h"
#include "sales/counter_sale/counter_numbering.h"
#include "sales/counter_sale/counter_sale_store.h"
#include "sales/screens/counter_sale/counter_grid.h"
#include "sales/screens/counter_sale/frmPedVenda_Balcao.h"
#include "sales/screens/counter_sale/frmPedVenda_Balcao_Fechamento.h"
#include "sales/sell_orders/Cls_Sell_Order.h"
#include "sales/sell_orders/sell_order_services.h"
#include "security/rights/Cls_Security.h"

namespace sales::counter_sale {
namespace {

constexpr const char* kSaveSource = "frmPedVenda_Balcao.VoqSave()";

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, frmPedVenda_Balcao::kTitle);
}

// A "dd/MM/yyyy" cell as a date; none when it holds no date.
std::optional<vb::DateTime> cell_date(const std::string& text) {
  const std::string t = vb::Trim(text);
  // The shape is checked before the parts are cut out, so 05/03/2024 is read as day 5, month 3,
  // year 2024, while 5/3/2024 is too short and gives no date.
  if (t.size() != 10 || t[2] != '/' || t[5] != '/') return std::nullopt;
  const int d = std::atoi(t.substr(0, 2).c_str()), m = std::atoi(t.substr(3, 2).c_str()),
            y = std::atoi(t.substr(6, 4).c_str());
  // atoi gives 0 for a part that does not start with a number, and the lower bounds then turn such
  // text into no date.
  if (d < 1 || d > 31 || m < 1 || m > 12 || y < 1900) return std::nullopt;
  return vb::DateTime::from_parts(y, m, d);
}

// The payment type is stored by the first three characters of its text, so a line such as "001 -
// X" is kept as 001.
std::string first3(const std::string& text) { return vb::Left(vb::Trim(text), 3); }

// The header values both document objects take alike.
template <class Doc>
void fill_common(frmPedVenda_Balcao& f, Doc& d, const std::string& site) {
  d.Filial = site;
  d.Cust_Fkey = f.customer_key();
  d.Memo = vb::Trim(f.txtMemo.Text());
  d.Memo_Interno = vb::Trim(f.txtMemo_Interno.Text());
  d.Prazo_Entrega = vb::Trim(f.txtPrazoEntrega.Text());
  d.Contato_Cliente = vb::Trim(f.txtContato_Cliente.Text());
  d.Regi_Date = f.dtpDET_Emissao.Date();
  d.Moty_Fkey = f.movement_key();
  d.Sell_Fkey = f.seller_key();
  // The condition's key is taken only while the predefined option is marked; otherwise it is
  // cleared, so a key left in the combo is not saved with a customised condition.
  d.Tall_Fkey = f.optDET_Cond_Predefinida.Value() ? f.condition_key() : std::string();
  d.Cafl_Fkey = Marn_Generic::GetSetting("CASH_FLOW_DEFAULT");
  // The screen shows the carrier's code without the company, and the stored key needs the company
  // code in front. With no carrier the field keeps the value the object started with.
  if (!f.perDET_Carrier.Code().empty())
    d.Carr_Fkey = Session().CompanyCode + f.perDET_Carrier.Code();
  // D marks freight on the recipient and E on the issuer. With neither option marked the field is
  // left untouched.
  if (f.optCarr_Destinatario.Value())
    d.Carr_Paid = "D";
  else if (f.optCarr_Emitente.Value())
    d.Carr_Paid = "E";
  d.Carr_Placa = f.txtCarr_Placa.Text();
  d.Carr_Placa_UF = f.cboCarr_Placa_UF.ListIndex() < 0 ? std::string() : f.cboCarr_Placa_UF.Text();
  d.Carr_Qty = read_number(f.txtCarr_Qtde.Text());
  d.Carr_Espe = vb::Trim(f.txtCarr_Especie.Text());
  d.Carr_Marc = vb::Trim(f.txtCarr_Marca.Text());
  d.Carr_Nume = vb::Trim(f.txtCarr_Numeros.Text());
  d.Carr_Peso_Brut = read_number(f.txtCarr_PesoBruto.Text());
  d.Carr_Peso_Liqu = read_number(f.txtCarr_PesoLiquido.Text());
  d.Embalagem = vb::Trim(f.txtEmbalagem.Text());
  d.Garantia = vb::Trim(f.txtGarantia.Text());
  d.Print_ICMS_Incluso = true;
  d.Print_IPI_Incluso = false;
  d.Carr_Valo = read_number(f.txtDET_Frete.Text());
  d.Disc_Valo = read_number(f.txtDET_Desconto_Pedido.Text());
  const double total = f.Pegar_Total_Pedido().to_double();
  const double discount = f.Pegar_Desconto_Pedido().to_double();
  // The percentage is taken over the amount before the discount: a total of 90 with a discount of
  // 10 gives 10 / (90 + 10) * 100 = 10. A sum of zero gives 0 instead of dividing by it.
  d.Disc_Perc = total + discount != 0 ? discount / (total + discount) * 100 : 0;
  const int channel = f.cboCanal.ListIndex();
  // Index 0 and no selection both mean no channel, so the key is set only from index 1 on.
  if (channel > 0) d.Cana_Pkey = vb::Trim(f.cboCanal.ItemKey(channel));
}

// The item values both item kinds take alike, from one grid row.
template <class Item>
void fill_item(Item& i, ui::ListItem& r, int orde, const std::string& warehouse) {
  // Both item classes must have fields with these names, since the template is compiled once for
  // each. An item key read from the row is kept, so a row that already has one passes it on to the
  // document object.
  i.Prod_Fkey = cell(r, col::ProdPkey);
  i.Pkey = cell(r, col::ItemPkey);
  i.Orde = orde;
  i.Qty = cell_number(r, col::Qtde);
  i.Qty_Total = i.Qty;
  i.Orig_Pric = cell_number(r, col::PrecoLista);
  i.Unit_Pric = cell_number(r, col::Unitario);
  i.Perc_ICMS = cell_number(r, col::ICMS);
  i.Perc_Icms_Base = cell_number(r, col::Base);
  i.Perc_IPI = cell_number(r, col::IPI);
  i.Prod_Desc = vb::Trim(cell(r, col::Produto));
  // The alias and the tax situation come from the product's record at the time of saving, not from
  // the grid.
  const SaveFacts facts = product_save_facts(i.Prod_Fkey);
  i.Prod_Alia = facts.alias;
  i.Prod_Trib_Situ = facts.trib_situ;
  i.Prod_Unit = vb::Trim(cell(r, col::UN));
  i.Prod_Bar__Code = vb::Trim(cell(r, col::Codigo));
  // The list price fills two fields, the item's original price and the product's selling price,
  // while the price actually charged goes to Unit_Pric.
  i.Prod_Sell_Price = i.Orig_Pric;
  i.Perc_IVA = cell_number(r, col::STIVA);
  i.ICMS_Valor_Base_ST = cell_number(r, col::STBase);
  i.ICMS_Valor_ST = cell_number(r, col::STValor);
  // The price list is the number at the start of the cell, at most two characters: "03 - X" gives
  // 3, and an empty cell gives 0.
  i.Pric_List = static_cast<int>(vb::Val(vb::Trim(cell(r, col::ListaPreco).substr(0, 2))));
  i.Almx_Pkey = warehouse;
  i.Explosao_Pai_Prod_Fkey = cell(r, col::KitPai);
  i.Explosao_Chave = cell(r, col::KitChave);
  i.Explosao_Pai_Qtde = cell_number(r, col::KitPaiQtde);
}

}  // namespace

// Collects every pending item instead of stopping at the first, so the user sees them together;
// the caller decides by their count. All are added with level 2 except the customer's status,
// which has level 1 and names the right that can release it.
void frmPedVenda_Balcao::Validar_Campos(Cls_Security& s) {
  const bool budget = mvarBalcao_Modo_Operacao == 0;
  const std::string kind = budget ? "orçamento" : "pedido de venda";
  // The voucher test sits in the else branch because it needs a chosen movement to look up.
  if (cboDET_Tipo_Movimento.ListIndex() < 0)
    s.AddPendencia("Campo obrigatório TIPO DE MOVIMENTO não preenchido", 2);
  else if (movement_facts(movement_key()).voucher && !perDET_Customer.Description().empty() &&
           perDET_Customer.Code() == "000000")
    s.AddPendencia("Não é permitido utilizar movimento de VALE com cliente 000000-CONSUMIDOR", 2);
  if (cboDET_Serie.ListIndex() < 0) s.AddPendencia("Campo obrigatório SÉRIE não preenchido", 2);
  if (perDET_Customer.Description().empty()) {
    s.AddPendencia("Campo obrigatório CLIENTE não preenchido", 2);
  } else {
    const CustomerFacts c = customer_facts(customer_key());
    // Status 2 is the only one that passes without a pending item; any other, including an empty
    // one, is reported with its description.
    if (c.status != "2")
      s.AddPendencia(
          "O Cliente selecionado encontra-se com status: " + status_description(c.status), 1,
          "LIBERA VENDA CLIENTE BLOQUEADO");
  }
  // The seller and the payment condition are demanded here only for a budget; an order goes on to
  // the closing dialog, which this check does not replace.
  if (budget && cboDET_Vendedor.ListIndex() < 0)
    s.AddPendencia("Campo obrigatório VENDEDOR não preenchido", 2);
  if (budget && cboDET_Condicao_Pagamento.ListIndex() < 0)
    s.AddPendencia("Campo obrigatório CONDIÇÃO DE PAGAMENTO não preenchido", 2);
  if (lvwProdutos.ItemCount() == 0) s.AddPendencia("Nenhum produto foi lançado neste " + kind, 2);
  // Negative totals are refused along with zero. A document with no items normally raises this
  // message together with the one above.
  if (Pegar_Total_Pedido() <= vb::Currency())
    s.AddPendencia("O total do " + kind + " precisa ser superior a zero.", 2);
  if (chkEncomenda.Value() == 1 && vb::Trim(txtMemo_Interno.Text()).empty())
    s.AddPendencia(
        "Para salvar Pedido de Encomenda é obrigatório preencher o campo "
        "\"Observações Internas\".",
        2);
  if (chkEncomenda.Value() == 1 && !dtpData_Recebimento.Value())
    s.AddPendencia(
        "Para salvar Pedido de Encomenda é obrigatório preencher o campo \"Data "
        "Prevista\".",
        2);
  // Budgets and orders each have their own setting, so the payment type can be compulsory for one
  // and optional for the other.
  if (Marn_Generic::GetSetting(budget ? "SEBU_FORCAR_TIPO_PAGAMENTO"
                                      : "VIVI_FORCAR_TIPO_PAGAMENTO") == "1") {
    for (const Parcela& p : parcelas_) {
      if (!p.payment_type.empty()) continue;
      s.AddPendencia("A indicação do Tipo de Pagamento nas duplicatas é obrigatória.", 2);
      // One message stands for all the instalments without a type, so the loop ends at the first.
      break;
    }
  }
}

bool frmPedVenda_Balcao::stock_available() {
  const MovementFacts m = movement_facts(movement_key());
  // A movement that is not found, that moves no stock or that allows a negative balance needs no
  // check, and the answer is then true without reading the grid.
  if (!m.found || !m.moves_stock || m.negative_allowed) return true;
  std::vector<StockNeed> needs;
  for (int i = 1; i <= lvwProdutos.ItemCount(); ++i)
    needs.push_back(
        {cell(lvwProdutos.Item(i), col::ProdPkey), cell_number(lvwProdutos.Item(i), col::Qtde)});
  // The balance is taken from the warehouse of the chosen branch. The order's own key goes along
  // with the needs and is empty for a new order.
  const std::vector<Shortage> shortages =
      stock_shortages(needs, branch_warehouse(branch_key()), mvarBalcao_Pkey);
  if (shortages.empty()) return true;
  // All the short items go into a single message, each with the quantity asked and the quantity
  // available, so the user can correct them in one go.
  std::string text =
      "Os itens abaixo não possuem saldo disponível suficiente para empenho. As configurações "
      "atuais impedem que o pedido seja salvo sem que todos os itens possam ser empenhados.\r\n";
  for (const Shortage& s : shortages)
    text += "\r\n" + s.label + " - Solicitado: " + vb::Format(s.asked, "#0.00##") +
            " - Disponível: " + vb::Format(s.available, "#0.00##");
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, "Saldo Insuficiente");
  return false;
}

bool frmPedVenda_Balcao::close_order(bool& sinal, std::string& troca) {
  // A dialog left from an earlier closing is unloaded before it is replaced. The new one stays in
  // closing_ after this method returns, because save_order reads the cash lines and instalments
  // from it; releasing it earlier would save the order without them.
  if (closing_) closing_->Unload();
  closing_ = std::make_unique<frmPedVenda_Balcao_Fechamento>();
  frmPedVenda_Balcao_Fechamento& d = *closing_;
  d.Load();
  d.Total_Retido_Fonte = Calcular_ISS_Retido(customer_key(), branch_key());
  d.Total = Pegar_Total_Pedido().to_double();
  d.SetSeller_Free(mvarBalcao_Free);
  d.SetCust_Pkey(perDET_Customer.Code().empty() ? std::string() : customer_key());
  d.perDET_Customer.SetEnabled(false);
  d.SetSell_Pkey(seller_key());
  d.Itens_Sem_Lote = false;
  // One row with an empty lot cell is enough to set the flag, and the loop stops there. With
  // service orders tied to the sale the rows are not examined and the flag stays false.
  if (mvarBalcao_OS.empty())
    for (int i = 1; i <= lvwProdutos.ItemCount() && !d.Itens_Sem_Lote; ++i)
      d.Itens_Sem_Lote = cell(lvwProdutos.Item(i), col::Lote).empty();
  d.Filial = branch_key();
  d.Moty_Pkey = movement_key();
  d.Codigo_Pedido = panCodigo.Caption();
  // The counter's own instalments, worked out from its condition, are the closing's lines;
  // a saved order brings its stored ones instead.
  d.Definir_Parcelas(parcelas_);
  if (!mvarBalcao_Pkey.empty()) d.VoqLoad(mvarBalcao_Pkey);
  d.Modo_Operacao = mvarBalcao_Modo_Operacao;
  d.ShowModal();
  // Giving up in the dialog returns before the two outputs or the customer's name and phone are
  // changed.
  if (!d.Sucess()) return false;
  // Customer 000000 is the generic consumer, so the name typed in the dialog is kept for it; any
  // other customer gives its registered description.
  mvarBalcao_Cust_Desc =
      vb::Trim(d.perDET_Customer.Code() != "000000" ? d.perDET_Customer.Description()
                                                    : d.txtCust_Desc.Text());
  mvarBalcao_Cust_Fone = vb::Trim(d.txtTelefone.Text());
  sinal = d.Modo_Fechamento() == 1;
  troca = d.Troca_Fiou_Pkey();
  return true;
}

void frmPedVenda_Balcao::Salvar_Documento() {
  // The save tab's visibility acts as the switch for saving: while it is hidden the call does
  // nothing.
  if (!tabBalcao.TabVisible(kSalvar)) return;
  Cls_Security security;
  Validar_Campos(security);
  if (security.CountPendencias() > 0) {
    std::string event;
    if (!security.VerifyPendencias("", "", "", event, false, "")) return;
  }
  const bool order = mvarBalcao_Modo_Operacao == 1;
  if (order && !stock_available()) return;
  // Name and phone are filled only by the closing dialog. Clearing them first keeps those of an
  // earlier sale out of this one.
  mvarBalcao_Cust_Desc.clear();
  mvarBalcao_Cust_Fone.clear();
  bool sinal = false;
  std::string troca;
  // The closing comes after the stock check and before the confirmation, so an answer of no there
  // writes nothing even though the dialog was completed.
  if (order && !close_order(sinal, troca)) return;
  if (ui::MsgBox(std::string("Deseja salvar este ") + (order ? " pedido?" : " orçamento?"),
                 ui::vbYesNo | ui::vbQuestion,
                 std::string("Salvar ") + (order ? " Pedido" : " Orçamento")) != ui::vbYes)
    return;
  try {
    // False means the save was given up or refused, and the screen stays as it is so that the user
    // can correct it and try again.
    if (!VoqSave(sinal, troca)) return;
  } catch (const std::exception& e) {
    // The saving transaction is undone by now: nothing of the document was written.
    ui::MsgBox("O documento não foi salvo.\r\n\r\n" + std::string(e.what()),
               ui::vbOKOnly | ui::vbCritical, kTitle);
    return;
  }
  (order ? optMAN_Pedido : optMAN_Orcamento).SetValue(true);
  // With this setting a saved order leads straight to a new one; budgets go on to the maintenance
  // list below. If the free tab is hidden, the order is saved but the screen does not move.
  if (Marn_Generic::GetSetting("SELLPOINT_SALVAR_NOVO") == "1" && order) {
    if (tabBalcao.TabVisible(kLivre)) {
      for (int t : {kDetalhado, kDadosAdicionais, kSalvar}) tabBalcao.SetTabVisible(t, false);
      tabBalcao.SetTab(kLivre);
      cmdLIVRE_Novo_Pedido_Click();
    }
    return;
  }
  // The key was set by the save, also for a new document, so the list can be refreshed around the
  // document just written.
  RefreshGrid_Pedidos(mvarBalcao_Pkey);
  tabBalcao.SetTabVisible(kManutencao, true);
  tabBalcao.SetTab(kManutencao);
  Voq_Proc::SafeSetFocus(&rptPedidos);
}

bool frmPedVenda_Balcao::ask_number_free() {
  const bool budget = mvarBalcao_Modo_Operacao == 0;
  // The test is repeated for each new number, since another station may have stored the next one
  // in the meantime. If 120 is taken and the user accepts 121, 121 is checked as well before the
  // answer is true.
  while (number_stored(mvarBalcao_Modo_Operacao, branch_key(), mvarBalcao_Numero)) {
    const std::string question = std::string("Já existe um ") + (budget ? "orçamento" : "pedido") +
                                 " com o código " + mvarBalcao_Numero +
                                 ". Deseja alterar para o próximo disponível?";
    // Declining returns false and leaves the number on screen as it was; the callers then abandon
    // the save.
    if (ui::MsgBox(question, ui::vbYesNo | ui::vbQuestion, kTitle) != ui::vbYes) return false;
    // The old number is released before the next one is generated, so this screen does not go on
    // holding two.
    Liberar_Numero_Documento();
    mvarBalcao_Numero_Filial = branch_key();
    Definir_Numero_Documento(Gerar_Numero_Documento(mvarBalcao_Modo_Operacao, branch_key()));
  }
  return true;
}

bool frmPedVenda_Balcao::VoqSave(bool bSinal, const std::string& sTroca_Fiou_Pkey) {
  // Only 0, a budget, and 1, an order, can be saved. Any other mode raises an error before
  // anything is asked or written.
  if (mvarBalcao_Modo_Operacao != 0 && mvarBalcao_Modo_Operacao != 1)
    throw vb::RuntimeError(-1, "mvarBalcao_Modo_Operacao indefinido", kSaveSource);
  ui::BusyPointer busy;
  // Only a new document is checked for its number, because one that already has a key would find
  // its own number stored. This is an early question to the user; the check that counts is made
  // again under the numbering lock.
  if (mvarBalcao_Pkey.empty() && !ask_number_free()) return false;
  const bool saved =
      mvarBalcao_Modo_Operacao == 0 ? save_budget() : save_order(bSinal, sTroca_Fiou_Pkey);
  if (!saved) return false;
  // The mark is cleared only after a successful save, when the number belongs to the stored
  // document. After a failure it stays as it was.
  mvarBalcao_Numero_Reservado = 0;
  return true;
}

bool frmPedVenda_Balcao::save_order(bool sinal, const std::string& troca) {
  const std::string site = branch_key();
  const std::string warehouse = branch_warehouse(site);
  const bool is_new = mvarBalcao_Pkey.empty();
  Cls_Sell_Order o;
  o.Pkey = mvarBalcao_Pkey;
  // The number is passed only for a new order; a stored one is identified by its key.
  if (is_new) o.Docu_numb = mvarBalcao_Numero;
  o.Seri = vb::Left(cboDET_Serie.Text(), 1);
  o.Pedido_Refe = vb::Trim(txtReferencia_Cliente.Text());
  o.Vivi_Ipi_Valo = Pegar_Total_IPI();
  o.Sopo_Fkey = mvarBalcao_Sopo_Fkey;
  o.Tipo_Fechamento = sinal ? 1 : 0;
  o.Data_Recebimento = dtpData_Recebimento.Value().value_or(sales::no_date());
  fill_common(*this, o, site);
  o.Desp_Acess_Valo = vb::Currency::from_double(read_number(txtDET_Despesas_Acessorias.Text()));
  o.Valu = Pegar_Total_Pedido();
  // Must follow fill_common, which is what sets Sell_Fkey.
  o.Sell_Efet_Fkey = o.Sell_Fkey;
  o.Tall_Reca = true;
  o.Mofi_Fkey = Marn_Generic::GetSetting("SELLER_CODFIN_EMISSAO");
  o.Acco_Fkey = Marn_Generic::GetSetting("ACCOUNT_DEFAULT");
  o.Foac_Fkey = Marn_Generic::GetSetting("FLOW_ACCOUNT_DEFAULT");
  o.Local_Retirada = vb::Trim(txtLocalRetiradaMercadorias.Text());
  o.Contato_Interno = vb::Trim(vb::Left(cboDET_Vendedor.Text(), 80));
  o.Cust_Desc = mvarBalcao_Cust_Desc;
  o.Cust_Fone = mvarBalcao_Cust_Fone;
  // Grid rows count from 1, and the row number also becomes the item's order in the document.
  for (int j = 1; j <= lvwProdutos.ItemCount(); ++j) {
    ui::ListItem& r = lvwProdutos.Item(j);
    auto i = std::make_shared<Cls_Sell_Order_Item>();
    i->Numero_Serie = vb::Trim(cell(r, col::Lote));
    // The quantity to invoice starts at zero for each item. What was already invoiced is carried
    // over from the row, so saving an existing order again does not lose it.
    i->Qty_Faturar = 0;
    i->Qty_Faturado = cell_number(r, col::Faturado);
    i->Qty_Total_Faturado = i->Qty_Faturado;
    fill_item(*i, r, j, warehouse);
    i->Fkey = mvarBalcao_Pkey;
    // An empty or unreadable delivery cell becomes the program's value for no date instead of
    // stopping the save.
    i->Deli_Date = cell_date(cell(r, col::Entrega)).value_or(sales::no_date());
    o.AddItem(i);
  }
  const double total = o.Valu.to_double();
  int sequence = 0;
  const vb::DateTime today = Marn_Generic::GetServerDate();
  if (closing_) {
    for (const CashPayment& c : closing_->cash_lines()) {
      auto a = std::make_shared<Cls_Sell_Account>();
      a->Days = 0;
      a->Perc = total != 0 ? c.valor.to_double() / total * 100 : 0;
      a->Sequ = ++sequence;
      a->ToDate = today;
      a->Tipo_Paym = first3(c.payment_type);
      o.AddAccount(a, c.detail);
    }
    // The instalments are those of the closing dialog, which may differ from the ones the counter
    // worked out before it opened.
    for (const Parcela& p : closing_->Prazo()) {
      auto a = std::make_shared<Cls_Sell_Account>();
      a->Days = p.days;
      a->Perc = total != 0 ? p.amount.to_double() / total * 100 : 0;
      a->Sequ = ++sequence;
      a->ToDate = p.due;
      a->Tipo_Paym = first3(p.payment_type);
      o.AddAccount(a);
    }
  }
  for (const Professional& p : professionals_) {
    auto a = std::make_shared<Cls_Sell_Participante>();
    a->Dist_Pkey = p.key;
    a->Tall_Pkey = p.condition;
    a->Comissao = p.percent;
    a->Valor = p.value;
    o.AddParticipante(a);
  }
  // The counter's own follow-ups are written inside the order's save, before it takes the
  // branch's number and reserves the stock, so those locks are not held while they run.
  o.Also_Save = [&](const std::string& key) {
    release_items(key);
    if (!vb::Trim(troca).empty()) tie_exchange_document(vb::Trim(troca), key);
  };
  // The service orders are tied after the order's own locks, which it may follow.
  const auto follow_ups = [&](const std::string& key) {
    if (!mvarBalcao_OS.empty()) {
      // The link is an optional service. When it is not set, the order is saved without tying the
      // service orders.
      const auto& link = sell_order_services().link_service_orders;
      if (link) link(mvarBalcao_OS, key);
    }
  };
  // Asked now, with nothing locked: the order object's questions.
  if (!o.Prepare_Save(true)) return false;
  // A deadlock or a serialization failure undoes the whole transaction: the order is then
  // saved again from the state it had before the first attempt, its questions asked again
  // with nothing locked.
  const std::optional<std::int64_t> first_stamp = o.Edit_Stamp;
  bool repeated = false, refused = false, number_taken = false;
  // One complete try at the save, which the unit of work may call more than once. It reports a
  // refusal through the flags and lets database errors pass, since those are what tell the runner
  // to repeat.
  const auto attempt = [&] {
    refused = number_taken = false;
    if (repeated) {
      // An undone attempt may have left a key on the object. Without this reset a new order would
      // be repeated as if it were already stored; for an existing one the key is the same as
      // before.
      o.Pkey = mvarBalcao_Pkey;
      o.Edit_Stamp = first_stamp;
      if (is_new) o.Docu_numb = mvarBalcao_Numero;
      if (!o.Prepare_Save(true)) {
        refused = true;
        return;
      }
    }
    repeated = true;
    Marn_Generic::TransactionScope tx(kSaveSource);
    if (!o.Save({}, true)) {
      // The rollback comes before the return so that the refusal's message is shown later with no
      // lock held.
      tx.rollback();
      refused = true;
      return;
    }
    // Runs before the commit, so if tying the service orders fails the order is undone with it.
    follow_ups(o.Pkey);
    tx.commit();
  };
  // The number on screen is checked where the order takes it, at the end of its save and
  // under the branch's numbering lock, which is held only from there to the commit.
  o.Require_Docu_numb = is_new && !vb::Trim(mvarBalcao_Numero).empty();
  // Repeats only when the number was taken; a refusal or a success leaves the loop. Since the
  // repeated flag stays set, the next round rebuilds the object's state and asks its questions
  // again.
  for (;;) {
    try {
      db::run_unit_of_work(Session().Connection(), attempt);
    } catch (const OrderNumberTaken&) {
      // Taken since the check: asked again once the transaction is over.
      number_taken = true;
    }
    // A refusal with a text is shown to the user. One without a text ends quietly.
    if (refused) {
      if (!o.Refusal().empty()) warn(o.Refusal());
      return false;
    }
    if (!number_taken) break;
    if (!ask_number_free()) return false;
    // The next attempt saves under the number now on screen, its questions asked again.
    o.Docu_numb = mvarBalcao_Numero;
  }
  // An existing order keeps the number it had, so there is no reserved code to give back.
  if (!is_new) {
    mvarBalcao_Pkey = o.Pkey;
    Liberar_Empenhos_OS();
    for (const std::string& w : o.Warnings()) warn(w);
    return true;
  }
  mvarBalcao_Pkey = o.Pkey;
  // The reservation is given back only after the commit, when the stored order itself occupies the
  // number. Released earlier, the number could be offered to another station while this save might
  // still fail.
  Marn_Generic::ReleaseCode(document_table(1), site + mvarBalcao_Numero);
  Liberar_Empenhos_OS();
  // Warnings wait until the order is committed, so an open message holds no lock and the order is
  // already safe in the database whatever the user does.
  for (const std::string& w : o.Warnings()) warn(w);
  return true;
}

bool frmPedVenda_Balcao::save_budget() {
  const std::string site = branch_key();
  const std::string warehouse = branch_warehouse(site);
  const bool is_new = mvarBalcao_Pkey.empty();
  Cls_Sell_Order_Budget b;
  b.Pkey = mvarBalcao_Pkey;
  // As with an order, only a new budget takes the number on screen.
  if (is_new) b.Docu_numb = mvarBalcao_Numero;
  b.Seri = vb::Left(cboDET_Serie.Text(), 1);
  b.Stat = 1;
  b.Orca_Refe = vb::Trim(txtReferencia_Cliente.Text());
  b.Nome_Pgto = vb::Trim(txtDET_Condicao_Personalizada.Text());
  b.Validade = vb::Trim(txtValidade.Text());
  fill_common(*this, b, site);
  b.Desp_Acess_Valo = read_number(txtDET_Despesas_Acessorias.Text());
  b.Valu = Pegar_Total_Pedido().to_double();
  b.Carr_Docu_01.clear();
  const vb::DateTime today = vb::Date();
  std::vector<std::string> products;
  for (int j = 1; j <= lvwProdutos.ItemCount(); ++j) {
    ui::ListItem& r = lvwProdutos.Item(j);
    Cls_Sell_Order_Budget_Item i;
    fill_item(i, r, j, warehouse);
    i.Fkey = mvarBalcao_Pkey;
    const std::optional<vb::DateTime> due = cell_date(cell(r, col::Entrega));
    // A budget keeps the delivery as a count of days where an order keeps the date: with today
    // 10/03 and a cell of 15/03 the value is 5. Without a readable date it is 0.
    i.Deli_Days = due ? static_cast<int>(vb::DateDiff("d", today, *due)) : 0;
    products.push_back(i.Prod_Fkey);
    b.AddItem(i);
  }
  const double total = b.Valu;
  int sequence = 0;
  // A budget has no closing dialog, so its lines come from the counter's own instalments. Each
  // percentage is its share of the total, or 0 when the total is zero.
  for (const Parcela& p : parcelas_) {
    Cls_Sell_Account a;
    a.Days = p.days;
    a.Perc = total != 0 ? p.amount.to_double() / total * 100 : 0;
    a.Sequ = ++sequence;
    a.ToDate = p.due;
    a.Tipo_Paym = first3(p.payment_type);
    b.AddAccount(a);
  }
  for (const Professional& p : professionals_)
    b.AddParticipante(Cls_Sell_Participante{p.key, p.condition, p.percent, p.value});
  // A budget with inactive products is refused (or warned about) by the object, with its own
  // messages: it saves on its own then, never inside a transaction of this form.
  if (!is_new || !budgets::inactive_products(products).empty()) {
    if (!b.Save({}, nullptr, true)) return false;
  } else {
    for (;;) {
      Marn_Generic::TransactionScope tx(kSaveSource);
      // The lock is taken before the number is looked up. In the reverse order two stations could
      // both find the same number free and store it twice.
      lock_numbers(0, site);
      if (number_stored(0, site, mvarBalcao_Numero)) {
        // The transaction ends before the user is asked, so the numbering lock is not held while
        // the question is on screen. The new number is then checked from the start under a fresh
        // lock.
        tx.rollback();
        if (!ask_number_free()) return false;
        b.Docu_numb = mvarBalcao_Numero;
        continue;
      }
      // Returning here without a commit lets the transaction scope undo whatever was written as it
      // closes.
      if (!b.Save({}, nullptr, true)) return false;
      tx.commit();
      break;
    }
    // Reached only after the commit, and only by a new budget saved under this form's own lock.
    Marn_Generic::ReleaseCode(document_table(0), site + mvarBalcao_Numero);
  }
  // From here on the screen holds a stored budget, so saving it again updates the same one instead
  // of creating another.
  mvarBalcao_Pkey = b.Pkey;
  // The number the object stored (another one only when it had to replace a taken one).
  if (!b.Docu_numb.empty() && b.Docu_numb != mvarBalcao_Numero)
    Definir_Numero_Documento(b.Docu_numb);
  return true;
}

}  // namespace sales::counter_sale
