/*
 * Edits the codes that classify finance movements: show writes a FinanceCode into the controls and
 * typed reads one back, with the store loading and saving it under sCurrentKey. Six special
 * switches restrict the rest of the screen, and align_enabled_states derives from them what may be
 * changed. The switches have click rules of their own, so code that fills the screen mutes them
 * through rules_muted_ and works out the enabled states once at the end.
 */
#include "registers/screens/finance/frmTipoMovimentoFinanc.h"

#include "core/data/marn_generic_error.h"
#include "core/data/voq_proc_sql.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/placement.h"
#include "platform/vb/currency.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "registers/common/finance_register_support.h"

namespace registers {

namespace {

// Sets a flag for the life of a scope and clears it again, also when an error leaves it.
class FlagScope {
 public:
  // The flag ends as false whatever it was before, so two scopes on the same flag must not be
  // nested: the inner one would clear it too early.
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }
  // Copying is ruled out because the end of a copy would clear the flag while the first scope is
  // still running.
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  // Only a reference is kept, so the flag has to outlive the scope; here it is a member of the
  // form.
  bool& flag_;
};

}  // namespace

frmTipoMovimentoFinanc::frmTipoMovimentoFinanc() : forms::MasterForm("frmTipoMovimentoFinanc") {
  SetCaption("Códigos Financeiros");
  txtCode.SetTag("FMUN");
  txtCode.SetMaxLength(4);
  txtCode.SetBackColor(0xC0FFC0);
  txtDesc.SetTag("LMRO");
  txtDesc.SetMaxLength(120);
  txtDesc.SetBackColor(0xC0FFFF);
  txtValorDefault.SetTag("LMR");
  txtValorDefault.SetAlignment(1);
  txtValorDefault.SetMaxLength(18);
  txtValorDefault.SetText("0");
  txtMemo.SetMultiLine(true);
  txtMemo.SetMaxLength(255);
  for (ui::ComboBox* list : operation_lists()) {
    // The order of the entries is part of the data format: positions 0, 1 and 2 stand for the
    // stored -1, 0 and 1, and both show and typed convert by one.
    for (const char* entry : {kSubtrai, kNeutro, kSoma}) list->AddItem(entry);
    list->SetListIndex(1);
  }
  // Credit must stay first and debit second, because the position is translated to C or D.
  cboComissao.AddItem(kCredito);
  cboComissao.AddItem(kDebito);

  chkEmissao.Click = [this] { chkEmissao_Click(); };
  chkRenegociacao.Click = [this] { chkRenegociacao_Click(); };
  chkDevolucaoCheque.Click = [this] { chkDevolucaoCheque_Click(); };
  chkLiberacaoComissao.Click = [this] { chkLiberacaoComissao_Click(); };
  chkCredito.Click = [this] { chkCredito_Click(); };
  chkEstornoFluxoCaixa.Click = [this] { chkEstornoFluxoCaixa_Click(); };
  chkEstorno.Click = [this] { chkEstorno_Click(); };
  chkCodQuitacao.Click = [this] { chkCodQuitacao_Click(); };
  chkJuros.Click = [this] { chkJuros_Click(); };
  chkGeraComissao.Click = [this] { chkGeraComissao_Click(); };

  SSTab1.SetTabCaption(0, "&Geral");
  SSTab1.SetTabCaption(1, "&Dados Adicionais");
  ui::Placement form(*this);
  form.wide(tlbToolBar).field("Código", txtCode).field("Descrição", txtDesc).field(chkInativo);
  form.wide(SSTab1);
  ui::Placement(SSTab1, 0).wide(Frame1).wide(Frame2);
  ui::Placement config(Frame1);
  config.row()
      .field("Valor Nominal", cboValorNominal)
      .field("Valor Líquido", cboValorLiquido)
      .row()
      .field("Acréscimo", cboAcrescimo)
      .field("Abatimento", cboDesconto)
      .done()
      .field("Valor Default para o Movimento", txtValorDefault)
      .field(chkPrintDupl)
      .field(chkGerarBanco)
      .field(chkCodQuitacao)
      .field(chkEstorno)
      .field(chkJuros)
      .field(chkGeraComissao, cboComissao);
  ui::Placement special(Frame2);
  for (ui::CheckBox* box : special_switches()) special.field(*box);
  ui::Placement(SSTab1, 1).field("Observação", txtMemo);
}

// The order matters beyond the layout: align_enabled_states lets the first switch that is on
// decide.
std::array<ui::CheckBox*, 6> frmTipoMovimentoFinanc::special_switches() {
  return {&chkEmissao,           &chkRenegociacao, &chkDevolucaoCheque,
          &chkLiberacaoComissao, &chkCredito,      &chkEstornoFluxoCaixa};
}

// Must keep the order of the operations array in show, which is matched to it by position.
std::array<ui::ComboBox*, 4> frmTipoMovimentoFinanc::operation_lists() {
  return {&cboValorNominal, &cboValorLiquido, &cboAcrescimo, &cboDesconto};
}

void frmTipoMovimentoFinanc::Form_Load() {
  Voq_Proc::CenterForm(*this);
  sTable = "Moviment_Finance_Type";
  sCurrentKey.clear();
  bIsEditing = false;
  bDefaultEscHandler = true;
  StartMasterForm();
  bDefaultF3Search = true;
  reset_switches();
}

void frmTipoMovimentoFinanc::show(const FinanceCode& c) {
  txtCode.SetText(c.code);
  txtDesc.SetText(c.desc);
  const int operations[] = {c.valor_nominal, c.valor_liquido, c.acrescimo, c.desconto};
  auto lists = operation_lists();
  for (std::size_t i = 0; i < lists.size(); ++i) lists[i]->SetListIndex(operations[i] + 1);
  chkLiberacaoComissao.SetValue(c.liberacao_comissao ? 1 : 0);
  chkRenegociacao.SetValue(c.renegociacao ? 1 : 0);
  chkEmissao.SetValue(c.emissao ? 1 : 0);
  chkDevolucaoCheque.SetValue(c.devolucao_cheque ? 1 : 0);
  chkCredito.SetValue(c.credito ? 1 : 0);
  chkEstornoFluxoCaixa.SetValue(c.estorno_fluxo_caixa ? 1 : 0);
  chkInativo.SetValue(c.inativo ? 1 : 0);
  chkPrintDupl.SetValue(c.print_dupl ? 1 : 0);
  chkGerarBanco.SetValue(c.gera_banco ? 1 : 0);
  chkCodQuitacao.SetValue(c.quitacao ? 1 : 0);
  chkEstorno.SetValue(c.estorno ? 1 : 0);
  chkGeraComissao.SetValue(c.gera_comissao ? 1 : 0);
  // A kind other than C or D shows none, never the kind of the code shown before.
  cboComissao.SetListIndex(c.comissao_tipo == "C" ? 0 : c.comissao_tipo == "D" ? 1 : -1);
  txtMemo.SetText(c.memo);
  // An amount that cannot be parsed is shown as zero.
  const std::optional<vb::Currency> amount = vb::Currency::parse(c.valor_default);
  txtValorDefault.SetText(vb::Format(amount.value_or(vb::Currency()), "Standard"));
  chkJuros.SetValue(c.juros ? 1 : 0);
}

// Loading shows the code as stored: the rules do not run on the values read (they would
// change what is shown and then what Save writes), only the enabled states follow them.
bool frmTipoMovimentoFinanc::VoqLoad() {
  std::optional<FinanceCode> c;
  try {
    c = store_.load(sCurrentKey);
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmTipoMovimentoFinanc.VoqLoad()");
  }
  if (c) {
    // The loading flag covers the whole block, while the rules are muted only as the values are
    // written. The inner scope ends before the enabled states are worked out.
    FlagScope loading(bLoading);
    {
      FlagScope muted(rules_muted_);
      show(*c);
    }
    align_enabled_states();
  }
  Voq_Proc::FocusFirstControl(*this, false);
  Voq_Proc::SafeSetFocus(ActiveControl());
  return c.has_value();
}

FinanceCode frmTipoMovimentoFinanc::typed() const {
  FinanceCode c;
  c.code = txtCode.Text();
  c.desc = txtDesc.Text();
  c.inativo = chkInativo.Value() == 1;
  c.print_dupl = chkPrintDupl.Value() == 1;
  c.gera_banco = chkGerarBanco.Value() == 1;
  c.quitacao = chkCodQuitacao.Value() == 1;
  c.estorno = chkEstorno.Value() == 1;
  c.gera_comissao = chkGeraComissao.Value() == 1;
  // Without a selection the kind is empty text, which show turns back into no selection.
  c.comissao_tipo = cboComissao.ListIndex() == 0 ? "C" : cboComissao.ListIndex() == 1 ? "D" : "";
  c.emissao = chkEmissao.Value() == 1;
  c.renegociacao = chkRenegociacao.Value() == 1;
  c.liberacao_comissao = chkLiberacaoComissao.Value() == 1;
  c.devolucao_cheque = chkDevolucaoCheque.Value() == 1;
  c.credito = chkCredito.Value() == 1;
  c.estorno_fluxo_caixa = chkEstornoFluxoCaixa.Value() == 1;
  auto operation = [](const ui::ComboBox& list) {
    // A list with nothing selected counts as neutral, so it gives 0 and not -2.
    return list.ListIndex() < 0 ? 0 : list.ListIndex() - 1;
  };
  c.valor_nominal = operation(cboValorNominal);
  c.valor_liquido = operation(cboValorLiquido);
  c.acrescimo = operation(cboAcrescimo);
  c.desconto = operation(cboDesconto);
  c.memo = txtMemo.Text();
  // Text that yields no amount becomes 0 here; ValuesValidation is the place that reports it.
  c.valor_default = finance_code_amount(txtValorDefault.Text()).value_or("0");
  c.juros = chkJuros.Value() == 1;
  return c;
}

// After an insert the form holds the new code's key, so that Edit and Delete act on it.
bool frmTipoMovimentoFinanc::VoqSave() {
  try {
    const std::string key = store_.save(sCurrentKey, typed());
    // An empty key means that nothing was saved, so sCurrentKey keeps its value and the caller
    // gets false.
    if (key.empty()) return false;
    sCurrentKey = key;
    return true;
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmTipoMovimentoFinanc.VoqSave()");
    return false;
  }
}

bool frmTipoMovimentoFinanc::VoqDelete() {
  // Without a current key there is no record to remove, and the store is not called.
  if (sCurrentKey.empty()) return false;
  try {
    return store_.remove(sCurrentKey);
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmTipoMovimentoFinanc.VoqDelete()");
    return false;
  }
}

bool frmTipoMovimentoFinanc::VoqBeforeAction(const std::string&) { return true; }

// A new code starts from a clean screen, not from the switches of the code shown before.
void frmTipoMovimentoFinanc::VoqAfterAction(const std::string& sAction) {
  if (vb::UCase(sAction) == "BNEW") reset_switches();
}

void frmTipoMovimentoFinanc::reset_switches() {
  {
    // Muting keeps the click rules from reacting to a half-cleared screen. The code, the
    // description and the default amount are not touched by this method.
    FlagScope muted(rules_muted_);
    for (ui::CheckBox* box : special_switches()) box->SetValue(0);
    for (ui::CheckBox* box : {&chkInativo, &chkPrintDupl, &chkGerarBanco, &chkCodQuitacao,
                              &chkEstorno, &chkJuros, &chkGeraComissao}) {
      box->SetValue(0);
    }
    for (ui::ComboBox* list : operation_lists()) list->SetListIndex(1);
    cboComissao.SetListIndex(-1);
    txtMemo.SetText("");
  }
  // Runs after the block so that it sees the final values with the rules active again.
  align_enabled_states();
}

void frmTipoMovimentoFinanc::align_enabled_states() {
  ui::CheckBox* special = nullptr;
  for (ui::CheckBox* box : special_switches()) {
    // If several special switches are on, as a stored code may have them, the first in list order
    // is taken.
    if (box->Value() == 1 && !special) special = box;
  }
  // The active switch stays enabled so that the user can turn it off again and free the others.
  for (ui::CheckBox* box : special_switches()) box->SetEnabled(!special || box == special);
  const bool free = special == nullptr;
  for (ui::ComboBox* list : operation_lists()) list->SetEnabled(free);
  chkGerarBanco.SetEnabled(free);
  chkGeraComissao.SetEnabled(free);
  chkPrintDupl.SetEnabled(free);
  chkJuros.SetEnabled(free);
  // Credit is the one special switch that leaves the reversal box available.
  chkEstorno.SetEnabled(free || special == &chkCredito);
  // With no special switch on, ticking the reversal box locks the settlement box, and clearing it
  // unlocks it again.
  chkCodQuitacao.SetEnabled(free && !(chkEstorno.Value() == 1 && chkCredito.Value() == 0));
  // Depends on the commission box alone, even while a special switch has that box locked.
  cboComissao.SetEnabled(chkGeraComissao.Value() == 1);
}

std::string frmTipoMovimentoFinanc::ValuesValidation() {
  std::vector<std::string> invalid;
  const std::string code = vb::Trim(txtCode.Text());
  if (code.empty() || !Voq_Proc::IsNumber(db::Value(code))) invalid.push_back("Código");
  if (vb::Trim(txtDesc.Text()).empty()) invalid.push_back("Nome");
  const std::optional<std::string> amount = finance_code_amount(txtValorDefault.Text());
  const std::optional<vb::Currency> value =
      amount ? vb::Currency::parse(*amount) : std::optional<vb::Currency>();
  // The sign is tested on the amount at two decimals: 0 is accepted, -0.01 is refused, and so is
  // text that gives no amount.
  if (!value || vb::Currency::parse(value->to_fixed(2)).value_or(vb::Currency()) < vb::Currency()) {
    invalid.push_back("Valor Default");
  }
  // A code that generates commission has to say whether it is a credit or a debit; otherwise typed
  // would hand over an empty kind.
  if (chkGeraComissao.Value() == 1 && cboComissao.ListIndex() < 0) {
    invalid.push_back("Tipo de operação de comissão");
  }
  return validation_message(invalid);
}

std::string frmTipoMovimentoFinanc::FindTableName(ui::Control* active) {
  return active == &txtCode ? "Moviment_Finance_Type" : "";
}
std::string frmTipoMovimentoFinanc::FindFieldName(ui::Control* active) {
  return active == &txtCode ? "mofi_Desc" : "";
}
std::string frmTipoMovimentoFinanc::FindReturnFieldName(ui::Control* active) {
  return active == &txtCode ? "mofi_PKey" : "";
}
// The search lists the codes of the session's company only.
std::string frmTipoMovimentoFinanc::FindWhereClause(ui::Control* active) {
  if (active != &txtCode) return {};
  // The prefix is as long as the company code itself: with the code 01, the first two characters
  // of the key are compared with 01. The key is cast to text so that left can be applied to it.
  return "left(mofi_pkey::text, " + std::to_string(Session().CompanyCode.size()) + ") = '" +
         Voq_Proc::SqlText(Session().CompanyCode) + "'";
}

// Builds the key the same way as Search, so a new code and a looked-up one cannot differ in form.
std::string frmTipoMovimentoFinanc::NewByCodeKey() { return finance_code_key(txtCode.Text()); }

// Enter in the code field looks the code up; from any other control nothing is loaded.
bool frmTipoMovimentoFinanc::Search(const std::string& sCode) {
  if (ActiveControl() != &txtCode) return false;
  // VoqLoad reads the key from sCurrentKey, so it is set first; it stays set when nothing is
  // found.
  sCurrentKey = finance_code_key(sCode);
  return VoqLoad();
}

}  // namespace registers
