/*
 * Runs the common part of a title's life on screen: wiring the controls, resolving codes to
 * records, loading a stored title, switching between read-only, editing and new, and checking and
 * saving. Stored keys are cut down to the visible codes on loading, and the look-ups rebuild the
 * keys from those codes and the session. Loading fills the common columns before it calls the
 * twin's hooks, then takes the result as the saved state. Saving runs the checks, calls the twin's
 * VoqSave and reloads through the current key, so what stays on screen comes from the store.
 */
#include "finance/screens/titles/title_form.h"

#include <fmt/format.h>

#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/Cls_Trevandolio.h"
#include "core/session/app_title.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "finance/engine/engine_support.h"
#include "forms/screens/search/Cls_Search_CashFlow.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace finance::titles {
namespace {

// Blanks between the text and the key of a keyed combo item. item_key and select_by_key read from
// the right end, so their width must stay within this gap plus the key or item text would leak
// into the key.
constexpr int kKeyGap = 200;

std::string date_text(const db::Value& v) {
  return v.is_null() || v.is_empty() ? std::string() : vb::Format(v, "dd/MM/yyyy");
}

// An absent date stays distinguishable from a real one, so the caller decides whether to keep or
// clear its picker.
std::optional<vb::DateTime> date_value(const db::Value& v) {
  if (v.is_null() || v.is_empty()) return std::nullopt;
  return v.to_date();
}

}  // namespace

// The handlers capture `this` and run later, when the twin exists. Do not call party_field() in
// this constructor: it is pure virtual here, and the twin that supplies it has not been built yet.
TitleForm::TitleForm(std::string name, int nature) : ui::Form(std::move(name)), nature_(nature) {
  SetKeyPreview(true);
  perBanco.SetCodeWidth(3);
  perBancoBaixa.SetCodeWidth(3);
  // Cash-flow codes are four digits, as their register keeps them.
  perFluxoCaixa.SetCodeWidth(4);
  txtDesc.SetMaxLength(120);
  txtDocu_Numb.SetMaxLength(20);
  txtValu.SetMaxLength(18);
  txtMemo.SetMultiLine(true);
  panSequ.SetCaption("0001");
  dtpData_Carteira.SetCheckBox(true);
  panMemo.SetCaption("");
  for (ui::Panel* p : {&panDisc_Valu, &panOthe_Tax__Valu, &panValu_Liquido, &panValu_Quitado})
    p->SetAlignment(ui::vbRightJustify);
  // These wait for data: loading a title enables the order link, a resolved party enables the
  // details, and SetUpdatable enables the copy once there is a key.
  cmdAtrelar_Pedido.SetEnabled(false);
  cmdDetalhes.SetEnabled(false);
  cmdCopiar.SetEnabled(false);

  perBanco.Search = [this](std::string& k, bool& f, int m) { bank_lookup(perBanco, k, f, m); };
  perBancoBaixa.Search = [this](std::string& k, bool& f, int m) {
    bank_lookup(perBancoBaixa, k, f, m);
  };
  perFluxoCaixa.Search = [this](std::string& k, bool& f, int m) { cash_flow_lookup(k, f, m); };
  updSequ_Up.Click = [this] { sequence_step(1); };
  updSequ_Down.Click = [this] { sequence_step(-1); };
  cmdCopiar.Click = [this] { cmdCopiar_Click(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdSair.Click = [this] { cmdSair_Click(); };
  cmdAtrelar_Pedido.Click = [this] { cmdAtrelar_Pedido_Click(); };
  cmdAtrelarNF.Click = [this] { cmdAtrelarNF_Click(); };
  cmdDetalhes.Click = [this] { cmdDetalhes_Click(); };
  CommandBars.Execute = [this](ui::CommandBarControl& c) { CommandBars_Execute(c); };
  rptMofi.SelectionChanged = [this] { movement_selection_changed(); };
}

void TitleForm::common_start_up() {
  Voq_Proc::CenterForm(*this);
  BuildMovementCommandBar();
  mod_Shared::FillBranchCombo(cboFilial, false);
  fill_combo(cboPosition, positions(), "", false);
  fill_combo(cboPayment, payment_types(nature_), "", false);
  fill_combo(cboMofi_Emissao, issue_codes(), nullptr, true);
  // This combo gets no leading blank item, so fill_combo selects nothing and the first entry is
  // chosen here. An empty list stays at -1, which run_checks refuses.
  if (cboMofi_Emissao.ListCount() > 0) cboMofi_Emissao.SetListIndex(0);
  BuildMovementColumns();
}

// A null `first_item` adds no leading item and leaves the selection to the caller, while "" adds a
// blank item and selects it. In a keyed combo the item is the text, 200 blanks and the key.
void TitleForm::fill_combo(ui::ComboBox& combo, const std::vector<ListEntry>& entries,
                           const char* first_item, bool keyed) {
  combo.Clear();
  if (first_item) combo.AddItem(first_item);
  for (const ListEntry& e : entries)
    combo.AddItem(keyed ? e.text + std::string(kKeyGap, ' ') + e.key : e.text);
  if (first_item) combo.SetListIndex(0);
}

// For a key 0101 and width 20, the right end is sixteen blanks and 0101, which trims to 0101.
// Without a selection the result is empty.
std::string TitleForm::item_key(const ui::ComboBox& combo, int width) {
  if (combo.ListIndex() < 0) return {};
  return vb::Trim(vb::Right(combo.List(combo.ListIndex()), width));
}

// `key` must come trimmed, since the item's side is trimmed before comparing. The first match
// wins, and without one the selection stays as it was.
bool TitleForm::select_by_key(ui::ComboBox& combo, const std::string& key, int width) {
  for (int i = 0; i < combo.ListCount(); ++i)
    if (vb::Trim(vb::Right(combo.List(i), width)) == key) {
      combo.SetListIndex(i);
      return true;
    }
  return false;
}

std::string TitleForm::standard(vb::Currency value) {
  return vb::Format(db::Value(value), "Standard");
}

void TitleForm::warn(const std::string& message) {
  ui::MsgBox(message, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

void TitleForm::task(const std::string& instruction, const std::string& content) {
  Voq_Proc::ShowTaskDialog(&tskDialog, instruction, content, "", core::kAppTitle,
                           "VoqMarn - Gestão Financeira", Voq_Proc::kTaskOk, 1, 3);
}

std::string TitleForm::branch_code() const { return mod_Shared::BranchCodeOf(cboFilial); }

std::string TitleForm::company_key(const std::string& code) const {
  return Session().CompanyCode + vb::Trim(code);
}

// The description proves that the code was resolved; a typed code without one yields no key, so an
// unknown bank is not passed on.
std::string TitleForm::bank_key(const ui::CodeDescription& field) const {
  if (vb::Trim(field.Description()).empty()) return {};
  return company_key(field.Code());
}

// The company and site prefix put on here is what fill_common_columns strips from a stored key;
// change both together.
std::string TitleForm::cash_flow_key() const {
  return Session().CompanyCode + Session().SiteCode + vb::Trim(perFluxoCaixa.Code());
}

// Text that cannot be parsed becomes zero, which run_checks then refuses as not positive.
vb::Currency TitleForm::typed_value() const {
  const std::string number = Marn_Generic::SqlNumber(db::Value(txtValu.Text()), 2);
  return vb::Currency::parse(number).value_or(vb::Currency());
}

// Enter and Escape move the focus instead of reaching the control. A control that wants Enter
// keeps it, but Escape is still taken from it. Zeroing KeyCode marks the key as used.
void TitleForm::Form_KeyDown(int& KeyCode, int /*Shift*/) {
  if (KeyCode != ui::vbKeyReturn && KeyCode != ui::vbKeyEscape) return;
  ui::Control* from = ActiveControl();
  if (from && from->wants_enter() && KeyCode == ui::vbKeyReturn) return;
  Marn_Generic::MoveFocus(*this, from, KeyCode == ui::vbKeyReturn ? 2 : 1, true);
  KeyCode = 0;
}

// Look-ups.

void TitleForm::bank_lookup(ui::CodeDescription& field, std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupCode) {
    field.SetCode(Voq_Proc::ZeroFill(field.Code(), 3));
    key = company_key(field.Code());
    field.SetDescription(bank_name(key));
  } else if (mode == ui::kLookupSearch) {
    Cls_Search_Generic search;
    search.Table = "bank";
    search.SearchField = "bank_desc";
    search.ReturnField = "bank_pkey";
    // A dismissed search changes neither the field, the key nor `found`.
    if (!search.ShowSearch("", false) || search.GenericPkey().empty()) return;
    key = search.GenericPkey();
    const std::optional<CodeName> bank = bank_of(key);
    // If the chosen key has no record, both texts are cleared, so `found` ends false even though
    // `key` is set.
    field.SetCode(bank ? bank->code : std::string());
    field.SetDescription(bank ? bank->name : std::string());
  } else {
    return;
  }
  found = !field.Description().empty();
}

void TitleForm::cash_flow_lookup(std::string& key, bool& found, int mode) {
  if (mode != ui::kLookupSearch) {
    // Padding comes first because cash_flow_key reads the field: with width 4, 37 becomes 0037.
    perFluxoCaixa.SetCode(Voq_Proc::ZeroFill(perFluxoCaixa.Code(), perFluxoCaixa.CodeWidth()));
    key = cash_flow_key();
    perFluxoCaixa.SetDescription(cash_flow_name(nature_, key));
  } else {
    Cls_Search_CashFlow search;
    if (search.ShowSearch(nature_) && !search.Cafl_Pkey().empty()) {
      key = search.Cafl_Pkey();
      const std::optional<CodeName> flow = cash_flow_of(key);
      perFluxoCaixa.SetCode(flow ? flow->code : std::string());
      perFluxoCaixa.SetDescription(flow ? flow->name : std::string());
    }
  }
  // This also runs after a dismissed search, where `found` then reflects the entry still shown.
  found = !perFluxoCaixa.Description().empty();
}

// Nature 1 resolves suppliers, any other nature customers. The twin passes in its own `search`;
// when that yields nothing, key and field keep their values and `found` follows the description
// already there.
void TitleForm::party_lookup(std::string& key, bool& found, int mode,
                             const std::function<bool(std::string& chosen)>& search) {
  ui::CodeDescription& party = party_field();
  if (mode != ui::kLookupSearch) {
    party.SetCode(Voq_Proc::ZeroFill(party.Code(), 6));
    key = company_key(party.Code());
    party.SetDescription(nature_ == 1 ? supplier_name(key) : customer_name(key));
  } else {
    std::string chosen;
    if (search(chosen) && !chosen.empty()) {
      key = chosen;
      const std::optional<CodeName> record = nature_ == 1 ? supplier_of(key) : customer_of(key);
      party.SetCode(record ? record->code : std::string());
      party.SetDescription(record ? record->name : std::string());
    }
  }
  found = !party.Description().empty();
  if (found) cmdDetalhes.SetEnabled(true);
}

// The caption itself holds the counter. From 0001 a step up gives 0002 and a step down does
// nothing; an unreadable or negative caption counts as 0. There is no upper stop, and 9999 grows
// to five digits.
void TitleForm::sequence_step(int step) {
  const long value =
      vb::Val(panSequ.Caption()) > 0 ? static_cast<long>(vb::Val(panSequ.Caption())) : 0;
  if (step < 0 && value <= 1) return;
  panSequ.SetCaption(vb::Format(db::Value(value + step), "0000"));
}

// Modes.

void TitleForm::SetUpdatable(bool updatable) {
  // Text boxes are locked rather than disabled, so their contents can still be selected and
  // scrolled in a read-only title.
  updatable_ = updatable;
  party_field().SetEnabled(updatable);
  for (ui::TextBox* t : {&txtDesc, &txtDocu_Numb, &txtMemo, &txtValu}) t->SetLocked(!updatable);
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &cboMofi_Emissao, &perBanco, &perBancoBaixa, &perFluxoCaixa, &dtpPrin_Date,
           &dtpDue__Date, &dtpData_Carteira, &cboPosition, &updSequ_Up, &updSequ_Down, &cboPayment,
           &cmdSalvar, &chkOk})
    c->SetEnabled(updatable);
  // Copying needs a current key, so set CurrentKey before calling this or the button stays off.
  cmdCopiar.SetEnabled(updatable && !vb::Trim(current_key_).empty());
  for (const char* key : {"Novo", "Excluir", "Recibo", "Observacoes"})
    if (ui::CommandBarControl* c = movement_command(key)) c->SetEnabled(updatable);
  set_own_updatable(updatable);
}

void TitleForm::start_new_title() {
  // Clear the key before SetUpdatable, which otherwise would enable the copy button.
  current_key_.clear();
  SetUpdatable(true);
  // This must follow SetUpdatable(true), which has just enabled these commands; with no key there
  // is no title for movements to belong to.
  for (const char* key : {"Novo", "Excluir", "Recibo", "Observacoes"})
    if (ui::CommandBarControl* c = movement_command(key)) c->SetEnabled(false);
}

// Apart from the original due date and the settled amount, the fields stay as shown and become the
// input of the new title.
void TitleForm::cmdCopiar_Click() {
  start_new_title();
  lblVenctoOriginal_Label.SetVisible(false);
  panVenctoOriginal.SetVisible(false);
  panValu_Quitado.SetCaption("");
  Voq_Proc::SafeSetFocus(&party_field());
  cmdCopiar.SetEnabled(false);
}

void TitleForm::cmdSair_Click() {
  if (unsaved_.may_close()) Unload();
}

void TitleForm::Form_Activate() {
  // What the caller prepared before showing the title is no input of the user's.
  if (!activated_) unsaved_.mark_saved();
  // Later activations, such as the return from a dialog, must not mark typed input as saved, hence
  // the flag.
  activated_ = true;
}

void TitleForm::Form_QueryUnload(int& Cancel, int UnloadMode) {
  // Only the window's own close command asks here. cmdSair_Click has already asked before it calls
  // Unload, which arrives with another mode, so the user is not asked twice.
  if (UnloadMode == ui::vbFormControlMenu && Visible() && !unsaved_.may_close()) Cancel = 1;
}

void TitleForm::after_saved() {
  ui::MsgBox("Título salvo com sucesso.", ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
}

// Loading.

bool TitleForm::VoqLoad(const std::string& key) {
  // An empty argument means reload the current title, as cmdSalvar_Click does after saving.
  if (key.empty() && vb::Trim(current_key_).empty()) return false;
  if (!key.empty()) current_key_ = key;
  ui::BusyPointer busy;
  ui::DoEvents();
  const std::optional<TitleRow> row = load_title(nature_, current_key_);
  if (!row) return false;
  // Common columns go first, since the twin's hooks may count on them being filled.
  fill_common_columns(*row);
  load_own_columns(*row);
  load_panels();
  LoadMovements();
  // A loaded title keeps its issue movement and value fixed, whatever the mode. SetUpdatable(true)
  // would release both, so call it before loading, not after.
  cboMofi_Emissao.SetEnabled(false);
  txtValu.SetLocked(true);
  lblVenctoOriginal_Label.SetVisible(true);
  panVenctoOriginal.SetVisible(true);
  // This comes last so that values filled in by the load do not count as the user's typing.
  unsaved_.mark_saved();
  return true;
}

void TitleForm::fill_common_columns(const TitleRow& row) {
  const std::string site = row.text("site");
  for (int i = 0; i < cboFilial.ListCount(); ++i)
    if (mod_Shared::BranchCodeOf(cboFilial, i) == site) {
      cboFilial.SetListIndex(i);
      break;
    }
  cmdAtrelar_Pedido.SetEnabled(true);
  ui::CodeDescription& party = party_field();
  // The last six characters are the party's code without its company prefix: 01000045 gives
  // 000045. The look-up raised next brings the description.
  party.SetCode(vb::Right(row.text(nature_ == 1 ? "dist_fkey" : "cust_fkey"), 6));
  party.RaiseLookup(ui::kLookupCode);
  txtDocu_Numb.SetText(row.text("docu_numb"));
  txtDesc.SetText(row.text("desc"));
  panSequ.SetCaption(row["sequ"].text_or_empty());
  // A missing date leaves the picker at its previous value.
  if (const auto d = date_value(row["prin_date"])) dtpPrin_Date.SetValue(*d);
  if (const auto d = date_value(row["due__date"])) dtpDue__Date.SetValue(*d);
  panVenctoOriginal.SetCaption(date_text(row["orig_due__date"]));
  txtValu.SetText(standard(engine::money(row["valu"])));
  select_by_key(cboMofi_Emissao, row.text("mofi_fkey"), 20);
  const std::string flow = row.text("cafl_fkey");
  // Drops the five characters of company and site: 010020037 gives 0037. A key of five characters
  // or fewer leaves the code empty.
  perFluxoCaixa.SetCode(flow.size() > 5 ? flow.substr(5) : std::string());
  perFluxoCaixa.RaiseLookup(ui::kLookupCode);
  for (auto [field, column] :
       {std::pair{&perBanco, "bank_fkey"}, {&perBancoBaixa, "baixa_bank_fkey"}})
    if (!row[column].is_null() && !row[column].is_empty()) {
      // Mid counts from 1, so this skips the two company characters: 01237 gives 237. A title
      // without that bank skips the field altogether.
      field->SetCode(vb::Mid(row[column].text_or_empty(), 3));
      field->RaiseLookup(ui::kLookupCode);
    }
  panDisc_Valu.SetCaption(standard(engine::money(row["disc_valu"])));
  panOthe_Tax__Valu.SetCaption(standard(engine::money(row["othe_tax__valu"])));
  panValu_Liquido.SetCaption(standard(engine::money(row["valu_liqu"])));
  panValu_Quitado.SetCaption(standard(engine::money(row["paid_valu"])));
  txtMemo.SetText(row.text("memo"));
  // Unlike the other two pickers, this one is handed the absent date too; its check box can show
  // that there is none.
  dtpData_Carteira.SetValue(date_value(row["data_carteira"]));
  // Start from the blank first item, so a title without a position, or with one not in the list,
  // does not keep the previous title's choice.
  cboPosition.SetListIndex(cboPosition.ListCount() > 0 ? 0 : -1);
  const std::string position = row.text("acpo_fkey");
  if (!position.empty())
    for (int i = 0; i < cboPosition.ListCount(); ++i)
      if (vb::Left(cboPosition.List(i), 3) == vb::Right(position, 3)) {
        cboPosition.SetListIndex(i);
        break;
      }
  if (nature_ == 1 && cboPayment.ListCount() > 0) cboPayment.SetListIndex(0);
  const std::string payment = row.text("acpa_fkey");
  try {
    // Items are matched on their whole text, so this must be composed just as payment_types writes
    // its entries.
    const std::string text = payment + " - " + payment_type_name(payment);
    for (int i = 0; i < cboPayment.ListCount(); ++i)
      if (cboPayment.List(i) == text) cboPayment.SetListIndex(i);
  } catch (const std::exception&) {
    // A payment type the list does not hold leaves the selection as it was.
  }
  // The column has three states; null counts as not checked.
  chkOk.SetValue(row["auditado"].is_null() ? 0 : (row["auditado"].to_bool() ? 1 : 0));
  InvoiceKey = row.text("fiou_fkey");
  SalesOrderKey = row.text("vivi_fkey");
}

// Saving.

bool TitleForm::run_checks() {
  // The checks stop at the first failure, so the user gets one message at a time. Their order
  // decides which message comes first.
  Cls_Trevandolio period(Cls_Trevandolio::NoConnections{});
  period.Atualizar_Periodos();
  if (!period.Eh_Periodo_Permitido(Cls_Trevandolio::kModuloFinanceiro, dtpPrin_Date.Date())) {
    warn("A data de emissão do título está fora do Período Financeiro Permitido.");
    return false;
  }
  // The description is tested rather than the code, because a code that was not found still stands
  // in the field.
  if (vb::Trim(party_field().Description()).empty()) {
    warn(nature_ == 1 ? "Preencha corretamente o Cedente do Título."
                      : "Preencha corretamente o Sacado do Título.");
    return false;
  }
  if (vb::Trim(txtDesc.Text()).empty()) {
    warn("Preencha corretamente a Descrição do Título.");
    return false;
  }
  if (vb::Trim(txtDocu_Numb.Text()).empty()) {
    warn("Preencha corretamente o Documento do Título.");
    return false;
  }
  if (cboMofi_Emissao.ListIndex() == -1) {
    warn("Preencha corretamente o Movimednto de Emissão do Título.");
    return false;
  }
  // Nothing is reported here on failure, so the twin's check has to tell the user itself. The same
  // holds for check_after_value.
  if (!check_cost_centres()) return false;
  if (vb::Trim(perFluxoCaixa.Description()).empty()) {
    warn("Preencha corretamente a Conta Fluxo de Caixa do Título.");
    return false;
  }
  // Zero and negative amounts are refused as well as text that is not a number.
  if (!vb::IsNumeric(db::Value(txtValu.Text())) || typed_value() <= vb::Currency()) {
    warn("Preencha corretamente a Valor de Emissão do Título.");
    return false;
  }
  return check_after_value();
}

void TitleForm::cmdSalvar_Click() {
  if (!run_checks()) return;
  bool stored = false;
  {
    // The inner block ends the busy pointer before a message box waits for the user.
    ui::BusyPointer busy;
    ui::DoEvents();
    try {
      stored = VoqSave();
    } catch (const std::exception&) {
      // The save's transaction was rolled back: the title stays as it was on screen.
      stored = false;
    }
    lblVenctoOriginal_Label.SetVisible(true);
    panVenctoOriginal.SetVisible(true);
    panVenctoOriginal.SetCaption(vb::Format(db::Value(dtpDue__Date.Date()), "dd/MM/yyyy"));
    if (stored) {
      // The order matters: this releases the fields and movement commands that a new title had
      // switched off, then loading locks issue movement and value again. VoqLoad gets no key, so
      // VoqSave must have left the stored title's key in current_key_.
      SetUpdatable(true);
      VoqLoad();
    }
  }
  // The twin may hide the form in after_saved, so it runs once the reload is complete.
  if (stored)
    after_saved();
  else
    warn(failed_save_message());
}

}  // namespace finance::titles
