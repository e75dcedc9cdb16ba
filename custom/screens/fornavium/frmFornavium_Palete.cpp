/*
 * Takes a number of pallets typed by the user and posts their return against one receivable,
 * together with a credit payable for the driver. Loading the form reads the pallet value from the
 * settings, and VoqLoad then fills the panels and keeps the pending value and the finance type
 * that posting depends on. Each change of the typed quantity recalculates the amounts and the
 * credit's description, which is later stored as shown. Posting checks the input, asks for
 * confirmation, and then repeats the pending check under a row lock inside the transaction that
 * holds both writes.
 */
#include "custom/screens/fornavium/frmFornavium_Palete.h"

#include <fmt/format.h>

#include <cmath>
#include <exception>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "custom/fornavium/pallet_return_store.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"

namespace custom {
namespace {

namespace store = pallet_return_store;

// The credit is a fixed amount per pallet, independent of the configured pallet value: 10 pallets
// give 5.00.
constexpr double kCreditPerPallet = 0.50;
constexpr const char* kDriverSupplier = "01000461";
constexpr const char* kDriverCashFlow = "010010094";
constexpr const char* kReturnFinanceType = "010004";

// A number read as the forms read one, cut (not rounded) to two decimals whatever the
// workstation's decimal mark.
double cut2(const db::Value& value) {
  // Cutting means 12.349 becomes 12.34 and 12.999 becomes 12.99, so a figure is not raised above
  // what was stored or typed.
  return vb::round_by_rule(Marn_Generic::SqlNumberValue(value, 6), 2, vb::RoundingRule::Cut);
}
std::string currency(double value) {
  return vb::Format(db::Value(vb::Currency::from_double(value)), "Currency");
}
// A pallet count as a plain number, without fixed decimals.
std::string count(double value) {
  // Four decimals are written and the trailing zeros removed: 12.5 goes from "12.5000" to "12.5"
  // and is shown as "12,5".
  std::string text = fmt::format("{:.4f}", value);
  while (!text.empty() && text.back() == '0') text.pop_back();
  // A whole number is left with a bare point, as in "10.", which is dropped here. Because the zero
  // removal stops at that point, the zero of 10 itself survives.
  if (!text.empty() && text.back() == '.') text.pop_back();
  return vb::Replace(text, ".", ",");
}
void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

}  // namespace

frmFornavium_Palete::frmFornavium_Palete() : ui::Form("frmFornavium_Palete") {
  SetCaption("Devolução de Paletes");
  ui::Placement(*this).wide(fraTitulo).wide(fraCredito).buttons({cmdLancar, cmdCancelar});
  ui::Placement(fraTitulo)
      .row()
      .field("Sacado:", panCust_Code)
      .field(panCust_Alia)
      .done()
      .row()
      .field(lblValores)
      .field(lblPaletes)
      .done()
      .row()
      .field("Emitido:", panEmitido_Valor)
      .field(panEmitido_Palete)
      .done()
      .row()
      .field("Devolvido:", panDevolvido_Valor)
      .field(panDevolvido_Palete)
      .done()
      .row()
      .field("Pendente:", panPendente_Valor)
      .field(panPendente_Palete)
      .done()
      .row()
      .field("Devolver:", panDevolver_Valor)
      .field(txtDevolver_Palete)
      .done()
      .field("Data:", dtpDataMovimento);
  ui::Placement(fraCredito)
      .field("Nº Vale:", txtNumero_Vale_Devolucao)
      .row()
      .field("Descrição:", panDescricao)
      .done()
      .field("Valor:", panCredito_Valor);
  txtDevolver_Palete.SetMaxLength(12);
  txtNumero_Vale_Devolucao.SetMaxLength(20);
  panDescricao.SetLocked(true);
  panDescricao.SetMaxLength(60);
  panDescricao.SetTabStop(false);
  // The amounts and the description are refreshed on each change of the quantity, and the
  // description in the panel is what posting sends to the payable.
  txtDevolver_Palete.Change = [this] { Calcular_Devolucao(); };
  cmdLancar.Click = [this] { cmdLancar_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
}

void frmFornavium_Palete::Form_Load() {
  Voq_Proc::CenterForm(*this);
  pallet_value_ = cut2(db::Value(Marn_Generic::GetSetting("FORNAVIUM_VALOR_PALETE")));
  dtpDataMovimento.SetValue(vb::Now());
}

void frmFornavium_Palete::Form_Activate() { Voq_Proc::SafeSetFocus(&txtDevolver_Palete); }

void frmFornavium_Palete::VoqLoad(const std::string& key) {
  // Form_Load reads the pallet value, so the form has to be loaded before the check and the
  // divisions below.
  if (!loaded()) Load();
  key_ = key;
  const std::optional<store::Receivable> r = store::receivable(Session().Connection(), key);
  if (!r) {
    warn("OC não localizada!");
    cmdLancar.SetEnabled(false);
    return;
  }
  // Every figure divides by the pallet value: without one nothing can be posted.
  if (pallet_value_ <= 0) {
    warn(
        "O valor do palete não está configurado (FORNAVIUM_VALOR_PALETE): não é possível "
        "devolver paletes.");
    cmdLancar.SetEnabled(false);
    return;
  }
  carrier_ = r->carrier_alia;
  order_number_ = r->order_number;
  panCust_Code.SetCaption(r->cust_code);
  panCust_Alia.SetCaption(r->cust_alia);
  const double issued = cut2(db::Value(r->issued));
  const double returned = cut2(db::Value(r->returned));
  pending_ = cut2(db::Value(r->pending));
  // Pallet counts are not read from the receivable but derived from its money values: 100.00
  // issued at a pallet value of 25.00 shows 4 pallets.
  panEmitido_Valor.SetCaption(currency(issued));
  panEmitido_Palete.SetCaption(count(issued / pallet_value_));
  panDevolvido_Valor.SetCaption(currency(returned));
  panDevolvido_Palete.SetCaption(count(returned / pallet_value_));
  panPendente_Valor.SetCaption(currency(pending_));
  panPendente_Palete.SetCaption(count(pending_ / pallet_value_));
  panDevolver_Valor.SetCaption(currency(0));
  // Set last, after both early returns, so a first load that stops early leaves it empty and
  // posting refuses on that as well as through the disabled button.
  return_type_ = kReturnFinanceType;
}

double frmFornavium_Palete::pallets() const {
  return cut2(db::Value(vb::Trim(txtDevolver_Palete.Text())));
}

void frmFornavium_Palete::Calcular_Devolucao() {
  const double q = pallets();
  panDevolver_Valor.SetCaption(currency(q * pallet_value_));
  panCredito_Valor.SetCaption(currency(q * kCreditPerPallet));
  const double typed =
      Marn_Generic::SqlNumberValue(db::Value(vb::Trim(txtDevolver_Palete.Text())), 6);
  const std::string number = vb::Trim(order_number_);
  // Val turns the order number into an integer, which drops leading zeros: "000123" is described
  // as 123. An empty number stays empty rather than becoming 0.
  const std::string order =
      number.empty() ? std::string() : std::to_string(static_cast<long long>(vb::Val(number)));
  panDescricao.SetText(carrier_ + " " + std::to_string(static_cast<long long>(std::trunc(typed))) +
                       (q == 1 ? " PALETE " : " PALETES ") + order + " " + panCust_Alia.Caption());
}

// The cheap checks on the typed fields come first, then the user's rights, the confirmation and
// the pending value; nothing is written before all of them have passed.
void frmFornavium_Palete::cmdLancar_Click() {
  const std::string voucher = vb::Trim(txtNumero_Vale_Devolucao.Text());
  if (voucher.empty()) return warn("Informe o número do vale.");
  const double q = pallets();
  // Written as a negated comparison so that anything not greater than zero is refused. A quantity
  // below 0.01 is cut to zero and stops here too.
  if (!(q > 0)) return warn("Informe a quantidade de vales.");
  if (return_type_.empty()) return warn("OC não localizada!");
  // This right works in reverse: having it blocks the user from posting.
  if (Cls_Security().HasFunctionAcess("BLOQUEAR BOTÃO MOVIMENTAR"))
    return warn("Acesso Negado. Seu usuário não possui permissão para movimentar títulos.");
  if (ui::MsgBox("Confirma lançamento?", ui::vbYesNo | ui::vbQuestion, core::kAppTitle) !=
      ui::vbYes)
    return;
  const double value = q * pallet_value_;
  const double rest = pending_ - value;
  // The small tolerance absorbs binary rounding. With 0.30 pending, three pallets at 0.10 come to
  // slightly more than 0.30, and the tiny negative rest must not refuse a full return.
  if (rest < -0.000001)
    return warn("Você não pode devolver mais paletes que a quantidade pendente.");
  // The memo gives the voucher, the quantity as typed and the whole pallets left: voucher 55, 2
  // returned and 3 left reads "55 DEVOLVEU 2 FALTA 3". The 1e-9 keeps a quotient such as 0.3 /
  // 0.1, stored just under 3, from being truncated to 2.
  const std::string memo =
      voucher + " DEVOLVEU " + vb::Trim(txtDevolver_Palete.Text()) + " FALTA " +
      std::to_string(static_cast<long long>(std::trunc(rest / pallet_value_ + 1e-9)));
  const std::string source = Name() + ".cmdLancar_Click()";
  std::string failure;
  try {
    Marn_Generic::TransactionScope tx(source);
    // Another workstation may have returned pallets of this receivable since it was loaded:
    // the pending value is read again under the row's lock.
    const std::optional<double> pending_now = store::locked_pending(Session().Connection(), key_);
    if (!pending_now || cut2(db::Value(*pending_now)) - value < -0.000001) {
      // Rolled back before the message, so the row lock is not held while the box waits for the
      // user. A receivable that yields no pending value is refused in the same way.
      tx.rollback();
      return warn("Você não pode devolver mais paletes que a quantidade pendente.");
    }
    finance::Cls_FinanceMoviment fin;
    finance::TitleMovement m;
    m.MovimentType = 2;
    m.FinanceCode = return_type_;
    m.AccountPkey = key_;
    m.Value = vb::Currency::from_double(value);
    m.Memo = memo;
    m.DateOperation = dtpDataMovimento.Value().value_or(vb::Now());
    // The receivable is moved first, and the payable is attempted only if that succeeds. A refusal
    // is recorded in `failure` instead of thrown, and that text decides between commit and
    // rollback.
    if (!fin.Add_Account_Moviment(m, false)) {
      failure = "Falha durante tentativa de movimentar o título.";
    } else {
      finance::Cls_FinanceMoviment_TOPA& t = fin.Account_ToPay;
      const std::string today = vb::Format(Marn_Generic::GetServerDate(), "dd/MM/yyyy");
      t.BancoPortador_Fkey.clear();
      t.Cash_Flow_Fkey = kDriverCashFlow;
      t.Dist_Fkey = kDriverSupplier;
      // The credit's three dates are the server's current date, while the movement above carries
      // the date chosen on the form.
      t.DataEmissao = t.DataImpressao = t.DataVencimento = today;
      t.Observacao = memo;
      t.Stde_Fkey = "2";
      t.Mofi_Fkey = store::issue_finance_type(Session().Connection());
      t.ValorEmissao = vb::Currency::from_double(q * kCreditPerPallet);
      t.Descricao = panDescricao.Text();
      t.Documento = voucher;
      t.Nota_Fkey.clear();
      t.NumeroParcela = "1";
      t.Position_Fkey.clear();
      t.Payment_Type_Fkey.clear();
      std::string payable;
      if (!t.Add(false, payable))
        failure = "Falha durante tentativa de gerar o título de crédito ao motorista.";
    }
    if (failure.empty())
      tx.commit();
    else
      tx.rollback();
  } catch (const std::exception&) {
    // Nothing of the two writes stays; the form stays open on what was typed.
    Marn_Generic::HandleError(true, false, source);
    return;
  }
  // The failure is shown only after the transaction has ended, and the form stays open so the user
  // can try again with the same input.
  if (!failure.empty()) {
    ui::MsgBox(failure, ui::vbOKOnly | ui::vbCritical, core::kAppTitle);
    return;
  }
  Unload();
}

void frmFornavium_Palete::cmdCancelar_Click() { Unload(); }

}  // namespace custom
