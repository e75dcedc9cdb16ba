/*
 * Edits one template for monthly titles on screen and turns it into a Template record and back.
 * Form_Load fills the combos and sets a new template's defaults; VoqLoad may then lay a stored one
 * over them, so it has to come second. The lookup handlers resolve typed or searched codes to
 * descriptions, and an empty description means "not found" throughout. The save reads those
 * descriptions, gathers its complaints, and only without any builds the record and stores it. key_
 * decides between new and change, and success_ tells the opener how the form was left.
 */
#include "finance/screens/recurring/frmAccount_Repeatable.h"

#include <memory>

#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "finance/recurring/recurring_store.h"
#include "forms/screens/search/Cls_Search_CashFlow.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "forms/screens/search/Cls_Search_Distributor.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "registers/screens/customer/frmCustomer.h"
#include "registers/screens/supplier/frmDistributor.h"
#include "security/rights/Cls_Security.h"

namespace finance::recurring {
namespace {

// Shown to the user as help only. The placeholders are not expanded here: description and document
// are stored as typed, apart from trimming.
constexpr const char* kLegend =
    "@DIA:  Dia da Emissão. Exemplo: 01; 02; 03\n"
    "@MM:   Mês Numérico da Emissão. Exemplo: 01; 02; 03\n"
    "@MMM:  Mês Literal Resumido da Emissão. Exemplo: Jan; Fev; Mar\n"
    "@MMMM: Mês Literal Completo da Emissão. Exemplo: Janeiro; Fevereiro; Março\n"
    "@ANO:  Ano da Emissão. Exemplo: 2011; 2012; 2013";
constexpr int kNotPermitted = 2;

// Returns nothing, so a void handler can warn and leave in one statement with "return warn(...)".
void warn(const std::string& text, const char* title = core::kAppTitle) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, title);
}

// A typed amount read with two decimals, further ones cut.
vb::Currency two(double value) {
  // The amount passes through text on its way to Currency. The parsed result is dereferenced
  // directly, so SqlNumber must yield text that parse accepts.
  return *vb::Currency::parse(
      Marn_Generic::SqlNumber(db::Value(vb::Currency::from_double(value)), 2));
}

// Writes the line format that parse_account_share_line reads back on save. The combo's text is the
// form's only copy of the split, so both sides must keep the same format.
std::string share_line(const Share& s) {
  return mod_Shared::account_share_line({s.description, s.percent.to_double(), s.account});
}

}  // namespace

// Sets limits and handlers only; lists and starting values wait for Form_Load. The code widths
// here match the zero filling done in the party and bank searches, 6 and 3 digits.
frmAccount_Repeatable::frmAccount_Repeatable() : ui::Form("frmAccount_Repeatable") {
  SetCaption("Lançamento de Títulos Consecutivos");
  SetKeyPreview(true);
  perSacado_Cedente.SetCodeWidth(6);
  perSacado_Cedente.SetZeroFill(true);
  perBanco.SetCodeWidth(3);
  perBanco.SetZeroFill(true);
  perBancoBaixa.SetCodeWidth(3);
  perBancoBaixa.SetZeroFill(true);
  perFluxoCaixa.SetCodeWidth(10);
  txtDesc.SetMaxLength(120);
  txtDocu_Numb.SetMaxLength(20);
  txtValor.SetAllowNegative(false);
  txtEmissao_Dias.SetAllowNegative(false);
  txtVencimento_Dias.SetAllowNegative(false);
  // The colour is only a hint. What is really required is decided in cmdSalvar_Click, which also
  // insists on description and document.
  const ui::Color mandatory = ui::RGB(255, 255, 192);
  for (ui::Control* c :
       std::initializer_list<ui::Control*>{&perSacado_Cedente, &perFluxoCaixa, &txtValor})
    c->SetBackColor(mandatory);
  lblFormulas.SetCaption(kLegend);
  lay_out();
  // Both options share one handler, which asks payable() for the current nature instead of being
  // told which button was clicked.
  optPagar.Click = [this] { nature_changed(); };
  optReceber.Click = [this] { nature_changed(); };
  perSacado_Cedente.Search = [this](std::string& key, bool& found, int mode) {
    party_search(key, found, mode);
  };
  perSacado_Cedente.Change = [this] {
    cmdDetalhes.SetEnabled(perSacado_Cedente.Found() && !perSacado_Cedente.Description().empty());
  };
  perBanco.Search = [this](std::string& key, bool& found, int mode) {
    bank_search(perBanco, key, found, mode);
  };
  perBancoBaixa.Search = [this](std::string& key, bool& found, int mode) {
    bank_search(perBancoBaixa, key, found, mode);
  };
  perFluxoCaixa.Search = [this](std::string& key, bool& found, int mode) {
    cash_flow_search(key, found, mode);
  };
  optEmissao_Dia_Fixo.Click = [this] {
    txtEmissao_Dias.SetEnabled(true);
    Voq_Proc::SafeSetFocus(&txtEmissao_Dias);
  };
  // Zero is the stored form of "same day as generated", so the box is emptied to 0 and locked.
  optEmissao_MesmoDia.Click = [this] {
    txtEmissao_Dias.SetValue(0);
    txtEmissao_Dias.SetEnabled(false);
  };
  optVencimento_Diretos.Click = [this] { chkVencimento_Dia_Util.SetEnabled(true); };
  // The move to the next working day applies only to calendar days, so choosing working days
  // clears the tick as well as locking it. The save applies the same rule again.
  optVencimento_Uteis.Click = [this] {
    chkVencimento_Dia_Util.SetValue(0);
    chkVencimento_Dia_Util.SetEnabled(false);
  };
  chkVencimento_Dia_Util.Click = [this] {
    // The warning is meant for a user ticking the box. Visible() keeps it quiet before the form is
    // shown, and loading_ while VoqLoad restores a stored tick.
    if (chkVencimento_Dia_Util.Value() == 1 && Visible() && !loading_)
      warn(
          "Atenção! Caso o núemro de dias esteja muito próximo do final do mês e for final de "
          "semana, o vencimento pode acabar caindo no próximo mês, caso não haja um próximo dia "
          "útil dentro do mesmo mês.");
  };
  // A day above 31 sets cancel, which refuses the entry in the field itself.
  txtEmissao_Dias.Validate = [this](bool& cancel) { cancel = !day_valid(txtEmissao_Dias); };
  txtVencimento_Dias.Validate = [this](bool& cancel) { cancel = !day_valid(txtVencimento_Dias); };
  cmdDetalhes.Click = [this] { cmdDetalhes_Click(); };
  cmdAccount_Browse.Click = [this] { cmdAccount_Browse_Click(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  // Hides instead of unloading, so the opener can still read Success(). The flag is reset because
  // an earlier save on the same form may have left it true.
  cmdSair.Click = [this] {
    success_ = false;
    Hide();
  };
}

// Places the outer form first, with each frame as a single field, and then fills the frames with
// placements of their own. Fields between row() and done() share a line.
void frmAccount_Repeatable::lay_out() {
  ui::Placement form(*this);
  form.row().field(fraNatureza).field("Filial Atual:", cboFilial).done();
  form.row().field(lblSacado_Cedente, perSacado_Cedente).field(cmdDetalhes).done();
  form.field("Descrição:", txtDesc)
      .field("Documento:", txtDocu_Numb)
      .row()
      .field("Banco Portador:", perBanco)
      .field("Banco da Baixa:", perBancoBaixa)
      .done()
      .row()
      .field("Centro de Custo:", cboAccount)
      .field(cmdAccount_Browse)
      .done()
      .field("Fluxo de Caixa:", perFluxoCaixa)
      .row()
      .field("Tipo Pagamento:", cboPayment)
      .field("Carteira:", cboPosition)
      .done()
      .field("Valor de Emissão:", txtValor)
      .row()
      .field(fraEmissao)
      .field(fraVencimento)
      .done()
      .wide(GroupBox1)
      .buttons({cmdSalvar, cmdSair});
  ui::Placement(fraNatureza).row().field(optPagar).field(optReceber);
  ui::Placement(fraEmissao)
      .field(optEmissao_MesmoDia)
      .row()
      .field(optEmissao_Dia_Fixo)
      .field(txtEmissao_Dias);
  ui::Placement(fraVencimento)
      .row()
      .field("Dias Corridos:", txtVencimento_Dias)
      .field(optVencimento_Diretos)
      .field(optVencimento_Uteis)
      .done()
      .field(chkVencimento_Dia_Util);
  ui::Placement(GroupBox1).wide(lblFormulas);
}

// Must run before VoqLoad, which looks up stored keys in the lists filled here and would have its
// nature, party and split overwritten by these defaults.
void frmAccount_Repeatable::Form_Load() {
  Voq_Proc::CenterForm(*this);
  mod_Shared::FillBranchCombo(cboFilial, false);
  // Each entry carries its key after the blanks.
  cboPosition.Clear();
  // The blank entry at index 0 stands for "none". The save reads a key only from an index above 0,
  // so this entry has to stay first.
  ui::add_keyed(cboPosition, "", "");
  for (const Choice& c : positions()) ui::add_keyed(cboPosition, c.code + " - " + c.name, c.key);
  cboPosition.SetListIndex(0);
  cboPayment.Clear();
  ui::add_keyed(cboPayment, "", "");
  for (const Choice& c : payment_types()) ui::add_keyed(cboPayment, c.code + " - " + c.name, c.key);
  cboPayment.SetListIndex(0);
  cboAccount.Clear();
  // Without a default share the list stays empty, and a payable cannot be saved until the user has
  // made an allocation.
  if (const std::optional<Share> s = default_share()) {
    cboAccount.AddItem(share_line(*s));
    cboAccount.SetListIndex(0);
  }
  optPagar.SetValue(true);
  // Called outright so that the caption and the enabled controls match the option, whether or not
  // setting the value raises Click.
  nature_changed();
  optEmissao_MesmoDia.SetValue(true);
  txtEmissao_Dias.SetEnabled(false);
  optVencimento_Diretos.SetValue(true);
  cmdDetalhes.SetEnabled(false);
}

// Party and cash-flow codes belong to one nature: suppliers for a payable, customers for a
// receivable. Both fields are therefore cleared on a switch, lest an old code be read against the
// other register. The cost-centre lines are disabled but not emptied, so switching back finds them
// unchanged.
void frmAccount_Repeatable::nature_changed() {
  lblSacado_Cedente.SetCaption(payable() ? "Identificação do Cedente:"
                                         : "Identificação do Sacado:");
  cboAccount.SetEnabled(payable());
  cmdAccount_Browse.SetEnabled(payable());
  perSacado_Cedente.ClearField();
  perFluxoCaixa.ClearField();
}

// Fills the form from a stored template. An unknown key returns before anything is touched, key_
// included.
void frmAccount_Repeatable::VoqLoad(const std::string& key) {
  const std::optional<Template> t = load_template(key);
  if (!t) return;
  loading_ = true;
  key_ = t->key;
  // The nature goes first because nature_changed clears the party and cash-flow fields; run later,
  // it would wipe the codes restored below.
  const bool pay = t->tipo == "P";
  (pay ? optPagar : optReceber).SetValue(true);
  nature_changed();
  // Stored keys begin with a two-character company code, and Mid counts from 1, so position 3
  // starts the party's own code: "01000123" gives "000123". The bank keys below are cut the same
  // way.
  perSacado_Cedente.SetCode(vb::Mid(t->party, 3));
  // Setting a code does not by itself give a description. The lookup fills it in, and the save
  // treats a missing description as a missing party.
  perSacado_Cedente.RaiseLookup(ui::kLookupCode);
  txtDesc.SetText(t->description);
  txtDocu_Numb.SetText(t->document);
  // Both banks are optional; an empty key leaves its field blank and skips the lookup.
  if (!t->bearer_bank.empty()) {
    perBanco.SetCode(vb::Mid(t->bearer_bank, 3));
    perBanco.RaiseLookup(ui::kLookupCode);
  }
  if (!t->settle_bank.empty()) {
    perBancoBaixa.SetCode(vb::Mid(t->settle_bank, 3));
    perBancoBaixa.RaiseLookup(ui::kLookupCode);
  }
  // Cash-flow keys carry company and site before the code, five characters together: "010014001"
  // cut from position 6 gives "4001".
  perFluxoCaixa.SetCode(vb::Mid(t->cash_flow, 6));
  perFluxoCaixa.RaiseLookup(ui::kLookupCode);
  // A stored key that is no longer in the list makes find_key negative and falls back to the blank
  // entry, so saving again would store no position. The payment type behaves alike.
  const int position = t->position.empty() ? 0 : ui::find_key(cboPosition, t->position);
  cboPosition.SetListIndex(position < 0 ? 0 : position);
  const int payment = t->payment_type.empty() ? 0 : ui::find_key(cboPayment, t->payment_type);
  cboPayment.SetListIndex(payment < 0 ? 0 : payment);
  (t->issue_day > 0 ? optEmissao_Dia_Fixo : optEmissao_MesmoDia).SetValue(true);
  txtEmissao_Dias.SetEnabled(t->issue_day > 0);
  // Written after the option is set, because the same-day option's handler puts 0 in this box.
  txtEmissao_Dias.SetValue(t->issue_day);
  txtVencimento_Dias.SetValue(t->due_day);
  // Only "D" means calendar days; any other stored value is shown as working days.
  if (t->due_type == "D") {
    optVencimento_Diretos.SetValue(true);
    chkVencimento_Dia_Util.SetEnabled(true);
  } else {
    optVencimento_Uteis.SetValue(true);
    chkVencimento_Dia_Util.SetEnabled(false);
  }
  // Comes after the options, since the working-days handler clears this box.
  chkVencimento_Dia_Util.SetValue(t->due_weekend ? 1 : 0);
  txtValor.SetValue(t->value.to_double());
  // If no entry matches the template's site, the branch selected earlier stays selected.
  for (int i = 0; i < cboFilial.ListCount(); ++i)
    if (mod_Shared::BranchCodeOf(cboFilial, i) == t->site) {
      cboFilial.SetListIndex(i);
      break;
    }
  // Removes the default share put in by Form_Load, so that it is not added to the template's own
  // split.
  cboAccount.Clear();
  for (const Share& s : t->shares) cboAccount.AddItem(share_line(s));
  if (cboAccount.ListCount() > 0) cboAccount.SetListIndex(0);
  loading_ = false;
}

// Answers the party field's lookup in two ways. Search mode opens the register for the current
// nature and takes the chosen key; a cancelled search leaves key, found and the field as they
// were. Code mode pads the typed code and puts the company before it: "123" under company "01"
// becomes "000123" and the key "01000123".
void frmAccount_Repeatable::party_search(std::string& key, bool& found, int mode) {
  const std::string company = Session().CompanyCode;
  if (mode == ui::kLookupSearch) {
    std::string chosen;
    if (payable()) {
      Cls_Search_Distributor search;
      if (search.ShowSearch()) chosen = search.DistributorKey();
    } else {
      Cls_Search_Customer search;
      if (search.ShowSearch(false)) chosen = search.CustomerKey();
    }
    if (chosen.empty()) return;
    key = chosen;
    perSacado_Cedente.SetCode(vb::Mid(chosen, 3));
  } else {
    perSacado_Cedente.SetCode(Voq_Proc::ZeroFill(vb::Trim(perSacado_Cedente.Code()), 6));
    key = company + perSacado_Cedente.Code();
  }
  // The name comes from the register of the current nature, so a supplier's code typed for a
  // receivable is looked up among the customers.
  perSacado_Cedente.SetDescription(payable() ? supplier_name(key) : customer_alias(key));
  found = !perSacado_Cedente.Description().empty();
  cmdDetalhes.SetEnabled(found);
}

// Serves both bank fields, hence the field parameter. The padded code is written back to the field
// ("1" becomes "001") because the save joins the company to whatever code stands there.
void frmAccount_Repeatable::bank_search(ui::CodeDescription& field, std::string& key, bool& found,
                                        int mode) {
  if (mode == ui::kLookupSearch) {
    Cls_Search_Generic search;
    search.Table = "bank";
    search.ReturnField = "bank_pkey";
    search.SearchField = "bank_desc";
    search.ShowSearch("", false);
    if (search.GenericPkey().empty()) return;
    key = search.GenericPkey();
    field.SetCode(bank_code(key));
  } else {
    field.SetCode(Voq_Proc::ZeroFill(vb::Trim(field.Code()), 3));
    key = Session().CompanyCode + field.Code();
  }
  field.SetDescription(bank_name(key));
  found = !field.Description().empty();
}

// Follows the other searches, except that a typed code is only trimmed, not zero filled, and its
// key also takes the site. That site is the session's, not the branch chosen in cboFilial, and the
// save builds the key the same way.
void frmAccount_Repeatable::cash_flow_search(std::string& key, bool& found, int mode) {
  const std::string nature = payable() ? "D" : "I";
  if (mode == ui::kLookupSearch) {
    Cls_Search_CashFlow search;
    search.ShowSearch(payable() ? 1 : 2);
    if (search.Cafl_Pkey().empty()) return;
    key = search.Cafl_Pkey();
    perFluxoCaixa.SetCode(cash_flow_code(key));
  } else {
    key = Session().CompanyCode + Session().SiteCode + vb::Trim(perFluxoCaixa.Code());
  }
  // The nature goes along with the key into the name lookup, and found then rests on getting a
  // name back.
  perFluxoCaixa.SetDescription(cash_flow_name(key, nature));
  found = !perFluxoCaixa.Description().empty();
}

// Tests the upper limit only: 31 passes and 32 is refused. Negatives are barred by the fields, and
// 0 must pass because the same-day option uses it; the save rejects 0 where a day is required.
bool frmAccount_Repeatable::day_valid(ui::NumericEdit& field) {
  if (field.Value() <= 31) return true;
  warn("O dia deve estar entre 1 e 31", "Valor Inválido");
  return false;
}

void frmAccount_Repeatable::cmdDetalhes_Click() {
  if (perSacado_Cedente.Description().empty()) return warn("Nenhum cedente selecionado!");
  // The lookup has already padded the code, so company plus code gives the full register key.
  const std::string key = Session().CompanyCode + perSacado_Cedente.Code();
  if (payable()) {
    auto card = std::make_unique<registers::frmDistributor>();
    card->Load();
    card->VoqLoad(key);
    card->ShowModal();
    // ShowModal returns when the card is closed or hidden. A card that has unloaded itself by then
    // must not be unloaded again.
    if (card->loaded()) card->Unload();
  } else {
    auto card = std::make_unique<registers::frmCustomer>();
    card->Load();
    card->VoqLoad(key);
    card->ShowModal();
    if (card->loaded()) card->Unload();
  }
}

void frmAccount_Repeatable::cmdAccount_Browse_Click() {
  // The value is brought to two decimals exactly as in the save, so the split is worked out on the
  // amount that will be stored.
  mod_Shared::EditAccountAllocation(cboAccount, two(txtValor.Value()));
}

void frmAccount_Repeatable::Form_KeyDown(int& KeyCode, int Shift) {
  (void)Shift;
  if (KeyCode != ui::vbKeyReturn && KeyCode != ui::vbKeyEscape) return;
  const int direction = KeyCode == ui::vbKeyReturn ? 2 : 1;
  // Zeroing the code uses up the key, so the focused control does not act on it as well. The form
  // sees it first because of the key preview set in the constructor.
  KeyCode = 0;
  Marn_Generic::MoveFocus(*this, ActiveControl(), direction, true);
}

// Checks the right, then the fields, then stores. All field checks run before any message, so the
// user sees every complaint together and the form stays open with nothing written.
void frmAccount_Repeatable::cmdSalvar_Click() {
  Cls_Security security;
  // The console's locks hold here too: a new template needs the right to create titles, a
  // change the right to change them.
  if (security.HasFunctionAcess(key_.empty() ? "BLOQUEAR BOTÃO NOVO" : "BLOQUEAR BOTÃO ALTERAR"))
    return warn("Acesso Negado. Seu usuário não possui permissão para realizar esta operação.");
  // Read once, so the amount checked is the amount stored. A typed 0.004 becomes 0.00 here and is
  // refused below.
  const vb::Currency value = two(txtValor.Value());
  const int issue_day = static_cast<int>(txtEmissao_Dias.Value());
  const int due_day = static_cast<int>(txtVencimento_Dias.Value());
  const auto check = [&security](bool failed, const char* message) {
    if (failed) security.AddPendencia(message, kNotPermitted);
  };
  // Descriptions are tested instead of codes because only a successful lookup fills them; a typed
  // but unknown code fails too.
  check(perSacado_Cedente.Description().empty(),
        payable() ? "É obrigatório informar o Cedente" : "É obrigatório informar o Sacado");
  check(vb::Trim(txtDesc.Text()).empty(), "É obrigatório especificar uma Descrição");
  check(vb::Trim(txtDocu_Numb.Text()).empty(), "É obrigatório especificar um número de Documento");
  check(payable() && cboAccount.ListCount() == 0, "É obrigatório informar o Centro de Custo");
  check(perFluxoCaixa.Description().empty(), "É obrigatório informar a Conta Fluxo de Caixa");
  check(value <= vb::Currency(), "É obrigatório informar o Valor do Título");
  // The issue day matters only with the fixed-day option; with the same-day option the box holds
  // 0, which would fail this test.
  check(optEmissao_Dia_Fixo.Value() && (issue_day <= 0 || issue_day > 31),
        "O dia corrido informado para a Data de Emissão é inválido");
  check(due_day <= 0 || due_day > 31,
        "O dia corrido informado para a Data de Vencimento é inválido");
  if (security.CountPendencias() > 0) {
    std::string event;
    security.VerifyPendencias("", "", "", event);
    return;
  }
  Template t;
  // An empty key asks the store for a new template; otherwise the existing one is changed.
  t.key = key_;
  t.tipo = payable() ? "P" : "R";
  t.party = Session().CompanyCode + perSacado_Cedente.Code();
  t.description = vb::Trim(txtDesc.Text());
  t.document = vb::Trim(txtDocu_Numb.Text());
  // A bank code without a description counts as no bank, so the optional key stays empty and no
  // complaint is raised.
  if (!perBanco.Description().empty()) t.bearer_bank = Session().CompanyCode + perBanco.Code();
  if (!perBancoBaixa.Description().empty())
    t.settle_bank = Session().CompanyCode + perBancoBaixa.Code();
  t.cash_flow = Session().CompanyCode + Session().SiteCode + vb::Trim(perFluxoCaixa.Code());
  // An index of 0 is the blank entry and a negative one is no selection; both leave the key empty.
  if (cboPayment.ListIndex() > 0) t.payment_type = ui::selected_key(cboPayment);
  if (cboPosition.ListIndex() > 0) t.position = ui::selected_key(cboPosition);
  // The reverse of VoqLoad: a fixed day 15 is stored as 15, and the same-day choice as 0.
  t.issue_day = optEmissao_Dia_Fixo.Value() ? issue_day : 0;
  t.due_day = due_day;
  t.due_type = optVencimento_Uteis.Value() ? "U" : "D";
  t.due_weekend = chkVencimento_Dia_Util.Value() == 1 && !optVencimento_Uteis.Value();
  t.value = value;
  t.site = mod_Shared::BranchCodeOf(cboFilial);
  // Rebuilds the split from the combo's text, with each percentage brought to two decimals.
  for (int i = 0; i < cboAccount.ListCount(); ++i) {
    const mod_Shared::AccountShare s = mod_Shared::parse_account_share_line(cboAccount.List(i));
    t.shares.push_back({s.key, s.description,
                        *vb::Currency::parse(Marn_Generic::SqlNumber(db::Value(s.percentage), 2))});
  }
  // Keeping the returned key makes a later save from this same form a change instead of a second
  // new template. The flag and Hide follow the store call, so an exception from it leaves the form
  // open.
  key_ = save_template(t);
  success_ = true;
  Hide();
}

}  // namespace finance::recurring
