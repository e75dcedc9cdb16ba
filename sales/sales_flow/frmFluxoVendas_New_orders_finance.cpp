// The order bar's titles: the receivables of an order's payment plan and the tax provision.
// Each run writes its titles in one transaction that first locks the order and counts its
// titles again, so two workstations never both generate; the titles go through the financial
// engine's builders, installed by the finance area.
#include "core/app_title.h"
#include "core/marn_generic_server_date.h"
#include "core/marn_generic_settings.h"
#include "core/marn_generic_transaction.h"
#include "core/marn_generic_work.h"
#include "core/session_context.h"
#include "core/voq_proc_text.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/currency.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "sales/sales_flow/frmFluxoVendas_New.h"
#include "sales/sales_flow/frmFluxoVendas_New_orders_services.h"
#include "sales/sales_flow/sales_flow_actions_store.h"
#include "sales/sell_orders/Cls_Sell_Order.h"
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
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

// The digits beyond the second decimal cut, not rounded.
vb::Currency cut2(vb::Currency v) { return vb::Currency::from_raw(v.raw() / 100 * 100); }

vb::Currency amount_of(const std::string& text) {
  return vb::Currency::parse(vb::Replace(vb::Trim(text), ",", ".")).value_or(vb::Currency());
}

std::string sequence(int n) { return Voq_Proc::ZeroFill(std::to_string(n), 4); }

}  // namespace

void frmFluxoVendas_New::Gerar_Financeiro_Padrao(const std::string& key) {
  const auto& add = flow::order_action_services().add_receivable;
  if (!add) {
    unavailable("Gerar Financeiro");
    return;
  }
  const actions::OrderFinance o = actions::order_finance(key);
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
  db::Connection& conn = Session().Connection();
  if (actions::receivables_of_order(conn, key) > 0) {
    warn(std::string(kReceivablesExist) + kOnlyOnce);
    return;
  }
  if (ui::MsgBox("Confirma geração dos Títulos?", ui::vbYesNo | ui::vbQuestion, core::kAppTitle) !=
      ui::vbYes)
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
  const vb::Currency total = cut2(amount_of(o.value));
  const vb::DateTime now = Marn_Generic::GetServerDate();
  std::string refusal;
  {
    Marn_Generic::TransactionScope tx(Name() + ".Gerar_Financeiro()");
    actions::lock_order(conn, key);
    if (actions::receivables_of_order(conn, key) > 0)
      refusal = std::string(kReceivablesExist) + kOnlyOnce;
    for (std::size_t i = 0; refusal.empty() && i < plan.size(); ++i) {
      const actions::Installment& p = plan[i];
      const int n = static_cast<int>(i + 1);
      flow::OrderReceivable r;
      r.site = o.site;
      r.documento = o.number + "/" + std::to_string(n);
      r.descricao = Marn_Generic::GetSetting("SELLER_DESC_DEFAULT_TOPA");
      r.cust_fkey = p.customer.empty() ? o.cust_fkey : p.customer;
      r.cost_centre = o.acco_fkey;
      r.foac_fkey = o.foac_fkey;
      r.cash_flow_fkey = o.cafl_fkey;
      r.mofi_fkey = o.mofi_fkey;
      r.payment_type_fkey = p.payment_type;
      r.numero_parcela = sequence(n);
      r.vivi_fkey = vb::Trim(key);
      r.emissao = now;
      r.vencimento = Cls_Sell_Order().GetDueDate(p.key, true);
      r.valor =
          vb::round_half_away(total * amount_of(p.percentage) / vb::Currency::from_units(100), 2);
      std::string title;
      if (!add(r, title))
        refusal = "Não foi possível gerar todas as duplicatas! Contacte o suporte técnico.";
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
  // The participants' payables report their own failure; success is told only when they too
  // were made.
  const bool participants =
      Cls_Sell_Order().Gerar_Financeiro_Participantes(key, "", "COMISSÃO SOBRE PEDIDO ");
  busy.end();
  if (participants)
    ui::MsgBox("Títulos gerados com sucesso!", ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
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
  if (ui::MsgBox("Confirma geração do título de previsão de tributos?",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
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
  ui::MsgBox("Título gerado com sucesso.", ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
}

}  // namespace sales
