/*
 * Turns chosen lines of a budget into a saved sales order and records in the budget what was
 * converted. Empenho drives it: it builds the order in memory from the header, lines, installments
 * and participants, lets the order ask its questions, and only then opens a transaction and locks
 * the budget. Under the lock it checks the state and balances, makes the products of custom-made
 * lines, saves the order and updates or deletes the budget, all in one commit. The order's full
 * total is worked out after the commit, because that step may open dialogs.
 */
#include "sales/screens/budgets/budget_conversion.h"

#include <fmt/format.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/clock/marn_generic_dates.h"
#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_transaction.h"
#include "core/numbering/mod_shared_codes.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"
#include "registers/seller/Cls_Comission.h"
#include "sales/budgets/budget_products.h"
#include "sales/budgets/budget_store.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/sell_orders/Cls_Sell_Order.h"
#include "sales/sell_orders/sell_order_guard.h"

namespace sales::budgets {
namespace {

constexpr const char* kSource = "frmFluxoVendas_New.Empenho()";

void warn(const std::string& text) {
  vb::MsgBox(text, vb::vbOKOnly | vb::vbExclamation, core::kAppTitle);
}

// Two decimals, cut, as the grids and the number text read them.
double cut2(double v) { return std::trunc(v * 100 + (v < 0 ? -1e-7 : 1e-7)) / 100; }

// Header and installment dates may be null in the budget; they become no_date(), so that a null is
// never passed to to_date.
vb::DateTime date_or_none(const Row& r, const std::string& column) {
  return r.is_null(column) ? sales::no_date() : r.value(column).to_date();
}

// The quantity an order line takes from a chosen budget line: the measure of its pieces.
double measure(double q, double l, double w) {
  // A length or width of zero means the line is not sold by that dimension and leaves the quantity
  // as it is: 3 pieces of 2 by 1.5 measure 9, 3 pieces of length 2 alone measure 6, and 3 pieces
  // without sizes stay 3. A negative quantity is returned untouched, whatever the sizes.
  if (q < 0) return q;
  double m = q;
  if (l > 0) m *= l;
  if (w > 0) m *= w;
  return m;
}

// One budget line during the conversion. At first only one of product, composition and mount is
// filled; make_products later adds the product of the custom-made ones. pieces is what the
// budget's balance is counted in, while order_qty is the measure the order line receives.
// converted_before and balance are filled only once the budget is locked, so they must not be used
// before that.
struct Entry {
  std::string key, product, composition, mount;
  bool chosen = false;
  double pieces = 0, order_qty = 0;
  double converted_before = 0, balance = 0;
  std::string code;
};

// Returns true when the budget may not be converted, after telling the user why. The tests run in
// order and only the first that matches is shown, so a budget that is both unapproved and made for
// a prospect is reported as unapproved. The found test must stay first, since the other fields
// mean nothing without a budget.
bool refuse_state(const BudgetState& b) {
  if (!b.found) {
    warn("Erro de Consistência! O orçamento não foi encontrado.");
  } else if (!b.approved) {
    warn("Não é possível gerar pedido a partir de um orçamento não aprovado.");
  } else if (!b.next_revision.empty()) {
    warn(
        "Este orçamento foi revisionado e uma versão superior foi gerada, impedindo novas "
        "gerações de pedido de venda partindo dele.");
  } else if (!b.prospect.empty()) {
    warn(
        "O Orçamento não está configurado para um Cliente Cadastrado, mas sim para um Cliente "
        "Potencial. Confirme o cliente no orçamento e tente novamente.");
  } else if (b.position_closed) {
    warn("Este orçamento encontra-se em uma posição encerrada e não pode gerar pedido.");
  } else {
    return false;
  }
  return true;
}

}  // namespace

// Fills the order's header from the budget's row. If the row does not exist the order is left as
// it was, with no message; in Empenho the state check made under the lock then stops the
// conversion.
void copy_header(const std::string& budget_key, Cls_Sell_Order& o) {
  const std::optional<Row> found = header(budget_key);
  if (!found) return;
  const Row& b = *found;
  const auto t = [&](const char* c) { return b.text(c); };
  const auto n = [&](const char* c) { return b.number(c); };
  const auto cy = [&](const char* c) { return vb::Currency::from_double(b.number(c)); };
  o.Pkey.clear();
  // Chooses the order's number. Two databases leave it blank; elsewhere a setting of "0" draws the
  // next number of the order sequence for the budget's branch, and with other values the order
  // keeps the budget's own number.
  const std::string database = Session().DatabaseUpper();
  if (database == "TROSKANE" || database == "VELMORUSK")
    o.Docu_numb.clear();
  else if (vb::Trim(Marn_Generic::GetSetting("SEBU_DOCU_NUMB_TO_VIVI")) == "0")
    o.Docu_numb = mod_Shared::GetNextSellDocNumber(mod_Shared::kSellDocOrder, t("sebu_site"));
  else
    o.Docu_numb = t("sebu_docu_numb");
  o.Filial = t("sebu_site");
  o.Regi_Date = Marn_Generic::GetServerDate();
  o.Data_Solicitacao = date_or_none(b, "sebu_data_solicitacao");
  o.Moty_Fkey = t("sebu_moty_fkey");
  o.Cust_Fkey = t("sebu_cust_fkey");
  o.Final_Cust_Fkey = t("sebu_final_cust_fkey");
  // The budget's total is not carried over, because only some lines or part of their quantities
  // may be converted; Empenho puts the sum of the copied lines here.
  o.Valu = vb::Currency();
  o.Sell_Fkey = t("sebu_sell_fkey");
  o.Sell2_Fkey = t("sebu_sell2_fkey");
  o.Sell3_Fkey = t("sebu_sell3_fkey");
  o.Sell4_Fkey = t("sebu_sell4_fkey");
  o.Carr_Fkey = t("sebu_carr_fkey");
  o.Seri = t("sebu_seri");
  o.Sepa = b.flag("sebu_sepa");
  o.Sell_Efet_Fkey = t("sebu_sell_efet_fkey");
  o.Tall_Fkey = t("sebu_tall_fkey");
  o.Tall_Reca = b.flag("sebu_tall_reca");
  o.Mofi_Fkey = t("sebu_mofi_fkey");
  o.Acco_Fkey = t("sebu_acco_fkey");
  o.Cafl_Fkey = t("sebu_cafl_fkey");
  o.Foac_Fkey = t("sebu_foac_fkey");
  o.Carr_Docu_01 = t("sebu_carr_docu_01");
  o.Carr_Docu_02 = t("sebu_carr_docu_02");
  o.Carr_Adrr = t("sebu_carr_adrr");
  o.Carr_Numb = t("sebu_carr_numb");
  o.Carr_Comp = t("sebu_carr_comp");
  o.Carr_Neib = t("sebu_carr_neib");
  o.Carr_Zip = t("sebu_carr_zip");
  o.Carr_City = t("sebu_carr_city");
  o.Carr_Stat = t("sebu_carr_stat");
  o.Carr_Placa = t("sebu_carr_placa");
  o.Carr_Placa_UF = t("sebu_carr_placa_uf");
  o.Carr_Paid = t("sebu_carr_paid");
  o.Carr_Marc = t("sebu_carr_marc");
  o.Carr_Nume = t("sebu_carr_nume");
  o.Carr_Qty = n("sebu_carr_qty");
  o.Carr_Espe = t("sebu_carr_espe");
  o.Carr_Peso_Brut = n("sebu_carr_peso_brut");
  o.Carr_Peso_Liqu = n("sebu_carr_peso_liqu");
  o.Carr_Memo = t("sebu_carr_memo");
  o.Mone_Fkey = t("sebu_mone_fkey");
  o.Cust_Retira = b.flag("sebu_cust_retira");
  o.Fina_Perc = n("sebu_fina_perc");
  o.Memo = b.value("sebu_memo").text_or_empty();
  o.Memo_OP = t("sebu_memo_op");
  o.Vivi_Ipi_Valo = vb::Currency();
  // In this database a discount given as a value over the total is not carried to the order:
  // percentage and value are both zeroed and the user is told. The notice appears while the header
  // is being copied, before the conversion takes any lock. In other cases both figures are copied
  // as they are.
  if (database == "QUENDA_CAMBUI" && n("sebu_disc_valo") > 0) {
    vb::MsgBox(
        "ATENÇÃO! O orçamento possui desconto destacado sobre o total e este será zerado na "
        "geração do pedido.",
        vb::vbOKOnly | vb::vbInformation, core::kAppTitle);
    o.Disc_Perc = o.Disc_Valo = 0;
  } else {
    o.Disc_Perc = n("sebu_disc_perc");
    o.Disc_Valo = n("sebu_disc_valo");
  }
  o.Carr_Valo = n("sebu_carr_valo");
  o.Desp_Acess_Valo = cy("sebu_desp_acce");
  o.Seguro_Valo = n("sebu_seguro_valo");
  o.Contato_Cliente = t("sebu_contato_cliente");
  o.Memo_Icms = t("sebu_memo_icms");
  o.Prazo_Entrega = t("sebu_prazo_entrega");
  o.Contato_Interno = t("sebu_contato_interno");
  o.Pedido_Refe = t("sebu_orca_refe");
  o.Memo_IPI = t("sebu_memo_ipi");
  o.Embalagem = t("sebu_embalagem");
  o.Garantia = t("sebu_garantia");
  o.Certificado = t("sebu_certificado");
  o.Print_ICMS_Incluso = b.flag("sebu_print_icms_incluso");
  o.Print_IPI_Incluso = b.flag("sebu_print_ipi_incluso");
  o.Comissao_Base_Perc = n("sebu_cust_comissao_base_perc");
  o.Comissao_Base_Perc_v2 = n("sebu_cust_comissao_base_perc_v2");
  o.Comissao_Memo = t("sebu_comissao_memo");
  o.Carr_Estrangeiro_Valo = n("sebu_carr_valo_moeda_estrangeira");
  o.Desp_Acess_Estrangeiro_Valo = cy("sebu_desp_acce_moeda_estrangeira");
  o.Seguro_Estrangeiro_Valo = n("sebu_seguro_moeda_estrangeira");
  o.Cust_deli_adrr = t("sebu_cust_deli_adrr");
  o.Cust_deli_numb = t("sebu_cust_deli_numb");
  o.Cust_deli_comp = t("sebu_cust_deli_comp");
  o.Cust_deli_zip = t("sebu_cust_deli_zip");
  o.Cust_deli_neib = t("sebu_cust_deli_neib");
  o.Cust_deli_city = t("sebu_cust_deli_city");
  o.Cust_deli_stat = t("sebu_cust_deli_stat");
  o.Cust_deli_coun = t("sebu_cust_deli_coun");
  o.Cust_deli_cpf_cnpj = t("sebu_cust_deli_cpf_cnpj");
  o.Cust_deli_ident = t("sebu_cust_deli_ident");
  o.Cust_deli_entrega_xml = b.flag("sebu_cust_deli_entrega_xml");
  o.Memo_Interno = t("sebu_memo_interno");
  o.Pobe_Pkey = t("sebu_pobe_fkey");
  o.Jo01 = n("sebu_jo01");
  o.Cana_Pkey = t("sebu_cana_fkey");
  o.Sopo_Fkey = t("sebu_sopo_fkey");
  o.Sell_1_comissao_perc = n("sebu_sell_1_comissao_perc");
  o.Sell_2_comissao_perc = n("sebu_sell_2_comissao_perc");
  o.Sell_3_comissao_perc = n("sebu_sell_3_comissao_perc");
  o.Sell_4_comissao_perc = n("sebu_sell_4_comissao_perc");
  o.Redespacho_Carr_Fkey = t("sebu_redespacho_carr_fkey");
  o.Ptran_Id = t("sebu_ptran_id");
  o.Sell_1_participacao_perc = n("sebu_sell_1_participacao_perc");
  o.Sell_2_participacao_perc = n("sebu_sell_2_participacao_perc");
  o.Sell_3_participacao_perc = n("sebu_sell_3_participacao_perc");
  o.Sell_4_participacao_perc = n("sebu_sell_4_participacao_perc");
  o.Vivi_Sebu_ID = t("sebu_id");
  o.Crass_ID = t("sebu_crass_id");
  o.Clend_ID = t("sebu_clend_id");
}

// Appends one order line copied from a budget line, taking quantity, sizes and product from the
// caller rather than from the budget. If the budget line no longer exists nothing is added and
// nothing is reported, so a caller that needs to know must compare the number of items before and
// after.
void Copiar_Item_Orcamento(Cls_Sell_Order& order, const std::string& sebi_pkey, double qty,
                           double length, double width, const std::string& serial,
                           const std::string& product_key, const std::string& budget_key) {
  const std::optional<Row> found = item(sebi_pkey);
  if (!found) return;
  const Row& r = *found;
  auto i = std::make_shared<Cls_Sell_Order_Item>();
  i->Prod_Fkey = product_key;
  i->Seri_Numb = vb::Trim(serial);
  i->Orde = static_cast<int>(r.number("sebi_orde"));
  i->Qty = qty;
  i->Comprimento = length;
  i->Largura = width;
  // Empenho passes a quantity that is already a measure, with both sizes at zero, so that the
  // sizes are not applied twice: 3 pieces of 2 by 1.5 arrive as 9 and stay 9, where passing the
  // sizes again would give 27. A negative size leaves Qty_Total unset.
  if (length >= 0 && width >= 0) i->Qty_Total = measure(qty, length, width);
  i->Orig_Pric = r.number("sebi_orig_pric");
  i->Unit_Pric = r.number("sebi_unit_pric");
  i->Perc_IPI = r.number("sebi_perc_ipi");
  i->Perc_ICMS = r.number("sebi_perc_icms");
  i->Perc_Icms_Base = r.number("sebi_perc_icms_base");
  i->Prod_Desc = r.text("sebi_prod_desc");
  i->Prod_Desc_Tecn_Pt = r.text("sebi_prod_desc_tecn");
  i->Prod_Desc_Tecn_En = r.text("sebi_prod_desc_tecn_en");
  i->Prod_Desc_Tecn_Es = r.text("sebi_prod_desc_tecn_es");
  i->Prod_Alia = r.text("sebi_prod_alia");
  i->Prod_Unit = r.text("sebi_prod_unit");
  i->Prod_Bar__Code = r.text("sebi_prod_bar__code");
  i->Prod_Trib_Situ_A = r.text("sebi_prod_trib_situ_a");
  i->Prod_Trib_Situ = r.text("sebi_prod_trib_situ");
  i->Pre_Preco_Lista = r.number("sebi_pre_preco_lista");
  i->Prod_Sell_Price = r.number("sebi_prod_sell_price");
  const bool quenda = Session().DatabaseUpper() == "QUENDA_CAMBUI";
  const vb::DateTime today = vb::Date();
  // Chooses the delivery date. One database gives every line the longest delivery time of the
  // whole budget, counted from today. Elsewhere a date stored in the line wins, and only without
  // one is the line's number of days added to today, as working days when the setting is "1" and
  // as calendar days otherwise: 10 calendar days from 3 March give 13 March.
  if (quenda) {
    i->Deli_Date = vb::DateAdd("d", highest_delivery_days(budget_key), today);
  } else if (!r.is_null("sebi_deli_date")) {
    i->Deli_Date = r.value("sebi_deli_date").to_date();
  } else {
    const long days = static_cast<long>(r.number("sebi_deli_days"));
    i->Deli_Date = Marn_Generic::GetSetting("ERP_VENDAS_ORC_WORKDAY_PV") == "1"
                       ? Marn_Generic::CalcDueDate(days, Marn_Generic::kWorkingDays, today.year(),
                                                   today.month(), today.day())
                       : vb::DateAdd("d", days, today);
  }
  // One customization leaves the factory date at its default instead of copying the delivery date,
  // so code that reads it must accept a date that was not filled in.
  i->Data_Entrega_Fabrica =
      vb::UCase(Session().CustomizationId) == "RUVO" ? vb::DateTime() : i->Deli_Date;
  i->Memo = r.value("sebi_memo").text_or_empty();
  i->Memo_Embalagem = r.value("sebi_embalagem").text_or_empty();
  i->Acompanhamento = r.value("sebi_acompanhamento").text_or_empty();
  i->Cust_Invo = r.text("sebi_cust_invo");
  i->Numero_Item_PC = r.text("sebi_num_item_pc");
  i->Pric_List = static_cast<int>(vb::Val(r.text("sebi_pric_list")));
  i->Base_Comissao = r.number("sebi_comi_base_perc");
  i->Comissao_1 = r.number("sebi_sell1_comi");
  i->Comissao_2 = r.number("sebi_sell2_comi");
  i->Comissao_3 = r.number("sebi_sell3_comi");
  i->Comissao_4 = r.number("sebi_sell4_comi");
  i->Fator_Liquidez = cut2(r.number("sebi_fator_liquidez"));
  i->Tipo = r.value("sebi_tipo").text_or_empty();
  i->Preco_Moeda_Estrangeira_Orig = r.number("sebi_preco_moeda_estrangeira_orig");
  i->Preco_Moeda_Estrangeira = r.number("sebi_preco_moeda_estrangeira");
  i->Cotacao_Moeda = r.number("sebi_cotacao_moeda");
  i->Perc_IVA = r.number("sebi_perc_iva");
  const double s = cut2(r.number("sebi_qty"));
  i->ICMS_Valor_Base_ST = r.number("sebi_icms_valor_base_st");
  i->ICMS_Valor_ST = r.number("sebi_icms_valor_st");
  // The tax substitution amounts are stored for the whole budget line, so a partial conversion
  // takes its share: with 4 of a quantity of 10, a base of 250.00 becomes 100.00 and a tax of
  // 45.00 becomes 18.00. When the line's quantity is zero the stored amounts are kept, which also
  // avoids dividing by zero.
  if (s > 0) {
    i->ICMS_Valor_Base_ST = Voq_Proc::RoundValue(i->ICMS_Valor_Base_ST * (qty / s), 2);
    i->ICMS_Valor_ST = Voq_Proc::RoundValue(i->ICMS_Valor_ST * (qty / s), 2);
  }
  i->Almx_Pkey = r.text("sebi_almx_fkey");
  i->Explosao_Pai_Prod_Fkey = r.value("sebi_explosao_pai_prod_fkey").text_or_empty();
  i->Explosao_Chave = r.value("sebi_explosao_chave").text_or_empty();
  i->Explosao_Pai_Qtde = cut2(r.number("sebi_explosao_pai_qtde"));
  i->Sebi_To_Down = sebi_pkey;
  i->Sell_2_Pkey = r.text("sebi_sell2_fkey");
  i->Sell_2_Participacao = cut2(r.number("sebi_sell_2_participacao_perc"));
  i->Sell_3_Pkey = r.text("sebi_sell3_fkey");
  i->Sell_3_Participacao = cut2(r.number("sebi_sell_3_participacao_perc"));
  i->Sell_4_Pkey = r.text("sebi_sell4_fkey");
  i->Sell_4_Participacao = cut2(r.number("sebi_sell_4_participacao_perc"));
  for (int n = 0; n < 20; ++n) {
    // The columns are numbered from 01 to 20 and the array from 0 to 19, hence n + 1. In one
    // database the second position takes the line's delivery days in place of its own column.
    const std::string column = n == 1 && quenda ? std::string("sebi_deli_days")
                                                : fmt::format("sebi_joke_numeric_{:02}", n + 1);
    i->Joke_Numeric[n] = cut2(r.number(column));
  }
  i->Projeto_ID = r.text("sebi_proj_id");
  order.AddItem(i);
}

// The hooks are kept in the session's state and returned by reference, so one assigned through
// this call is the one Empenho finds at the end of a conversion.
ConversionServices& conversion_services() { return Session().State<ConversionServices>(); }

namespace {

// The order's total as the entry form counts it (lines, taxes, freight and charges, less the
// discount): the form loads the saved order and is closed again without being shown.
double entry_form_total(const std::string& order_key) {
  frmPedVenda form;
  // Type 2 opens the form for orders, where the budget commands pass 1. As in those commands, it
  // is set before Load.
  form.SetTipoDocumento(2);
  form.Load();
  form.VoqLoad(order_key, true);
  const double total = form.Total_Geral().to_double();
  form.Unload();
  return total;
}

// The lines' commission bases from the order's average discount, when its customer has a base.
void write_commission_bases(const std::string& order_key) {
  // The order is loaded again by its key, so this can only run after the save. A customer without
  // a commission base leaves the lines as they were saved.
  Cls_Sell_Order saved;
  saved.VoqLoad(order_key);
  if (saved.getCust_Comissao_Base_Perc() <= 0) return;
  double discount = saved.getDesconto_Medio_Perc();
  Cls_Comission commission;
  const double base = commission.Get_Base_Real_Comissao(discount);
  // The rate found for the average discount is applied as a percentage of the customer's base: a
  // rate of 80 on a base of 5 writes 4, and the second base is scaled in the same way.
  set_commission_bases(order_key, base / 100 * saved.getCust_Comissao_Base_Perc(),
                       base / 100 * saved.getCust_Comissao_Base_Perc_V2());
}

// Makes the product of each chosen technical-sheet or composition line and gives the order's
// line its key. False (the reason shown) when one could not be made.
bool make_products(std::vector<Entry>& entries, Cls_Sell_Order& order) {
  for (Entry& e : entries) {
    // Lines that were not chosen are passed over, so no product is created for something that
    // stays in the budget. When a line carries a composition, that decides which kind of product
    // is made.
    if (!e.chosen || (e.composition.empty() && e.mount.empty())) continue;
    const bool composition = !e.composition.empty();
    try {
      std::string product;
      if (composition)
        Gerar_Produto_Confeccao(e.composition, product);
      else
        Gerar_Produto_Montagem(e.mount, product);
      // The order line was added under the composition's or mounting's key, and that key is how it
      // is found here. This has to happen before the order is saved, or the provisional key would
      // be stored as its product.
      order.Replace_Product(composition ? e.composition : e.mount, product);
      e.product = product;
    } catch (const std::exception& error) {
      warn(std::string(composition ? "ATENÇÃO! Não foi possível gerar o produto de uma das "
                                     "confecções inseridas no orçamento! Contacte o suporte "
                                     "técnico."
                                   : "ATENÇÃO! Não foi possível gerar o produto de uma das "
                                     "montagens inseridas no orçamento! Contacte o suporte "
                                     "técnico.") +
           "\r\n\r\n" + error.what());
      return false;
    }
  }
  return true;
}

}  // namespace

// Converts the lines that choice selects into one order. Only result.ok tells that the order
// exists: every refusal returns with it false, after the reason has been given to the user.
// items_added counts the chosen lines and is no proof of success.
ConversionResult Empenho(const std::string& budget_key, const ChoiceOf& choice,
                         const std::string& owner) {
  ConversionResult result;
  const std::vector<Row> rows = items(budget_key);
  if (rows.empty()) {
    warn("Erro de Consistência! Nenhum item foi encontrado no orçamento!");
    return result;
  }
  std::vector<Entry> entries;
  bool any = false;
  for (const Row& r : rows) {
    Entry e;
    e.key = r.text("sebi_pkey");
    e.code = r.text("sebi_prod_bar__code");
    if (!r.is_null("sebi_prbc_fkey"))
      e.composition = r.text("sebi_prbc_fkey");
    else if (!r.is_null("sebi_prbm_fkey"))
      e.mount = r.text("sebi_prbm_fkey");
    else
      e.product = r.text("sebi_prod_fkey");
    double q = 0, l = 0, w = 0;
    // choice fills in pieces, length and width for a line. A line is left out when choice is
    // empty, returns false or gives zero pieces; it still gets its entry, but the later steps skip
    // it.
    if (choice && choice(e.key, q, l, w) && q != 0) {
      e.chosen = true;
      e.pieces = q;
      e.order_qty = measure(q, l, w);
      any = true;
    }
    entries.push_back(e);
  }
  if (!any) {
    warn("Nenhum produto foi selecionado para empenho. O processo será cancelado.");
    return result;
  }

  vb::BusyPointer busy;
  Cls_Sell_Order order;
  copy_header(budget_key, order);
  // A line of a product still to be made stands under its provisional key until the product
  // exists: having no stock, it is short by its whole quantity.
  double total = 0;
  for (const Entry& e : entries) {
    if (!e.chosen) continue;
    const std::string product = !e.composition.empty() ? e.composition
                                : !e.mount.empty()     ? e.mount
                                                       : e.product;
    // Copiar_Item_Orcamento adds nothing when the budget line has disappeared, so the size is
    // compared first; otherwise the previous line's total would be added twice, or back() would be
    // called on an empty list.
    const std::size_t before = order.Items().size();
    Copiar_Item_Orcamento(order, e.key, e.order_qty, 0, 0, "", product, budget_key);
    if (order.Items().size() > before) total += order.Items().back()->TotalProduto().to_double();
    ++result.items_added;
  }
  order.Valu = vb::Currency::from_double(total);
  for (const Row& r : installments(budget_key)) {
    auto a = std::make_shared<Cls_Sell_Account>();
    a->Sequ = static_cast<int>(r.number("setb_sequ"));
    a->ToDate = date_or_none(r, "setb_date");
    a->Perc = r.number("setb_perc");
    a->Perc_Acres = r.number("setb_perc_acresc");
    a->Days = static_cast<int>(r.number("setb_days"));
    a->Tipo_Paym = r.text("setb_acpa_fkey");
    a->Devedor_Cust_Pkey = r.text("setb_cust_fkey");
    order.AddAccount(a);
  }
  for (const Row& r : participants(budget_key)) {
    auto p = std::make_shared<Cls_Sell_Participante>();
    p->Dist_Pkey = r.text("seba_dist_fkey");
    p->Comissao = r.number("seba_comissao");
    order.AddParticipante(p);
  }
  // The questions of the order's save are asked here, before any lock is taken.
  if (!order.Prepare_Save()) {
    result.items_added = 0;
    return result;
  }

  Marn_Generic::TransactionScope tx(kSource);
  // The budget's row is held until the commit: a second workstation converting it now is
  // refused, and the balances read below cannot change before this conversion records its own.
  const std::optional<BudgetState> state = lock_budget(budget_key);
  if (!state) {
    tx.rollback();
    warn(
        "Este orçamento está sendo convertido em pedido em outra estação. Aguarde e tente "
        "novamente.");
    return result;
  }
  // The state comes from the locked row, so a revision, a change of position or a withdrawn
  // approval made while the user was choosing lines still stops the conversion.
  if (refuse_state(*state)) {
    tx.rollback();
    return result;
  }
  for (Entry& e : entries) {
    const std::optional<Row> r = item(e.key);
    if (!r) continue;
    e.converted_before = r->number("sebi_qty_converted");
    e.balance = r->number("sebi_qty") - e.converted_before;
    // Both sides are cut to two decimals, as the user sees them, and the tiny margin absorbs
    // floating-point noise. With 10 budgeted and 4 already converted the balance is 6: a choice of
    // 6.004 passes and 6.01 is refused. Negative pieces are not held against the balance.
    if (e.chosen && e.pieces > 0 && cut2(e.pieces) > cut2(e.balance) + 1e-9) {
      tx.rollback();
      warn("A quantidade do item " + e.code + " supera o saldo do orçamento a converter (" +
           vb::Format(e.balance, "#,##0.00") + "). Nenhum pedido foi gerado.");
      return result;
    }
  }
  // The order of the two calls matters: the products must exist before the save writes their keys,
  // and when one cannot be made the save is not attempted. The rollback then also undoes products
  // already made for earlier lines. active() is tested because the transaction may already have
  // ended.
  if (!make_products(entries, order) || !order.Save(owner)) {
    if (tx.active()) tx.rollback();
    // The order's own refusal waits for the conversion's transaction to end.
    if (!order.Refusal().empty()) warn(order.Refusal());
    return result;
  }
  // The key exists only from the save onwards; each of the steps below depends on it.
  result.order_key = order.Pkey;
  if (vb::UCase(Session().CustomizationId) == "PALUNDOREX")
    copy_budget_numbers(budget_key, order.Pkey);
  write_commission_bases(order.Pkey);
  // The order's save counts the measure it took; the budget's balance is kept in pieces.
  for (const Entry& e : entries)
    if (e.chosen) set_converted(e.key, e.converted_before + e.pieces);
  // This runs after the converted quantities are set: a line of 10 with 4 already converted and 3
  // more chosen now stands at 7, and 3 pieces of 2 by 1.5 count as 3 here although the order took
  // 9.
  order.CopyStep(1, budget_key, 2, order.Pkey);
  // The custom-made lines converted are now the order's products; those not chosen stay in the
  // budget with their compositions and mountings.
  for (const Entry& e : entries) {
    if (!e.chosen || (e.composition.empty() && e.mount.empty())) continue;
    // The budget line refers to its composition or mounting, so the line is removed first and the
    // thing it points to afterwards.
    delete_item(e.key);
    if (!e.composition.empty())
      delete_composition(e.composition);
    else
      delete_mount(e.mount);
  }
  // With "S" the whole budget goes, including lines that were not chosen, so no position is set
  // and no history is written for it.
  if (Marn_Generic::GetSetting("DELETE_BUDGET_ON_CONVERSION") == "S") {
    delete_budget(budget_key);
    result.deleted = true;
  } else {
    // The new position is recorded with the conversion, never apart from it.
    result.closed = wholly_converted(budget_key);
    // The position depends on whether anything is left to convert, so this must come after the
    // converted quantities have been written. When no position is flagged for the case, the budget
    // keeps the one it has and gets no history row.
    const std::string position = position_flagged(result.closed);
    if (!position.empty()) {
      set_position(budget_key, position);
      HistoryRow row;
      row.budget = budget_key;
      // The origin is the position read under the lock, so the history shows the move that really
      // took place even if the screen was showing an older one.
      row.origin = state->position;
      row.destination = position;
      row.memo = vb::Trim("SISTEMA: ORÇAMENTO VIROU PEDIDO NÚMERO " +
                          sales::order_identity(order.Pkey).number);
      add_history(row);
    }
  }
  // The installation's numbering and item codes, which decide themselves where they apply.
  if (const auto& bar_codes = conversion_services().item_bar_codes) bar_codes(order.Pkey);
  tx.commit();
  // Set only after the commit. The order's warnings are held back until here as well, so that
  // their boxes do not keep the budget locked for other workstations.
  result.ok = true;
  for (const std::string& w : order.Warnings()) warn(w);
  // The entry form may ask about what it cannot show, so it counts the total once the
  // conversion's locks are released; until then the order holds the sum of its lines.
  try {
    // The order is already committed at this point, so a failure here is reported as a warning and
    // the result stays ok; reporting it as a failed conversion would invite the user to generate
    // the order again.
    set_order_total(order.Pkey, entry_form_total(order.Pkey));
  } catch (const std::exception& e) {
    warn("O pedido foi gerado, mas o seu valor total não pôde ser recalculado.\r\n\r\n" +
         std::string(e.what()));
  }
  return result;
}

}  // namespace sales::budgets
