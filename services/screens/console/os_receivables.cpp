// Receivables from tagged service orders: one title per installment of each order's payment
// term, each order's titles (and their cheque links) in one transaction. An order that already
// has receivables is skipped, so a rerun of the same batch never makes its titles twice.
#include <fmt/format.h>

#include <cstdlib>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/form_instances.h"
#include "core/services/hook_registry.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "finance/dialogs/portfolio_store.h"
#include "finance/dialogs/receipt_entries.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/clock.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "services/console/os_finance_store.h"
#include "services/screens/console/frmOS_Financeiro.h"
#include "services/screens/console/mod_frmOS_Maintenance.h"

namespace mod_frmOS_Maintenance {

namespace {

using services::console::Installment;
using services::console::ReceivableOrder;

constexpr const char* kWorking = "Gerando títulos a receber...";
constexpr const char* kChequeRegister = "Cadastro de Cheques";
constexpr const char* kNotAll =
    "Não foi possível gerar todas as duplicatas! Contacte o suporte técnico.";
constexpr const char* kChequeRegistered =
    "Já existe um cheque para o mesmo Banco, Agência, Conta Corrente e com este mesmo Número.";

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

// The choices of the dialog.
struct Choice {
  std::string customer, payment_type, branch;
};

// The dialog, proposed from the first order's customer and branch; nullopt when cancelled.
std::optional<Choice> ask_choice(const ReceivableOrder& first) {
  Forms().unload<services::frmOS_Financeiro>();
  std::string site = first.site;
  if (Session().CustomizationId == "QUENDA_CAMBUI" && site == "003") site = "015";
  const std::string working = Session().BranchCode;
  Session().BranchCode = site;
  services::frmOS_Financeiro* dialog = nullptr;
  try {
    dialog = &Forms().get<services::frmOS_Financeiro>();
    dialog->Load();
  } catch (...) {
    Session().BranchCode = working;
    throw;
  }
  Session().BranchCode = working;
  dialog->perCliente.SetCode(first.customer.size() > 2 ? first.customer.substr(2) : "");
  dialog->perCliente.RaiseLookup(ui::kLookupCode);
  dialog->fill_payment_types();
  dialog->ShowModal();
  std::optional<Choice> choice;
  if (dialog->Sucess())
    choice = Choice{dialog->customer_key(), dialog->payment_type(), dialog->branch()};
  Forms().unload<services::frmOS_Financeiro>();
  return choice;
}

std::string setting(const char* key) { return Marn_Generic::GetSetting(key); }

std::string day_text(const vb::DateTime& d) {
  return fmt::format("{:02}/{:02}/{:04}", d.day(), d.month(), d.year());
}

// A title: the rules of the issue movement of a service order's installment.
struct Title {
  const ReceivableOrder& order;
  const Choice& choice;
  int number;
  vb::Currency value;
  vb::DateTime due;
};

bool add_title(const Title& t, std::string& key) {
  finance::Cls_FinanceMoviment fm(Session().Connection());
  finance::Cls_FinanceMoviment_TORE& r = fm.Account_ToReceive;
  r.Filial(t.choice.branch);
  r.BancoPortador_Fkey.clear();
  r.CentroCusto_Fkey = setting("ACCOUNT_DEFAULT");
  r.Cust_Fkey = t.choice.customer;
  const std::string now =
      vb::Format(db::Value(Marn_Generic::GetServerDate()), "dd/mm/yyyy hh:nn:ss");
  r.DataEmissao = now;
  r.DataImpressao = now;
  r.DataVencimento = day_text(t.due);
  r.Descricao = setting("SELLER_DESC_DEFAULT_TOPA");
  r.Documento = "AS" + t.order.number + "/" + std::to_string(t.number);
  r.Mofi_Fkey = "010001";
  r.NumeroParcela = fmt::format("{:04}", t.number);
  r.PlanoContas_Fkey = setting("FLOW_ACCOUNT_DEFAULT");
  const std::string flow = setting("OS_CAFL_RECEBER");
  r.Cash_Flow_Fkey = flow.empty() ? setting("CASH_FLOW_DEFAULT") : flow;
  r.ValorEmissao = t.value;
  r.Tyde_Fkey = "2";
  r.Stde_Fkey = "2";
  r.Payment_Type_Fkey = t.choice.payment_type;
  r.Oser_Fkey = t.order.key;
  return r.Add(false, key);
}

// One order's titles in one transaction; the refusal told when one could not be added (nothing
// of the order stays then), empty when done. An order another run gave its titles meanwhile is
// left as it is.
std::string generate_order(const ReceivableOrder& order, const Choice& choice) {
  const std::vector<Installment> parts = services::console::installments(order.term);
  if (parts.empty()) return {};
  const vb::DateTime today = vb::Now().date_part();
  std::vector<vb::Currency> values;
  vb::Currency percents, shared;
  for (const Installment& p : parts) {
    values.push_back(installment_value(order.invoiced, p.percent));
    percents += p.percent;
    shared += values.back();
  }
  // The last installment takes what the rounded others leave of the term's whole share, so the
  // titles add up to the invoiced value (cut to the cent) to the cent.
  values.back() += installment_value(order.invoiced, percents) - shared;
  // The cheques are asked before the transaction; they are registered in it with the titles
  // they pay, so a failed order leaves neither.
  std::vector<std::optional<finance::dialogs::ChequeData>> cheques(parts.size());
  if (!choice.payment_type.empty() && services::console::takes_cheques(choice.payment_type))
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const vb::DateTime due = vb::DateAdd("d", parts[i].days, today);
      cheques[i] = finance::dialogs::cheque_entry()({values[i], due});
      if (!cheques[i])
        return "O cheque da parcela " + std::to_string(i + 1) + " da OS " + order.number +
               " não foi informado. A geração dos títulos foi interrompida nesta OS.";
    }
  Marn_Generic::TransactionScope tx("mod_frmOS_Maintenance.OS_Gerar_Financeiro()");
  if (services::console::lock_and_has_receivables(Session().Connection(), order.key)) {
    tx.rollback();
    return {};
  }
  for (std::size_t i = 0; i < parts.size(); ++i) {
    std::string key;
    if (!add_title({order, choice, static_cast<int>(i + 1), values[i],
                    vb::DateAdd("d", parts[i].days, today)},
                   key)) {
      tx.rollback();
      return kNotAll;
    }
    if (cheques[i] && finance::dialogs::register_cheque(*cheques[i], key).empty()) {
      tx.rollback();
      return kChequeRegistered;
    }
  }
  tx.commit();
  return {};
}

}  // namespace

vb::Currency installment_value(vb::Currency invoiced, vb::Currency percent) {
  // The total cut to two decimals, times the percentage, rounded to cents (halves away from
  // zero); each installment on its own, with no remainder moved between them.
  const __int128 cut = invoiced.raw() / 100 * 100;     // 1/10,000
  const __int128 product = cut * percent.raw() / 100;  // 1/100,000,000
  const __int128 unit = 1000000;                       // one cent in 1/100,000,000
  const __int128 cents =
      (product < 0 ? -1 : 1) * ((product < 0 ? -product : product) + unit / 2) / unit;
  return vb::Currency::from_raw(static_cast<std::int64_t>(cents * 100));
}

void OS_Gerar_Financeiro(const std::string& sTag) {
  if (ui::MsgBox("Confirma geração dos Títulos?", ui::vbYesNo | ui::vbQuestion, core::kAppTitle) !=
      ui::vbYes)
    return;
  Marn_Generic::BusyWork busy(kWorking);
  const std::vector<ReceivableOrder> orders = services::console::receivable_orders(sTag);
  if (orders.empty()) {
    busy.end();
    return warn("Não existem títulos a serem gerados!");
  }
  busy.end();
  const std::optional<Choice> choice = ask_choice(orders.front());
  if (!choice) return;
  // Titles paid by cheque need their cheques registered: without the cheque register nothing
  // is made, rather than titles that say cheque with no cheque behind them.
  if (!choice->payment_type.empty() && !finance::dialogs::cheque_entry() &&
      services::console::takes_cheques(choice->payment_type))
    return core::services::show_not_built(kChequeRegister);
  // The cheques' entry forms are not shown under the hourglass.
  if (choice->payment_type.empty() || !services::console::takes_cheques(choice->payment_type))
    busy.message(kWorking);
  for (const ReceivableOrder& order : orders)
    if (const std::string refusal = generate_order(order, *choice); !refusal.empty()) {
      busy.end();
      return warn(refusal);
    }
  busy.end();
  ui::MsgBox("Títulos gerados com sucesso!", ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
}

}  // namespace mod_frmOS_Maintenance
