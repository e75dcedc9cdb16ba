/*
 * Connects the cheque hooks of the receipts, the sales orders and the cash desk to modal forms,
 * and registers the menu command that opens the cheque console. Each opener loads and fills a
 * form, shows it, copies the result out and only then unloads it, giving none when the user gives
 * up. The receipt and order hooks return just the cheque's data, which is registered later by
 * whoever posts the money, while the new-cheque and cash-desk hooks return the key of a cheque
 * already registered. The hooks must be installed before a screen asks for a cheque, which
 * registering the commands also does.
 */
#include "finance/screens/cheques/forms/cheque_commands.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "finance/cheques/cheque_dialogs.h"
#include "finance/dialogs/portfolio_store.h"
#include "finance/dialogs/receipt_entries.h"
#include "finance/screens/cheques/forms/frmAccount_Class_Paym.h"
#include "finance/screens/cheques/forms/frmCad_Cheques.h"
#include "finance/screens/cheques/forms/frmCheck_Maintenance.h"
#include "finance/screens/cheques/forms/frmPayment_Cheque_Pre.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/counter_sale/cash_desk_hooks.h"
#include "sales/sales_flow/frmFluxoVendas_New_orders_services.h"

namespace finance::cheques {

namespace {

std::optional<std::string> register_new_cheque() {
  frmCad_Cheques& f = Forms().renew<frmCad_Cheques>();
  f.SetHideOnSave(true);
  f.ShowModal();
  std::optional<std::string> key;
  // A success without a key counts as none, so callers never get an empty key. The copy is taken
  // while the form still exists.
  if (f.Sucess() && !f.CurrentKey().empty()) key = f.CurrentKey();
  Forms().unload<frmCad_Cheques>();
  return key;
}

// The cheque of a receipt line: its value fixed, its day fixed for a cheque for today, else
// from tomorrow on. Only the data is taken: the receipt registers it in its transaction.
std::optional<dialogs::ChequeData> receipt_cheque(const dialogs::ChequeRequest& r) {
  frmCad_Cheques& f = Forms().renew<frmCad_Cheques>();
  f.SetHideOnSave(true);
  f.SetEntryOnly(true);
  // Loaded before the fields are set, so that the form's own load code cannot overwrite the value
  // and day given here.
  f.Load();
  f.txtValor.SetText(vb::Format(db::Value(r.value), "#,##0.00"));
  f.txtValor.SetEnabled(false);
  if (r.fixed_day) {
    f.dtpData.SetValue(r.fixed_day->date_part());
    f.dtpData.SetEnabled(false);
  } else {
    // Counted from the server's date, not the workstation's: on 10 March the first day offered,
    // and the earliest accepted, is 11 March.
    const vb::DateTime tomorrow = vb::DateAdd("d", 1, Marn_Generic::GetServerDate().date_part());
    f.dtpData.SetValue(tomorrow);
    f.dtpData.SetMinDate(tomorrow);
  }
  f.cmdAdd.SetEnabled(false);
  f.cmdRemove.SetEnabled(false);
  f.cmdClear.SetEnabled(false);
  f.ShowModal();
  std::optional<dialogs::ChequeData> data;
  if (f.Sucess()) {
    dialogs::ChequeData d;
    d.bank = vb::Trim(f.txtBank_code.Text());
    d.agency = vb::Trim(f.txtSite.Text());
    d.account = vb::Trim(f.txtCC.Text());
    d.number = vb::Trim(f.txtDocu_Numb.Text());
    d.drawer = vb::Trim(f.txtSacado.Text());
    d.drawer_kind = f.optJuridica.Value() ? "J" : "F";
    d.docu_01 = f.mskDocu_01.ClipText();
    d.docu_02 = f.txtDocu_02.Text();
    d.date = f.dtpData.Value().value_or(vb::DateTime()).date_part();
    // Taken from the request and not read back from the locked text box, so the amount does not
    // depend on its formatting.
    d.value = r.value;
    data = d;
  }
  Forms().unload<frmCad_Cheques>();
  return data;
}

std::optional<std::vector<std::string>> predated_cheques(vb::DateTime due, vb::Currency value) {
  frmPayment_Cheque_Pre& f = Forms().renew<frmPayment_Cheque_Pre>();
  f.Load();
  f.SetVencimento(due);
  f.SetValorParcela(value);
  f.ShowModal();
  std::optional<std::vector<std::string>> keys;
  // None means that the dialog was given up; callers can tell it from a confirmed list.
  if (f.Sucess()) keys = f.Cheques();
  Forms().unload<frmPayment_Cheque_Pre>();
  return keys;
}

// The classified receipt of a title: the dialog's split, none when given up.
std::optional<ClassifiedReceipt> classified_receipt(vb::Currency total,
                                                    const std::string& seto_pkey) {
  frmAccount_Class_Paym& f = Forms().renew<frmAccount_Class_Paym>();
  // The order matters: loading builds the grid's rows, the total must be known next, and the
  // instalment's key then puts that total in the row of its payment type.
  f.Load();
  f.SetTotal(total);
  f.SetSeto_Pkey(seto_pkey);
  f.ShowModal();
  std::optional<ClassifiedReceipt> receipt;
  if (f.Sucess()) receipt = f.Receipt();
  Forms().unload<frmAccount_Class_Paym>();
  return receipt;
}

// Filled by position, and the two structures order their fields differently: here the account
// follows the value, while in the order's cheque it comes third. Most fields are texts, so a
// swapped pair would still compile.
dialogs::ChequeData cheque_data(const sales::flow::OrderCheque& c) {
  return {c.bank,  c.agency,  c.number,      c.drawer,  c.date,
          c.value, c.account, c.drawer_kind, c.docu_01, c.docu_02};
}

}  // namespace

// The hooks capture nothing from this call, so they stay valid after it returns, and a second call
// merely sets them again.
void install_cheque_dialogs() {
  new_cheque_dialog() = register_new_cheque;
  predated_cheques_dialog() = predated_cheques;
  classified_receipt_dialog() = classified_receipt;
  dialogs::cheque_entry() = receipt_cheque;
  // The sales order's instalments paid by cheque: the cheque of each, for its value and due
  // day, registered with its receivable in the titles' transaction.
  sales::flow::OrderActionServices& sales = sales::flow::order_action_services();
  sales.cheque_entry = [](vb::Currency value,
                          const vb::DateTime& due) -> std::optional<sales::flow::OrderCheque> {
    // The due day is always passed as the fixed day, so an order's cheque has its date locked and
    // never takes the branch that starts from tomorrow.
    const std::optional<dialogs::ChequeData> d = receipt_cheque({value, due.date_part()});
    if (!d) return std::nullopt;
    return sales::flow::OrderCheque{d->bank,        d->agency,  d->account, d->number, d->drawer,
                                    d->drawer_kind, d->docu_01, d->docu_02, d->date,   d->value};
  };
  sales.register_cheque = [](const sales::flow::OrderCheque& c, const std::string& receivable) {
    return dialogs::register_cheque(cheque_data(c), receivable);
  };
  // The cash desk's cheque of a payment: the value fixed, dated today when on sight and from
  // tomorrow on otherwise, hidden on saving so that its key comes back.
  sales::cash_desk::cash_desk_screens().register_cheque =
      [](vb::Currency amount, bool on_sight) -> std::optional<sales::cash_desk::RegisteredCheque> {
    // Drops an instance left from an earlier use, so that the one fetched next starts without its
    // values or result.
    Forms().unload<frmCad_Cheques>();
    frmCad_Cheques& f = Forms().get<frmCad_Cheques>();
    f.Load();
    f.txtValor.SetText(vb::Format(amount.to_double(), "Standard"));
    f.txtValor.SetEnabled(false);
    f.SetValorLimite(amount);
    f.SetHideOnSave(true);
    for (ui::CommandButton* b : {&f.cmdAdd, &f.cmdRemove, &f.cmdClear}) b->SetEnabled(false);
    const vb::DateTime today = vb::Date();
    if (on_sight) {
      f.dtpData.SetValue(today);
      f.dtpData.SetEnabled(false);
    } else {
      f.dtpData.SetMinDate(vb::DateAdd("d", 1, today));
      f.dtpData.SetValue(vb::DateAdd("d", 1, today));
    }
    f.ShowModal();
    f.dtpData.SetMinDate(std::nullopt);
    if (!f.Sucess()) {
      Forms().unload<frmCad_Cheques>();
      return std::nullopt;
    }
    const vb::DateTime date = f.dtpData.Value().value_or(today).date_part();
    sales::cash_desk::RegisteredCheque out;
    // Days from today to the cheque's date: one dated 15 March and taken on 10 March gives 5, one
    // on sight gives 0. An empty date falls back to today and also gives 0.
    out.days = static_cast<int>(vb::DateDiff("d", today, date));
    out.key = vb::Trim(f.CurrentKey());
    Forms().unload<frmCad_Cheques>();
    return out;
  };
}

void add_cheque_commands(shell::CommandRegistry& registry) {
  // The cheque console, the form's one instance shown modeless.
  registry.add("CALL_Financ_Cheques", [] { Forms().get<frmCheck_Maintenance>().Show(); });
  install_cheque_dialogs();
}

}  // namespace finance::cheques
