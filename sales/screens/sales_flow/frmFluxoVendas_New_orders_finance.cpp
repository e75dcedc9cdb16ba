// The order bar's titles: the receivables of an order's payment plan and the tax provision.
// Each run writes its titles in one transaction that first locks the order and counts its
// titles again, so two workstations never both generate; the titles go through the financial
// engine's builders, installed by the finance area.
#include <algorithm>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/services/hook_registry.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "platform/vb/currency.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/interaction.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "registers/customer/customer_browser_hooks.h"
#include "sales/sales_flow/frmFluxoVendas_New_orders_services.h"
#include "sales/sales_flow/sales_flow_actions_store.h"
#include "sales/screens/sales_flow/frmFluxoVendas_New.h"
#include "sales/sell_orders/Cls_Sell_Order.h"
#include "sales/sell_orders/order_print_services.h"
#include "sales/sell_orders/sell_order_services.h"

namespace sales {

namespace actions = flow::actions;

namespace {

constexpr const char* kOnlyOnce =
    "Caso haja algum adendo financeiro a ser feito, realize diretamente pelo módulo financeiro.";
constexpr const char* kReceivablesExist =
    "Já existem títulos a receber gerados a partir deste Pedido de Venda, não sendo possível "
    "nova geração. ";

void warn(const std::string& text) {
  vb::MsgBox(text, vb::vbOKOnly | vb::vbExclamation, core::kAppTitle);
}

// The digits beyond the second decimal cut, not rounded.
vb::Currency cut2(vb::Currency v) { return vb::Currency::from_raw(v.raw() / 100 * 100); }

vb::Currency amount_of(const std::string& text) {
  return vb::Currency::parse(vb::Replace(vb::Trim(text), ",", ".")).value_or(vb::Currency());
}

std::string sequence(int n) { return Voq_Proc::ZeroFill(std::to_string(n), 4); }

// The cash-flow account of the Quenda installation's installment titles, by movement type.
std::string quenda_cash_flow(const actions::OrderFinance& o) {
  static constexpr std::pair<const char*, const char*> kByMovement[] = {{"010001", "010010002"},
                                                                        {"010088", "010010197"},
                                                                        {"010056", "010010198"},
                                                                        {"010082", "010010199"},
                                                                        {"010100", "010010088"}};
  for (const auto& [movement, account] : kByMovement)
    if (o.moty_fkey == movement) return account;
  return o.cafl_fkey;
}

// The refusal when titles exist already ("" when none do): of the order, or of every order of
// its number with the participants' payables.
std::string existing_titles(db::Connection& conn, const actions::OrderFinance& o, bool group) {
  if (!group) {
    return actions::receivables_of_order(conn, o.key) > 0
               ? std::string(kReceivablesExist) + kOnlyOnce
               : std::string();
  }
  if (actions::receivables_of_group(conn, o.number) > 0) {
    return "Já existem títulos a RECEBER gerados a partir deste Pedido de Venda, não sendo "
           "possível nova geração. " +
           std::string(kOnlyOnce);
  }
  if (actions::participant_payables_of_group(
          conn, o.number, Marn_Generic::GetSetting("VIVI_CAFL_PARTICIPANTE_DEF")) > 0) {
    return "Já existem títulos a PAGAR gerados a partir deste Pedido de Venda, não sendo possível "
           "nova geração. " +
           std::string(kOnlyOnce);
  }
  return {};
}

// The titles of the order's installments over the base value.
std::vector<flow::OrderReceivable> installment_titles(const actions::OrderFinance& o,
                                                      const std::vector<actions::Installment>& plan,
                                                      vb::Currency total, bool group,
                                                      const vb::DateTime& now) {
  std::vector<flow::OrderReceivable> out;
  for (std::size_t i = 0; i < plan.size(); ++i) {
    const actions::Installment& p = plan[i];
    flow::OrderReceivable r;
    r.cust_fkey = p.customer.empty() ? o.cust_fkey : p.customer;
    r.descricao = Marn_Generic::GetSetting("SELLER_DESC_DEFAULT_TOPA");
    r.cash_flow_fkey = group ? quenda_cash_flow(o) : o.cafl_fkey;
    r.payment_type_fkey = p.payment_type;
    r.emissao = now;
    r.vencimento = Cls_Sell_Order().GetDueDate(p.key, true);
    r.valor =
        vb::round_half_away(total * amount_of(p.percentage) / vb::Currency::from_units(100), 2);
    out.push_back(r);
  }
  // The last title takes what the rounded others leave of the plan's whole, so the titles add
  // up to it to the cent.
  vb::Currency percent, shared;
  for (std::size_t i = 0; i < plan.size(); ++i) {
    percent += amount_of(plan[i].percentage);
    shared += out[i].valor;
  }
  if (!out.empty())
    out.back().valor +=
        vb::round_half_away(total * percent / vb::Currency::from_units(100), 2) - shared;
  return out;
}

// The commission titles owed by the order's commission issuer: its share of the cost of the
// items of every order of the number, spread by the commission installments.
std::vector<flow::OrderReceivable> commission_titles(const actions::OrderFinance& o,
                                                     const vb::DateTime& now) {
  const vb::Currency cost = cut2(amount_of(actions::group_item_cost(o.number)));
  const vb::Currency percent = cut2(amount_of(o.commission_percent));
  const vb::Currency hundred = vb::Currency::from_units(100);
  const vb::Currency commission = vb::round_half_away(cost * percent / hundred, 2);
  std::vector<flow::OrderReceivable> out;
  for (const actions::CommissionInstallment& c : actions::commission_installments(o.key)) {
    flow::OrderReceivable r;
    r.cust_fkey = o.commission_issuer;
    r.descricao =
        "COMISSÃO SERVIÇO TERCEIROS - " + vb::Format(db::Value(percent), "#,##0.00") + "%";
    r.observacao = "SISTEMA: COMISSÃO SERVIÇO DE TERCEIROS";
    r.cash_flow_fkey = o.cafl_fkey;
    r.payment_type_fkey = c.payment_type;
    r.emissao = now;
    r.vencimento = vb::DateAdd("d", static_cast<double>(c.days), now.date_part());
    r.valor = vb::round_half_away(cut2(amount_of(c.percentage)) / hundred * commission, 2);
    out.push_back(r);
  }
  return out;
}

}  // namespace

namespace flow {

void generate_order_receivables(const std::string& key, ReceivablesRun run) {
  const auto& add = order_action_services().add_receivable;
  if (!add) {
    vb::MsgBox(registers::customer_browser::unavailable_text("Gerar Financeiro"), vb::vbInformation,
               core::kAppTitle);
    return;
  }
  const actions::OrderFinance o = actions::order_finance(key);
  const bool quenda = vb::UCase(vb::Trim(Session().CustomizationId)) == "QUENDA_CAMBUI";
  if (run.group && quenda && o.moty_fkey == "010072") {
    vb::MsgBox("Essa opção não se aplica a pedidos do tipo Consignação Cliente.",
               vb::vbOKOnly | vb::vbExclamation, "Gerar Financeiro");
    return;
  }
  if (!o.found) return;
  if (actions::movement_makes_titles(o.moty_fkey)) {
    warn(
        "O tipo de movimento utilizado no Pedido de Venda está configurado para gerar duplicatas "
        "no ato do faturamento. Se você gerar duplicatas a partir do Pedido de Venda, haverá "
        "duplicação no ato do faturamento. Por favor, altere a configuração do Tipo de Movimento "
        "para que NÃO gere duplicatas e tente novamente.\r\n\r\nNão é possível utilizar este "
        "recurso com as configurações atuais.");
    return;
  }
  std::optional<std::string> base = o.value;
  if (run.group) base = actions::group_value(o.number);
  if (!base) {
    warn(
        "Todos os pedidos deste número possuem itens cancelados: não há valor para gerar os "
        "títulos.");
    return;
  }
  db::Connection& conn = Session().Connection();
  if (const std::string refusal = existing_titles(conn, o, run.group); !refusal.empty()) {
    warn(refusal);
    return;
  }
  if (!run.silent && vb::MsgBox("Confirma geração dos Títulos?", vb::vbYesNo | vb::vbQuestion,
                                core::kAppTitle) != vb::vbYes)
    return;
  Marn_Generic::BusyWork busy("Gerando títulos a receber...");
  const std::vector<actions::Installment> plan = actions::installments(key);
  if (plan.empty()) {
    busy.end();
    warn(
        "O pedido não possui condição de pagamento definida, impossibilitando geração de "
        "financeiro.");
    return;
  }
  const vb::DateTime now = Marn_Generic::GetServerDate();
  const bool commission = run.group && quenda && !o.commission_issuer.empty();
  const vb::Currency total = run.group ? amount_of(*base) : cut2(amount_of(*base));
  std::vector<OrderReceivable> titles =
      commission ? commission_titles(o, now) : installment_titles(o, plan, total, run.group, now);
  // An instalment paid by cheque takes its cheque from the cheque register, asked here before
  // the transaction and registered in it with its title, so neither stays without the other.
  std::vector<std::optional<OrderCheque>> cheques(titles.size());
  if (!commission && std::any_of(plan.begin(), plan.end(),
                                 [](const actions::Installment& i) { return i.cheque; })) {
    const OrderActionServices& s = order_action_services();
    busy.end();
    if (!s.cheque_entry || !s.register_cheque) {
      core::services::show_not_built("Cadastro de Cheques");
      return;
    }
    for (std::size_t i = 0; i < titles.size(); ++i) {
      if (!plan[i].cheque) continue;
      cheques[i] = s.cheque_entry(titles[i].valor, titles[i].vencimento);
      if (!cheques[i]) {
        warn("O cheque da parcela " + std::to_string(i + 1) +
             " não foi informado. Nenhum título foi gerado.");
        return;
      }
    }
  }
  std::string refusal;
  std::vector<std::string> trade_bills;  // the new titles of payment type "006"
  {
    Marn_Generic::TransactionScope tx("frmFluxoVendas_New.Gerar_Financeiro()");
    // A second run, here or at another workstation, waits and then finds these titles.
    if (run.group)
      actions::lock_orders_of_number(conn, o.number);
    else
      actions::lock_order(conn, key);
    refusal = existing_titles(conn, o, run.group);
    for (std::size_t i = 0; refusal.empty() && i < titles.size(); ++i) {
      OrderReceivable& r = titles[i];
      const int n = static_cast<int>(i + 1);
      r.site = o.site;
      r.documento = o.number + "/" + std::to_string(n);
      r.numero_parcela = sequence(n);
      r.cost_centre = o.acco_fkey;
      r.foac_fkey = o.foac_fkey;
      r.mofi_fkey = o.mofi_fkey;
      r.vivi_fkey = vb::Trim(key);
      std::string title;
      if (!add(r, title))
        refusal = "Não foi possível gerar todas as duplicatas! Contacte o suporte técnico.";
      else if (vb::Trim(r.payment_type_fkey) == "006")
        trade_bills.push_back(title);
      else if (cheques[i] && order_action_services().register_cheque(*cheques[i], title).empty())
        refusal =
            "Já existe um cheque para o mesmo Banco, Agência, Conta Corrente e com este mesmo "
            "Número. Nenhum título foi gerado.";
    }
    if (refusal.empty())
      tx.commit();
    else
      tx.rollback();
  }
  if (!refusal.empty()) {
    busy.end();
    warn(refusal);
    return;
  }
  // The Quenda firm's main database previews the trade bills of the new "006" titles.
  if (const auto& bills = order_print_services().print_trade_bills;
      bills && !trade_bills.empty() && Session().DatabaseUpper() == "QUENDA_TAVREL") {
    busy.end();
    bills(trade_bills, false, "", "");
  }
  // The participants' payables report their own failure; success is told only when they too
  // were made.
  const bool participants =
      Cls_Sell_Order().Gerar_Financeiro_Participantes(key, "", "COMISSÃO SOBRE PEDIDO ");
  busy.end();
  if (participants && !run.silent)
    vb::MsgBox("Títulos gerados com sucesso!", vb::vbOKOnly | vb::vbInformation, core::kAppTitle);
}

}  // namespace flow

void frmFluxoVendas_New::Gerar_Financeiro_Padrao(const std::string& key) {
  flow::generate_order_receivables(key, {});
}

void frmFluxoVendas_New::Gerar_Financeiro(const std::string& key, bool silent) {
  flow::generate_order_receivables(key, {.group = true, .silent = silent});
}

void frmFluxoVendas_New::Gerar_Previsao_Tributos(const std::string& key) {
  const std::string cash_flow = Marn_Generic::GetSetting("QUENDA_DAS_CAFL_ID");
  const std::string supplier = Marn_Generic::GetSetting("QUENDA_DAS_DIST_ID");
  const vb::Currency rate = cut2(amount_of(Marn_Generic::GetSetting("QUENDA_DAS_ALIQUOTA")));
  if (vb::Trim(cash_flow).empty() || vb::Trim(supplier).empty() || rate <= vb::Currency()) {
    warn("Função não parametrizada.");
    return;
  }
  // The provision is written as the engine writes an order's participant payables.
  const auto& add = sales::sell_order_services().add_participant_payable;
  if (!add) {
    unavailable("Gerar Previsão de Tributos");
    return;
  }
  if (vb::MsgBox("Confirma geração do título de previsão de tributos?",
                 vb::vbYesNo | vb::vbQuestion, core::kAppTitle) != vb::vbYes)
    return;
  const actions::OrderFinance o = actions::order_finance(key);
  if (!o.found) return;
  ParticipantPayable p;
  p.site = o.site;
  p.documento = "DAS " + o.number;
  p.descricao = p.documento;
  p.dist_fkey = supplier;
  p.emissao = o.regi_date;
  p.vencimento = Marn_Generic::GetServerDate();
  p.valor = rate * cut2(amount_of(o.value)) / vb::Currency::from_units(100);
  p.numero_parcela = sequence(1);
  p.observacao = "GERADO AUTOMATICAMENTE PELO PEDIDO DE VENDA NUMERO " + o.number;
  p.mofi_fkey = o.mofi_fkey;
  p.cash_flow_fkey = cash_flow;
  p.vivi_fkey = key;
  p.cost_centre = actions::site_cost_centre(o.site);
  db::Connection& conn = Session().Connection();
  std::string refusal;
  {
    Marn_Generic::TransactionScope tx(Name() + ".Gerar_Financeiro()");
    // A second run, here or at another workstation, finds the first one's provision.
    actions::lock_order(conn, key);
    if (actions::tax_provisions_of_order(conn, key, p.documento) > 0)
      refusal =
          "Já existe um título de previsão de tributos gerado a partir deste Pedido de "
          "Venda.";
    else if (!add(conn, p))
      refusal = "Não foi possível gerar os títulos. Contacte o suporte técnico.";
    if (refusal.empty())
      tx.commit();
    else
      tx.rollback();
  }
  if (!refusal.empty()) {
    warn(refusal);
    return;
  }
  vb::MsgBox("Título gerado com sucesso.", vb::vbOKOnly | vb::vbInformation, core::kAppTitle);
}

}  // namespace sales
