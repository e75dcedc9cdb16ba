#include "sales/counter_sale/cash_desk/cash_desk_services.h"

#include "core/services/hook_registry.h"
#include "core/session/session_context.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "invoicing/manual_document/manual_document_save_variant.h"
#include "invoicing/workbench/workbench_hooks.h"
#include "platform/ui/form_registry.h"
#include "sales/counter_sale/cash_desk/Cls_CashDesk.h"
#include "sales/counter_sale/cash_desk/cash_desk_store.h"
#include "sales/counter_sale/cash_desk/frmCash_MoneyOut.h"
#include "sales/counter_sale/cash_desk/frmCashier.h"
#include "sales/counter_sale/cash_desk/frmCloseCash.h"
#include "sales/counter_sale/cash_desk/frmPayment_Option.h"
#include "sales/counter_sale/closing_store.h"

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
  if (command == "Relatorios") return core::services::show_not_built("Relatórios de Caixa");
  if (command == "Manutencao_Caixa") return core::services::show_not_built("Manutenção de Caixa");
  if (command == "Retirada") {
    Forms().unload<frmCash_MoneyOut>();
    frmCash_MoneyOut& f = Forms().get<frmCash_MoneyOut>();
    f.Load();
    f.ShowModal();
    Forms().unload<frmCash_MoneyOut>();
    return;
  }
  core::services::show_not_built("Transferência de Caixa");
}

void install_cash_desk_services() {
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
    Forms().unload<frmPayment_Option>();
    frmPayment_Option& d = Forms().get<frmPayment_Option>();
    d.Load();
    d.SetTotal(amount);
    d.VoqLoad(payments);
    d.ShowModal();
    std::optional<finance::CashDeskPayments> out;
    if (d.Sucess()) out = d.Pegar_Pagamentos();
    Forms().unload<frmPayment_Option>();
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
