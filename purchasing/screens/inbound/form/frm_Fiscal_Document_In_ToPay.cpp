/*
 * Divides the total of an inbound document into installments and hands them back with their
 * cash-flow account, bank, position and cost centres. Rows come from a payment term or from a
 * plain count, and the user can then correct dates and values while the balance against the total
 * is recalculated. DataEmissao must be set before either way of building rows, since due dates are
 * counted from it. Nothing reaches the inbound form until cmdOk_Click has passed its checks; it
 * then writes directly into that form's list and fields and unloads the dialog.
 */
#include "purchasing/screens/inbound/form/frm_Fiscal_Document_In_ToPay.h"

#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "purchasing/inbound/form_store/order_receipt_store.h"
#include "purchasing/screens/inbound/form/frm_Fiscal_Document_In.h"

namespace purchasing::inbound {
namespace {

// Text that cannot be parsed counts as zero, so a blank cell adds nothing to a sum.
vb::Currency money_of(const std::string& text) {
  return vb::Currency::parse(Marn_Generic::SqlNumber(vb::Variant(text), 2))
      .value_or(vb::Currency());
}

// Currency carries more than two decimals after a division or a percentage; this brings a share to
// a value that can be paid.
vb::Currency cents(vb::Currency value) { return *vb::Currency::parse(value.to_fixed(2)); }

std::string standard(vb::Currency value) { return vb::Format(value, "STANDARD"); }

}  // namespace

frm_Fiscal_Document_In_ToPay::frm_Fiscal_Document_In_ToPay()
    : ui::Form("frm_Fiscal_Document_In_ToPay") {
  SetCaption(kCaption);
  txtSequ.SetMaxLength(3);
  txtSequ.SetAlignment(ui::vbRightJustify);
  perFluxoCaixa.SetCodeWidth(6);
  perBanco.SetCodeWidth(4);
  for (ui::Panel* p : {&panTotal, &panSaldo}) p->SetAlignment(ui::vbRightJustify);
  cefDuplicatas.SetFixedCols(0);
  cefDuplicatas.SetTextMatrix(0, 0, "Documento");
  cefDuplicatas.SetTextMatrix(0, 1, "Vencimento");
  cefDuplicatas.SetTextMatrix(0, 2, "Valor");
  cefDuplicatas.SetColWidth(0, 2000);
  cefDuplicatas.SetColWidth(1, 1500);
  cefDuplicatas.SetColWidth(2, 1800);
  cefDuplicatas.SetColAlignment(2, ui::flexAlignRightCenter);
  cefDuplicatas.SetColMask(1, "##/##/####");
  cefDuplicatas.SetColEdit(2, ui::CellEdit::Free);
  // Column 1 must be a date and column 2 an amount above zero. A refused value never reaches the
  // cell, so the later to_date and the balance work on checked text.
  cefDuplicatas.ValidateCell = [this](int, int col, std::string& text, bool& accept) {
    if (col == 1) {
      accept = vb::IsDate(vb::Variant(text));
      if (!accept) message("Data de vencimento inválida.", ui::vbExclamation);
      return;
    }
    if (col != 2) return;
    if (!vb::IsNumeric(vb::Variant(text)) || money_of(text) <= vb::Currency()) {
      message("O valor preenchido é inválido para este campo.", ui::vbExclamation);
      accept = false;
      return;
    }
    text = standard(money_of(text));
  };
  // The balance waits for this event because it is summed from the cells, which hold the new value
  // only after the edit.
  cefDuplicatas.AfterEdit = [this](int, int) { Atualiza_Saldo(); };

  ui::Placement form(*this);
  form.row()
      .field("Condição de Pagamento:", cboOption)
      .field("Nº de Parcelas:", txtSequ)
      .done()
      .wide(cefDuplicatas)
      .row()
      .field("Total:", panTotal)
      .field("Saldo:", panSaldo)
      .done()
      .field("Fluxo de Caixa:", perFluxoCaixa)
      .field("Banco:", perBanco)
      .field("Posição:", cboPosition)
      .field("Centros de Custo:", cboAccount)
      .buttons({cmdOk, cmdCancel});
  cboOption.Click = [this] { cboOption_Click(); };
  txtSequ.LostFocus = [this] { txtSequ_Validate(); };
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdCancel.Click = [this] { cmdCancel_Click(); };
  // Resolves the typed code to a key. An unknown code gives an empty key and is reported as not
  // found, and cmdOk_Click refuses to go on without this key.
  perFluxoCaixa.Search = [this](std::string& key, bool& found, int) {
    key = form_store::cash_flow_key(perFluxoCaixa.Code());
    perFluxoCaixa.SetDescription(form_store::cash_flow_by_key(key).second);
    found = !key.empty();
  };
  perBanco.Search = [this](std::string& key, bool& found, int) {
    key = form_store::bank_key(perBanco.Code());
    perBanco.SetDescription(form_store::bank_by_key(key).second);
    found = !key.empty();
  };
}

void frm_Fiscal_Document_In_ToPay::Form_Load() {
  cboPosition.Clear();
  // The "none" entry must stay at index 0: select_position starts its search at 1, and cmdOk_Click
  // turns index 0 into an empty position key.
  cboPosition.AddItem("<NENHUMA>");
  cboPosition.SetItemKey(cboPosition.NewIndex(), "");
  for (const form_store::ListEntry& e : form_store::account_positions()) {
    cboPosition.AddItem(e.text);
    cboPosition.SetItemKey(cboPosition.NewIndex(), e.key);
  }
  cboPosition.SetListIndex(0);
  cboOption.Clear();
  for (const form_store::ListEntry& e : form_store::payment_terms()) {
    // The 200 spaces push the key out of the visible part of the entry. cboOption_Click takes the
    // key from ItemKey, not from this text.
    cboOption.AddItem(e.text + std::string(200, ' ') + e.key);
    cboOption.SetItemKey(cboOption.NewIndex(), e.key);
  }
}

void frm_Fiscal_Document_In_ToPay::Form_Activate() {
  // A saved document opens for viewing: the inputs and cmdOk are disabled. cmdCancel stays out of
  // the list so that the user can still leave, and its caption changes to match.
  const bool editable = !mvarSaved;
  for (ui::Control* c :
       std::initializer_list<ui::Control*>{&txtSequ, &cboOption, &cefDuplicatas, &perFluxoCaixa,
                                           &perBanco, &cboPosition, &cboAccount, &cmdOk})
    c->SetEnabled(editable);
  cmdCancel.SetCaption(editable ? "&Cancelar" : "&Sair");
}

int frm_Fiscal_Document_In_ToPay::message(const std::string& text, int buttons) {
  return ui::MsgBox(text, buttons, core::kAppTitle);
}

frm_Fiscal_Document_In& frm_Fiscal_Document_In_ToPay::target() {
  return target_ ? *target_ : Forms().get<frm_Fiscal_Document_In>();
}

std::string frm_Fiscal_Document_In_ToPay::document_number() { return target().txtCode.Text(); }

void frm_Fiscal_Document_In_ToPay::SetTotal(vb::Currency total) {
  // Existing rows are kept and only the balance moves, so rows built for another total show up as
  // a difference.
  total_ = total;
  panTotal.SetCaption(standard(total));
  Atualiza_Saldo();
}

std::string frm_Fiscal_Document_In_ToPay::account_entry(const std::string& acco_pkey,
                                                        double percent) {
  // cmdOk_Click cuts this text apart by position, so the layout must not change on one side alone.
  // With the padded fields at 35 and 10 characters, the visible part takes 35 + 3 + 10 + 1 = 49,
  // the spaces run from 50 to 249 and the second copy of the share starts at 250. The key comes
  // last, to be read from the right end.
  const std::string share = vb::Format(percent, "STANDARD");
  return Voq_Proc::PadText(form_store::cost_centre_label(acco_pkey), 35, 1) + " | " +
         Voq_Proc::PadText(share, 10, 2) + "%" + std::string(200, ' ') + share +
         std::string(200, ' ') + acco_pkey;
}

void frm_Fiscal_Document_In_ToPay::set_cash_flow(const std::string& cafl_pkey) {
  // Fills the field from a known key, the reverse of the Search handler, which starts from the
  // typed code.
  const auto account = form_store::cash_flow_by_key(cafl_pkey);
  perFluxoCaixa.SetCode(account.first);
  perFluxoCaixa.SetDescription(account.second);
  perFluxoCaixa.SetKey(cafl_pkey);
}

void frm_Fiscal_Document_In_ToPay::set_bank(const std::string& bank_pkey) {
  const auto bank = form_store::bank_by_key(bank_pkey);
  perBanco.SetCode(bank.first);
  perBanco.SetDescription(bank.second);
  perBanco.SetKey(bank_pkey);
}

void frm_Fiscal_Document_In_ToPay::select_position(const std::string& acpo_pkey) {
  // Falls back to the "none" entry when the key is empty or matches nothing, and to no selection
  // when the list is still empty. Form_Load must therefore have filled the list before a position
  // can be found.
  cboPosition.SetListIndex(cboPosition.ListCount() > 0 ? 0 : -1);
  // Skips the two leading characters, where cmdOk_Click puts the company code: "01005" leaves
  // "005", which is compared with the first three characters of each entry.
  const std::string code = vb::Mid(acpo_pkey, 3);
  if (code.empty()) return;
  for (int i = 1; i < cboPosition.ListCount(); ++i)
    if (vb::Left(cboPosition.List(i), 3) == code) {
      cboPosition.SetListIndex(i);
      return;
    }
}

void frm_Fiscal_Document_In_ToPay::add_account(const std::string& acco_pkey, double percent) {
  cboAccount.AddItem(account_entry(acco_pkey, percent));
  cboAccount.SetItemKey(cboAccount.NewIndex(), acco_pkey);
  // Selects the first entry added, so the closed list shows a cost centre instead of a blank.
  if (cboAccount.ListIndex() < 0) cboAccount.SetListIndex(0);
}

void frm_Fiscal_Document_In_ToPay::set_row(int row, const vb::DateTime& due, vb::Currency value) {
  // Adds the row when the grid is too short; otherwise the existing row is overwritten. The row
  // number is also the installment number, so row 2 of document 123 reads "123/2".
  if (cefDuplicatas.Rows() <= row) cefDuplicatas.SetRows(row + 1);
  cefDuplicatas.SetTextMatrix(row, 0, document_number() + "/" + std::to_string(row));
  cefDuplicatas.SetTextMatrix(row, 1, vb::Format(due, "dd/MM/yyyy"));
  cefDuplicatas.SetTextMatrix(row, 2, standard(value));
}

void frm_Fiscal_Document_In_ToPay::Atualiza_Saldo() {
  vb::Currency sum;
  // Starts below the heading row. The balance turns negative when the installments exceed the
  // total.
  for (int r = 1; r < cefDuplicatas.Rows(); ++r) sum += money_of(cefDuplicatas.TextMatrix(r, 2));
  panSaldo.SetCaption(standard(total_ - sum));
}

void frm_Fiscal_Document_In_ToPay::txtSequ_Validate() {
  const int count = static_cast<int>(vb::Val(txtSequ.Text()));
  // An unchanged count leaves the rows alone, so passing through the field does not wipe dates and
  // values the user corrected. Text that is not a number reads as 0 and is ignored too.
  if (count < 1 || count == cefDuplicatas.Rows() - 1) return;
  cefDuplicatas.SetRows(1);
  const vb::Currency each = cents(total_ / vb::Currency::from_double(count));
  vb::Currency given;
  for (int n = 1; n <= count; ++n) {
    // The last installment takes the remainder, so the rows add up to the total: 100.00 in 3 gives
    // 33.33, 33.33 and 33.34. Due dates fall 30, 60 and 90 days after DataEmissao.
    const vb::Currency value = n == count ? total_ - given : each;
    given += value;
    set_row(n, vb::DateTime::from_day_number(DataEmissao.day_number() + 30 * n), value);
  }
  Atualiza_Saldo();
}

void frm_Fiscal_Document_In_ToPay::cboOption_Click() {
  if (cboOption.ListIndex() < 0) return;
  const std::vector<form_store::TermInstallment> plan =
      form_store::term_installments(cboOption.ItemKey(cboOption.ListIndex()));
  // A term without installments leaves the present rows and total untouched.
  if (plan.empty()) return;
  // The installments over the form's total, each share rounded to the cent; the last takes
  // what the rounding left.
  total_ = money_of(target().txtFiin_Valu.Text());
  panTotal.SetCaption(standard(total_));
  cefDuplicatas.SetRows(1);
  vb::Currency given;
  for (std::size_t i = 0; i < plan.size(); ++i) {
    // With 10.00 and three shares of 33.33 percent, the first two come to 3.333 and are rounded to
    // 3.33, and the last takes 3.34. The percentage of the last share is not used.
    const vb::Currency value = i + 1 == plan.size()
                                   ? total_ - given
                                   : cents(total_ * vb::Currency::from_double(plan[i].percent) /
                                           vb::Currency::from_double(100));
    given += value;
    set_row(static_cast<int>(i + 1),
            vb::DateTime::from_day_number(DataEmissao.day_number() +
                                          static_cast<std::int64_t>(plan[i].days)),
            value);
  }
  // Setting the count to the number of rows makes txtSequ_Validate return early, so leaving that
  // field does not replace the term's due dates with 30-day steps.
  txtSequ.SetText(std::to_string(plan.size()));
  Atualiza_Saldo();
}

void frm_Fiscal_Document_In_ToPay::cmdOk_Click() {
  Atualiza_Saldo();
  // The caption has two decimals, so a difference that rounds to zero raises no question. A
  // balance on either side of zero does, and the user may still accept it.
  if (money_of(panSaldo.Caption()) != vb::Currency() &&
      message("ATENÇÃO: Ainda existe saldo pendente. Confirma conclusão da definição das "
              "duplicatas ?",
              ui::vbYesNo + ui::vbQuestion) != ui::vbYes)
    return;
  if (perFluxoCaixa.Key().empty()) {
    message("Por favor, selecione uma Conta Fluxo de Caixa para classificar as duplicatas!",
            ui::vbExclamation);
    return;
  }
  if (cboAccount.ListCount() == 0) {
    message("Nenhum Centro de Custo foi definido.", ui::vbExclamation);
    return;
  }
  frm_Fiscal_Document_In& form = target();
  // Reached after the last check, so a refusal above leaves the inbound form as it was. The old
  // installments are replaced, not added to.
  form.lvwDuplicatas.ClearItems();
  for (int r = 1; r < cefDuplicatas.Rows(); ++r) {
    ui::ListItem& entry = form.lvwDuplicatas.AddItem(-1, "", std::to_string(r));
    entry.SetSubItems(
        1, vb::Format(vb::Variant(cefDuplicatas.TextMatrix(r, 1)).to_date(), "dd/MM/yyyy"));
    entry.SetSubItems(2, standard(money_of(cefDuplicatas.TextMatrix(r, 2))));
    entry.SetSubItems(3, "");
  }
  form.mvarFluxoCaixa_Fkey = perFluxoCaixa.Key();
  form.mvarBanco_Fkey = perBanco.Key();
  const int position = cboPosition.ListIndex();
  // Joins the company code and the three-character code from the entry's text, the form that
  // select_position takes apart. Index 0 or no selection gives an empty key.
  form.mvarAcpo_Pkey = position > 0
                           ? Session().CompanyCode + vb::Left(cboPosition.List(position), 3)
                           : std::string();
  // The two vectors run in parallel: index i of one is the cost centre whose share stands at index
  // i of the other, so they are cleared and filled together.
  form.mvarCentroCusto_Acco_Pkey.clear();
  form.mvarCentroCusto_Valor.clear();
  for (int i = 0; i < cboAccount.ListCount(); ++i) {
    const std::string& entry = cboAccount.List(i);
    // Reads back the layout of account_entry. The last 10 characters hold the key, with filler
    // spaces trimmed when it is shorter. Characters 200 to 299 hold spaces and the hidden copy of
    // the share, which starts at 250, so trimming leaves the number alone.
    form.mvarCentroCusto_Acco_Pkey.push_back(vb::Trim(vb::Right(entry, 10)));
    form.mvarCentroCusto_Valor.push_back(
        vb::Val(Marn_Generic::SqlNumber(vb::Variant(vb::Trim(vb::Mid(entry, 200, 100))), 2)));
  }
  Unload();
}

// Leaves without writing to the inbound form, so its earlier installments and accounts stay in
// force.
void frm_Fiscal_Document_In_ToPay::cmdCancel_Click() { Unload(); }

}  // namespace purchasing::inbound
