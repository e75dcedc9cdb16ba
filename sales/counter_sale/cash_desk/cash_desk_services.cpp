#include "sales/counter_sale/cash_desk/cash_desk_services.h"

#include "core/dialogs/frmWork.h"
#include "core/forms/form_instances.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "finance/banks/frmBank_Transfer.h"
#include "finance/dialogs/receipt_entries.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/settlement_desk/settlement_entries.h"
#include "fiscal/nfe/consumer_dialog.h"
#include "fiscal/nfe_events/cfe_sat.h"
#include "invoicing/manual_document/manual_document_save_variant.h"
#include "invoicing/subforms/frm_ConsultaNotaFiscal_Redefinir_Duplicatas.h"
#include "invoicing/workbench/dialogs/frmFaturamento_Cartao.h"
#include "invoicing/workbench/workbench_hooks.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"
#include "finance/cash_desk/Cls_CashDesk.h"
#include "sales/counter_sale/cash_desk/cash_desk_store.h"
#include "sales/counter_sale/cash_desk/frmCFE_Cloud.h"
#include "sales/counter_sale/cash_desk/frmCash_Open.h"
#include "sales/counter_sale/cash_desk/frmCash_MoneyOut.h"
#include "sales/counter_sale/cash_desk/frmCash_Report.h"
#include "sales/counter_sale/cash_desk/frmCashier.h"
#include "sales/counter_sale/cash_desk/frmCloseCash.h"
#include "sales/counter_sale/cash_desk/frmManutencao_Caixa.h"
#include "sales/counter_sale/cash_desk/frmPayment_Option.h"
#include "sales/counter_sale/closing_store.h"
#include "sales/counter_sale/counter_grid.h"
#include "sales/counter_sale/frmPedVenda_Balcao_Fechamento_Cartao.h"
#include "sales/sell_orders/sell_order_records.h"

namespace sales::cash_desk {

void show_cash_screen(const std::string& command) {
  if (command == "Fechar_Caixa" || command == "Sangria" || command == "Suprimento") {
    Forms().unload<frmCloseCash>();
    frmCloseCash& f = Forms().get<frmCloseCash>();
    f.Load();
    f.Abrir(command);
    f.ShowModal();
    Forms().unload<frmCloseCash>();
    return;
  }
  if (command == "Relatorios") {
    Forms().unload<frmCash_Report>();
    frmCash_Report& f = Forms().get<frmCash_Report>();
    f.Load();
    f.ShowModal();
    Forms().unload<frmCash_Report>();
    return;
  }
  if (command == "Manutencao_Caixa") {
    // One console, shown beside the workbench.
    Forms().get<frmManutencao_Caixa>().Show();
    return;
  }
  if (command == "Retirada") {
    Forms().unload<frmCash_MoneyOut>();
    frmCash_MoneyOut& f = Forms().get<frmCash_MoneyOut>();
    f.Load();
    f.ShowModal();
    Forms().unload<frmCash_MoneyOut>();
    return;
  }
  if (command == "Transferencia") {
    // The transfer between bank accounts, beside the workbench.
    Forms().get<finance::banks::frmBank_Transfer>().Show();
  }
}

namespace {

using Card = counter_sale::frmPedVenda_Balcao_Fechamento_Cartao;

// The card dialog for one amount of a card type, starting from `current` when there is one;
// the payment the cashier confirmed, or none.
std::shared_ptr<Cls_CashDesk_Payment> card_payment(const std::string& acpa, vb::Currency amount,
                                                   std::shared_ptr<Cls_CashDesk_Payment> current,
                                                   bool debit) {
  Forms().unload<Card>();
  Card& card = Forms().get<Card>();
  card.Permite_Debido = debit;
  card.Load();
  card.SetTotal(amount.to_double());
  card.Carregar_Detalhe_Parcela(acpa, current);
  card.ShowModal();
  return card.Sucess() ? card.Pegar_Detalhe_Parcela() : nullptr;
}

void install_card_dialogs() {
  // The settlement desk's card receipt, the only one that may be paid by debit.
  finance::settlement::card_split_entry() =
      [](vb::Currency amount) -> std::optional<Cls_CashDesk_Payment> {
    const auto p = card_payment(vb::Trim(Marn_Generic::GetSetting("FINA_BAIXA_CARTAO")), amount,
                                nullptr, true);
    if (!p) return std::nullopt;
    return *p;
  };
  // The redefinition of an invoice's receivables.
  invoicing::card_details_dialog().show =
      [](const std::string& acpa, vb::Currency total,
         const std::optional<invoicing::subforms::CardSplit>& current)
      -> std::optional<invoicing::subforms::CardSplit> {
    std::shared_ptr<Cls_CashDesk_Payment> before;
    if (current) {
      before = std::make_shared<Cls_CashDesk_Payment>();
      before->Acpa_Pkey = current->payment_type;
      before->Crca_Pkey = current->card_operator;
      before->Crdmg_ID = current->crdmg_id;
      before->Cartao_Numero_Autorizacao_ = current->authorisation;
      before->Cartao_Parcela_Final = current->final_instalment;
      for (const auto& i : current->instalments)
        before->Adicionar_Desdobramento(i.due, i.percent.to_double(), i.value.to_double());
    }
    const auto p = card_payment(acpa, total, before, false);
    if (!p) return std::nullopt;
    invoicing::subforms::CardSplit split;
    split.payment_type = p->Acpa_Pkey;
    split.card_operator = p->Crca_Pkey;
    split.crdmg_id = p->Crdmg_ID;
    split.authorisation = p->Cartao_Numero_Autorizacao_;
    split.final_instalment = p->Cartao_Parcela_Final;
    split.value = vb::Currency::from_double(p->Valor);
    for (const auto& d : p->Desdobramento)
      split.instalments.push_back({d.Vencimento, vb::Currency::from_double(d.Percentual),
                                   vb::Currency::from_double(d.Valor)});
    return split;
  };
  // The card identification of a receipt in the portfolio (its brand and authorisation).
  finance::dialogs::card_entry() =
      [](const finance::dialogs::CardRequest& r) -> std::optional<finance::dialogs::CardData> {
    Forms().unload<invoicing::frmFaturamento_Cartao>();
    invoicing::frmFaturamento_Cartao& d = Forms().get<invoicing::frmFaturamento_Cartao>();
    d.Load();
    d.panTipo_Pagamento.SetCaption(r.payment_type);
    d.panValor.SetCaption(counter_sale::currency(r.value));
    d.ShowModal();
    std::optional<finance::dialogs::CardData> out;
    if (d.Sucess()) {
      finance::dialogs::CardData c;
      if (d.cboAdministradora.ListIndex() > 0)
        c.administrator = invoicing::card_entry_key(d.cboAdministradora.Text(), 50);
      c.authorisation = vb::Trim(d.txtAutorizacao.Text());
      out = c;
    }
    Forms().unload<invoicing::frmFaturamento_Cartao>();
    return out;
  };
}

}  // namespace

// The CF-e SAT's consumer and the wait for the cloud SAT's answer.
void install_sat_dialogs() {
  fiscal::SatDialogs& sat = fiscal::sat_dialogs();
  sat.open_coupon = [](const fiscal::SatConsumer& shown) -> std::optional<fiscal::SatConsumer> {
    Forms().unload<fiscal::nfe::frm_ECF_Abertura_Cupom>();
    auto& d = Forms().get<fiscal::nfe::frm_ECF_Abertura_Cupom>();
    d.Load();
    d.Prepare({shown.legal_entity, shown.document, shown.name}, "Abertura de SAT");
    d.ShowModal();
    std::optional<fiscal::SatConsumer> out;
    if (d.Sucess()) out = fiscal::SatConsumer{shown.legal_entity, d.Document(), d.Name()};
    Forms().unload<fiscal::nfe::frm_ECF_Abertura_Cupom>();
    return out;
  };
  sat.cloud_wait = [](const std::string& fiou_pkey, bool cancellation) {
    Forms().unload<frmCFE_Cloud>();
    frmCFE_Cloud& d = Forms().get<frmCFE_Cloud>();
    d.Load();
    d.Cancelamento = cancellation;
    d.Fiou_Pkey = fiou_pkey;
    d.ShowModal();
    const bool found = d.Sucesso;
    Forms().unload<frmCFE_Cloud>();
    return found;
  };
}

void install_cash_desk_services() {
  install_card_dialogs();
  install_sat_dialogs();
  // The opening of a shift for the cashier: a fresh dialog, left loaded when it failed.
  cash_opening_dialog() = [](const std::string& cashier) {
    Forms().unload<frmCash_Open>();
    frmCash_Open& d = Forms().get<frmCash_Open>();
    d.Cashier_Pkey = cashier;
    d.Load();
    d.ShowModal();
    CashOpening out;
    if (!d.Sucess()) {
      out.error = d.Error();
      return out;
    }
    out.opened = true;
    out.cash_desk = d.Cash_Desk();
    Forms().unload<frmCash_Open>();
    return out;
  };
  invoicing::WorkbenchCashDeskServices& w = invoicing::workbench_cash_desk_services();
  w.Has_Cashdesk_Control = [] { return has_cashdesk_control(); };
  w.IsOpen_Cash = [] { return open_shift(Session().Computer); };
  w.OpenCash = [](std::string& bound_key) {
    Cls_CashDesk desk;
    if (!desk.OpenCash()) return false;
    bound_key = desk.CashDesk_Pkey();
    return true;
  };
  w.show = &show_cash_screen;
  // The closing of a counter sale asks the finance engine for rebates and the customer's titles.
  counter_sale::ClosingFinanceServices& closing = counter_sale::closing_finance_services();
  closing.rebate_percent = [](const std::string& acpa, const std::string& brand, int count) {
    return finance::Cls_FinanceMoviment().Account_ToReceive.Pegar_Percentual_Rebate_2(acpa, brand,
                                                                                      count);
  };
  closing.pending_titles = [](const std::string& customer) {
    vb::Currency discounted;
    const vb::Currency pending =
        finance::Cls_FinanceMoviment().Account_ToReceive.GetPendent_New(customer, discounted);
    return pending + discounted;
  };
  closing.has_overdue_titles = [](const std::string& customer, long days) {
    bool over_due = false;
    return finance::Cls_FinanceMoviment().HasAccount_Pendent(2, customer, over_due, days) &&
           over_due;
  };
  // The cash desk's payment options, for the amounts the invoicing run and the vouchers take.
  finance::payment_option_entry() =
      [](vb::Currency amount,
         const finance::CashDeskPayments& payments) -> std::optional<finance::CashDeskPayments> {
    // The wait window, when one is shown, stays out of the way of the dialog.
    frmWork* work = Forms().find<frmWork>();
    const bool hid_work = work && work->Visible();
    if (hid_work) work->SetVisible(false);
    Forms().unload<frmPayment_Option>();
    frmPayment_Option& d = Forms().get<frmPayment_Option>();
    d.Load();
    d.SetTotal(amount);
    d.VoqLoad(payments);
    d.ShowModal();
    std::optional<finance::CashDeskPayments> out;
    if (d.Sucess()) out = d.Pegar_Pagamentos();
    Forms().unload<frmPayment_Option>();
    if (hid_work) work->SetVisible(true);
    return out;
  };
  invoicing::manual::manual_save_services().cash_bank_account = [](const std::string& ws) {
    return cash_bank_account(ws);
  };
}

void add_cash_desk_commands(shell::CommandRegistry& registry) {
  registry.add("CALL_Cadastro_Operadores_Caixa", [] { Forms().get<frmCashier>().Show(); });
}

}  // namespace sales::cash_desk
