/*
 * Collects and checks a cash withdrawal, then hands it to post_money_out as one MoneyOut record.
 * Form_Load binds the five lookup fields, fills them from the settings and reads the cash
 * account's balance into available_. cmdLancar_Click stops at the first check that fails and
 * leaves the form open for correction; it unloads once the posting succeeds. The fields show short
 * codes while the records use full keys, so bind strips the prefix that key_of puts back.
 */
#include "sales/screens/counter_sale/cash_desk/frmCash_MoneyOut.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "finance/cash_desk/cash_desk_store.h"
#include "finance/cash_desk/cash_postings.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "sales/screens/counter_sale/cash_desk/cash_amounts.h"

namespace sales::cash_desk {

namespace {
void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}
// Must match what key_of puts before the code: two characters of company, and three more for the
// fixed "001" where the field has a site prefix.
size_t prefix_length(const MoneyOutField& f) { return f.site_prefix ? 5 : 2; }
}  // namespace

frmCash_MoneyOut::frmCash_MoneyOut() : ui::Form("frmCash_MoneyOut") {
  SetCaption("Retirada de Caixa");
  panTitulo.SetCaption("Retirada de Caixa");
  panDisponivel.SetAlignment(ui::vbRightJustify);
  txtValor.SetAllowNegative(false);
  txtDocumento.SetMaxLength(20);
  txtDescricao.SetMaxLength(120);
  ui::Placement(*this)
      .wide(panTitulo)
      .field("Cedente:", perCedente)
      .field("Código Emissão:", perMoviment)
      .field("Código Baixa:", perMofi_Down)
      .field("Centro de Custo:", perAccount)
      .field("Fluxo de Caixa:", perCash)
      .field("Valor Disponível:", panDisponivel)
      .field("Valor à Retirar:", txtValor)
      .field("Documento:", txtDocumento)
      .field("Descrição:", txtDescricao)
      .buttons({cmdLancar, cmdSair});
  cmdLancar.Click = [this] { cmdLancar_Click(); };
  cmdSair.SetCancel(true);
  cmdSair.Click = [this] { Unload(); };
}

std::string frmCash_MoneyOut::key_of(const MoneyOutField& f, const std::string& code) const {
  return Session().CompanyCode + (f.site_prefix ? std::string("001") : std::string()) + code;
}

void frmCash_MoneyOut::bind(ui::CodeDescription& field, const MoneyOutField& f,
                            const char* setting) {
  field.SetCodeWidth(f.code_width);
  // The handler keeps references to field and f, so both must live as long as the handler does; f
  // must not be a temporary.
  field.Search = [this, &field, &f](std::string& key, bool& found, int mode) {
    // Mode 1 takes the code in the field: with a width of 4, "7" becomes "0007" before the key is
    // built and its description read. Other modes open the search window.
    if (mode == 1) {
      const std::string code = Voq_Proc::ZeroFill(vb::Trim(field.Code()), f.code_width);
      field.SetCode(code);
      key = key_of(f, code);
      field.SetDescription(money_out_description(f, key, true));
    } else {
      Cls_Search_Generic s;
      s.Table = f.table;
      s.SearchField = f.desc_column;
      s.ReturnField = f.key_column;
      s.WHEREClause = f.condition;
      if (s.ShowSearch({}, false) && !s.GenericPkey().empty()) {
        key = s.GenericPkey();
        // A key no longer than the prefix is shown whole, as there is no code to cut out of it.
        field.SetCode(key.size() > prefix_length(f) ? key.substr(prefix_length(f)) : key);
        field.SetDescription(money_out_description(f, key, false));
      } else {
        // A search closed without a choice keeps the former key, and the description still in the
        // field decides whether it counts as found.
        key = field.Key();
      }
    }
    found = !field.Description().empty();
  };
  const std::string stored = vb::Trim(Marn_Generic::GetSetting(setting));
  // The setting holds a full key: with a site prefix, "010010007" gives "0007". A missing or too
  // short value gives an empty code, and then no lookup is run.
  const std::string code = stored.size() > prefix_length(f) ? stored.substr(prefix_length(f)) : "";
  field.SetCode(code);
  if (!code.empty()) field.RaiseLookup(1);
}

void frmCash_MoneyOut::Form_Load() {
  Voq_Proc::CenterForm(*this);
  bind(perCedente, kMoneyOutSupplier, "DISTRIBUTOR_MONEY_OUT");
  bind(perCash, kMoneyOutCashFlow, "CASH_FLOW_MONEY_OUT");
  bind(perAccount, kMoneyOutCostCentre, "ACCOUNT_MONEY_OUT");
  bind(perMoviment, kMoneyOutIssue, "MOFI_EMISS_MONEY_OUT");
  bind(perMofi_Down, kMoneyOutSettle, "MOFI_QUIT_MONEY_OUT");
  account_ = cash_bank_account(Session().Computer);
  // Without a cash account the balance is zero, so cmdLancar_Click refuses any positive value.
  available_ =
      account_.empty() ? vb::Currency() : finance::Cls_FinanceMoviment().GetSaldo(account_, 1);
  panDisponivel.SetCaption(currency_text(available_));
}

void frmCash_MoneyOut::cmdLancar_Click() {
  const struct {
    ui::CodeDescription& field;
    const char* message;
  } required[] = {
      {perCedente, "Especifique um cedente para o título de retirada a ser gerado."},
      {perMoviment, "Especifique um movimento de emissão para o título de retirada a ser gerado."},
      {perMofi_Down,
       "Especifique um movimento de quitação para o título de retirada a ser gerado."},
      {perAccount, "Especifique um centro de custo para o título de retirada a ser gerado."},
      {perCash, "Especifique uma conta fluxo de caixa para o título de retirada a ser gerado."},
  };
  // An empty description means the lookup gave no match, so a typed code that does not exist is
  // refused like a blank one. The list's order decides which message comes first.
  for (const auto& r : required)
    if (r.field.Description().empty()) return warn(r.message);
  if (vb::Trim(txtDocumento.Text()).empty())
    return warn("É necessário especificar um número de documento para a retirada.");
  if (vb::Trim(txtDescricao.Text()).empty())
    return warn("É necessário especificar uma descrição para a retirada.");
  const vb::Currency value = vb::Currency::from_double(txtValor.Value());
  if (value <= vb::Currency()) return warn("Valor de retirada inválido.");
  const std::string above =
      "O valor de retirada não pode ser superior ao disponível no caixa. "
      "(Disponível: ";
  // The whole balance may be taken: with 100.00 available, 100.00 passes and 100.01 is refused.
  // The figure may date from Form_Load, so post_money_out can still answer AboveBalance.
  if (value > available_) return warn(above + currency_text(available_) + ")");
  // Only a cashier takes money out of the cash desk.
  const std::string employee = user_employee(Session().UserKey);
  if (!enabled_cashier(employee))
    return warn(
        "O usuário logado não está habilitado como um operador de caixa. Não será possível "
        "prosseguir com a retirada.");
  MoneyOut m;
  m.cash_account = account_;
  // The keys are built again from the codes now in the fields, each with its own prefix rule.
  m.supplier = key_of(kMoneyOutSupplier, perCedente.Code());
  m.issue_type = key_of(kMoneyOutIssue, perMoviment.Code());
  m.settle_type = key_of(kMoneyOutSettle, perMofi_Down.Code());
  m.cost_centre = key_of(kMoneyOutCostCentre, perAccount.Code());
  m.cash_flow = key_of(kMoneyOutCashFlow, perCash.Code());
  m.document = txtDocumento.Text();
  m.description = txtDescricao.Text();
  m.value = value;
  std::string title;
  switch (post_money_out(m, title)) {
    case MoneyOutOutcome::Posted:
      ui::MsgBox(
          "Retirada registrada! Para mais informações, consulte o extrato no fechamento de caixa.",
          ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
      Unload();
      return;
    case MoneyOutOutcome::AboveBalance:
      // The balance moved after the form read it, so it is read again; the panel, the message and
      // the next try then use the new figure.
      available_ = finance::Cls_FinanceMoviment().GetSaldo(account_, 1);
      panDisponivel.SetCaption(currency_text(available_));
      return warn(above + currency_text(available_) + ")");
    case MoneyOutOutcome::NotPositive:
      return warn("O valor da retirada deve ser maior que zero.");
    case MoneyOutOutcome::Failed:
      return warn("Não foi possível efetuar a retirada. Contacte o suporte técnico.");
  }
}

}  // namespace sales::cash_desk
