#include "sales/screens/counter_sale/cash_desk/cash_desk_services.h"

#include "core/screens/dialogs/frmWork.h"
#include "core/screens/forms/form_instances.h"
#include "core/services/hook_registry.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "finance/cash_desk/Cls_CashDesk.h"
#include "finance/cash_desk/cash_desk_store.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/settlement_desk/card_split_entry.h"
#include "fiscal/nfe_events/cfe_sat.h"
#include "fiscal/screens/nfe/consumer_dialog.h"
#include "invoicing/manual_document/manual_document_save_variant.h"
#include "invoicing/workbench/workbench_hooks.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"
#include "sales/counter_sale/cash_desk_hooks.h"
#include "sales/counter_sale/closing_store.h"
#include "sales/screens/counter_sale/cash_desk/frmCFE_Cloud.h"
#include "sales/screens/counter_sale/cash_desk/frmCash_MoneyOut.h"
#include "sales/screens/counter_sale/cash_desk/frmCash_Open.h"
#include "sales/screens/counter_sale/cash_desk/frmCash_Report.h"
#include "sales/screens/counter_sale/cash_desk/frmCashier.h"
#include "sales/screens/counter_sale/cash_desk/frmCloseCash.h"
#include "sales/screens/counter_sale/cash_desk/frmManutencao_Caixa.h"
#include "sales/screens/counter_sale/cash_desk/frmPayment_Option.h"
#include "sales/screens/counter_sale/counter_grid.h"
#include "sales/screens/counter_sale/frmPedVenda_Balcao_Fechamento_Cartao.h"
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
    const CashDeskScreens& screens = cash_desk_screens();
    if (!screens.bank_transfer) return core::services::show_not_built("Transferência Bancária");
    screens.bank_transfer();
  }
}

namespace {

void install_card_dialogs() {
  // The settlement desk's card receipt, the only one that may be paid by debit.
  finance::settlement::card_split_entry() =
      [](vb::Currency amount) -> std::optional<Cls_CashDesk_Payment> {
    const auto p = counter_sale::card_payment(
        vb::Trim(Marn_Generic::GetSetting("FINA_BAIXA_CARTAO")), amount, nullptr, true);
    if (!p) return std::nullopt;
    return *p;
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
