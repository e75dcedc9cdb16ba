/*
 * Checks the initial change, asks for confirmation and opens the cash shift. Form_Load finds the
 * cash account and writes its balance into panSaldo; cmdOpen_Click compares the change with that
 * caption and OpenCash computes the adjustment from it, so both work on the balance the cashier
 * saw. Hiding the balance turns off the warning and the adjustment alike. The form ends with Hide
 * because the caller still reads Sucess, Cash_Desk and Error from it.
 */
#include "sales/screens/counter_sale/cash_desk/frmCash_Open.h"

#include <exception>

#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/frmGeneric_Report.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "finance/cash_desk/cash_desk_store.h"
#include "finance/cash_desk/cash_postings.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/ui/progress_bar.h"
#include "platform/vb/dates.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "products/screens/labels/frmEtiquetas_New.h"
#include "sales/counter_sale/cash_desk/opening_checks_store.h"
#include "sales/screens/counter_sale/cash_desk/cash_amounts.h"

namespace sales::cash_desk {

namespace {
constexpr const char* kSource = "frmCash_Open.OpenCash()";

bool ask(const std::string& text) {
  return ui::MsgBox(text, ui::vbYesNo | ui::vbQuestion, core::kAppTitle) == ui::vbYes;
}
}  // namespace

frmCash_Open::frmCash_Open() : ui::Form("frmCash_Open") {
  SetCaption("Abertura de Caixa");
  panSaldo.SetAlignment(ui::vbRightJustify);
  txtTrocoInicial.SetAlignment(ui::vbRightJustify);
  ui::Placement(*this)
      .row()
      .field("Operador de Caixa:", panCash_Code)
      .field(panCash_Desc)
      .done()
      .field("Conta Caixa Movimentada:", panAccount_Code)
      .field("Saldo Atual:", panSaldo)
      .field("Troco Inicial:", txtTrocoInicial)
      .buttons({cmdOpen, cmdCancelar});
  cmdOpen.SetDefault(true);
  cmdOpen.Click = [this] { cmdOpen_Click(); };
  cmdCancelar.SetCancel(true);
  cmdCancelar.Click = [this] { Hide(); };
  // Text that is not an amount keeps the user in the field. The sign is not tested here but in
  // cmdOpen_Click.
  txtTrocoInicial.Validate = [this](bool& cancel) {
    const std::optional<vb::Currency> v = typed_amount(txtTrocoInicial.Text());
    if (!v) {
      cancel = true;
      return;
    }
    txtTrocoInicial.SetText(standard(*v));
  };
}

bool frmCash_Open::hidden_balance() const {
  return Marn_Generic::GetSetting("CASH_TROCO_OCULTO") == "1";
}

void frmCash_Open::Form_Load() {
  Voq_Proc::CenterForm(*this);
  const std::string employee = user_employee(Session().UserKey);
  // The code follows five characters of company and site in the key; a key with nothing after them
  // shows an empty code.
  panCash_Code.SetCaption(employee.size() > 5 ? employee.substr(5) : std::string());
  const std::optional<Cashier> c = cashier(employee);
  panCash_Desc.SetCaption(c ? c->alias : std::string());
  account_ = cash_bank_account(Session().Computer);
  panAccount_Code.SetCaption(bank_account_code(account_));
  if (!hidden_balance()) {
    const vb::Currency balance =
        account_.empty() ? vb::Currency() : finance::Cls_FinanceMoviment().GetSaldo(account_, 1);
    panSaldo.SetCaption(standard(balance));
    txtTrocoInicial.SetText(standard(balance));
    // The lock applies only while the balance is shown: the change then equals the balance and no
    // adjustment is due. With a hidden balance the field starts at zero and must stay open for
    // typing.
    if (Marn_Generic::GetSetting("CASH_LOCK_TROCO_INICIAL") == "1") txtTrocoInicial.SetLocked(true);
  } else {
    panSaldo.SetCaption(standard(vb::Currency()));
    txtTrocoInicial.SetText(standard(vb::Currency()));
  }
}

void frmCash_Open::Form_Activate() {
  Voq_Proc::SafeSetFocus(&txtTrocoInicial);
  txtTrocoInicial.SetSelStart(0);
}

void frmCash_Open::cmdOpen_Click() {
  const std::optional<vb::Currency> change = typed_amount(txtTrocoInicial.Text());
  if (!change || *change < vb::Currency()) {
    ui::MsgBox("Informe um valor válido para o troco inicial.", ui::vbOKOnly | ui::vbExclamation,
               core::kAppTitle);
    Voq_Proc::SafeSetFocus(&txtTrocoInicial);
    return;
  }
  txtTrocoInicial.SetText(standard(*change));
  if (!ask("Confirma abertura do caixa ?\r\n\r\nTroco Inicial: " + txtTrocoInicial.Text())) return;
  // With a hidden balance panSaldo shows a zero that is not the real balance, so a comparison with
  // it would raise a false warning.
  if (!hidden_balance() && *change != amount_or_zero(panSaldo.Caption()) &&
      !ask("ATENÇÃO! O valor de troco inicial está diferente do saldo existente na conta caixa. "
           "Confirma alteração do saldo atual?"))
    return;
  // These checks come before OpenCash, so its transaction is not open while their windows wait for
  // the user. Declining the labels leaves the dialog open with no shift written.
  if (Session().DatabaseUpper() == "QIX_SOVRENA") {
    Avisar_OS_Pronto_Retirada();
    if (!Verificar_Etiquetas_Preco()) return;
  }
  sucess_ = OpenCash();
  if (sucess_) error_.clear();
  // The dialog hides after a failure too; Sucess tells the caller the outcome and Error the
  // reason.
  Hide();
}

void frmCash_Open::Avisar_OS_Pronto_Retirada() {
  db::Recordset orders = old_ready_service_orders(Session().BranchCode);
  if (orders.EOF_()) return;
  // A report form left from earlier use is dropped first, so the list starts on a fresh one.
  Forms().unload<frmGeneric_Report>();
  frmGeneric_Report& list = Forms().get<frmGeneric_Report>();
  list.HideOnClose(false);
  list.Load();
  list.SetCaption("Ordens de Serviço PRONTO PARA RETIRADA com mais de 90 dias");
  ui::MsgBox(
      "ATENÇÃO! Há Ordens de Serviço no status 015-PRONTO PARA RETIRADA há mais de 90 dias, cujas "
      "peças devem ser remetidas à central.",
      ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
  list.BindRecordset(orders);
  const int widths[] = {18, 18, 50, 14};
  // Stops at the shorter of the two: three columns take the first three widths, and a fifth column
  // would keep its own.
  for (int i = 0; i < list.rptGeneric.Columns().Count() && i < 4; ++i)
    list.rptGeneric.Columns().Column(i).SetWidth(widths[i]);
  list.rptGeneric.Populate();
  list.ShowModal();
  Forms().unload<frmGeneric_Report>();
}

// True lets the opening go on: there was nothing to relabel, or the labels window was shown and
// closed, whether or not labels were printed from it.
bool frmCash_Open::Verificar_Etiquetas_Preco() {
  const std::vector<std::pair<std::string, std::string>> batches =
      batches_to_relabel(Session().BranchCode);
  if (batches.empty()) return true;
  if (!ask("Alguns produtos sofreram alteração de preço, deseja reimprimir as etiquetas?"))
    return false;
  Forms().unload<products::labels::frmEtiquetas_New>();
  auto& labels = Forms().get<products::labels::frmEtiquetas_New>();
  labels.Nao_Recarregar(true);
  labels.Load();
  {
    // The inner block ends the busy notice before the labels window opens for the user.
    Marn_Generic::BusyWork busy("Carregando...");
    // Without a main window or a bar the products are still added, just with no progress shown.
    ui::ProgressBar* progress = core::main_window() ? core::main_window()->progress_bar() : nullptr;
    if (progress) progress->SetMax(static_cast<int>(batches.size()));
    for (std::size_t i = 0; i < batches.size(); ++i) {
      if (progress) progress->SetValue(static_cast<int>(i + 1));
      ui::DoEvents();
      labels.Add_Product(batches[i].first, batches[i].second, 1);
    }
  }
  labels.ShowModal();
  Forms().unload<products::labels::frmEtiquetas_New>();
  return true;
}

// A std::exception from a step inside becomes a false result, with its text in error_ and
// cash_desk_ emptied.
bool frmCash_Open::OpenCash() {
  try {
    if (vb::Trim(account_).empty())
      throw vb::RuntimeError(-1, "Esta estação de trabalho não possui conta caixa.", kSource);
    // One instant serves both the shift's year and the adjustment, so the two cannot fall on
    // different sides of a year's end.
    const vb::DateTime now = vb::Now();
    const vb::Currency change = amount_or_zero(txtTrocoInicial.Text());
    // The sign gives the direction: a change of 150.00 over a balance of 120.00 gives 30.00, and a
    // change of 100.00 gives -20.00. Zero posts no adjustment, which is also how a hidden balance
    // skips it.
    const vb::Currency difference =
        hidden_balance() ? vb::Currency() : change - amount_or_zero(panSaldo.Caption());
    Marn_Generic::TransactionScope tx(kSource);
    Opening o;
    o.cashier_key = Cashier_Pkey;
    o.workstation = Session().Computer;
    o.bank_account = account_;
    o.initial_change = change;
    o.year = vb::Year(now);
    const OpenedShift opened = insert_shift(o);
    // A refused adjustment throws before the commit, so the shift just inserted does not stay
    // without it.
    if (difference != vb::Currency() &&
        !post_signed_adjustment(account_, difference, "ABERTURA DE CAIXA - ", now))
      throw vb::RuntimeError(-1, "Não foi possível ajustar o saldo da conta caixa.", kSource);
    tx.commit();
    // The key is handed out only after the commit, so the caller does not receive a shift that was
    // undone.
    cash_desk_ = opened.key;
    return true;
  } catch (const std::exception& e) {
    // The scope undid the counter, the shift and the adjustment together.
    error_ = e.what();
    cash_desk_.clear();
    return false;
  }
}

}  // namespace sales::cash_desk
