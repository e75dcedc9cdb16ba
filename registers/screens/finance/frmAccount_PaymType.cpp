#include "registers/screens/finance/frmAccount_PaymType.h"

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/masterdata/mod_Cadastro.h"
#include "forms/screens/search/generic_search.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "registers/common/finance_register_support.h"

namespace registers {

namespace {

constexpr int kKeyEnter = 13;
constexpr int kKeyF3 = 114;

const char* const kUsages[] = {"1 - Qualquer Parcela", "2 - Parcelas à Prazo",
                               "3 - Parcelas à Vista"};

}  // namespace

frmAccount_PaymType::frmAccount_PaymType() : forms::MasterForm("frmAccount_PaymType") {
  SetCaption("Tipos de Pagamentos");
  txtCode.SetTag("FMUN");
  txtCode.SetMaxLength(3);
  txtDesc.SetTag("LMRO");
  txtDesc.SetMaxLength(60);
  txtSigla.SetTag("LMR");
  txtSigla.SetMaxLength(10);
  txtCompensacao.SetTag("LMR");
  txtCompensacao.SetMaxLength(4);
  chkEmbutirCompensacao.SetTag("E");
  txtPercentual.SetTag("LMR");
  cboMovimentType.SetTag("LMZ");
  cboTipoUso.SetTag("LMZS");
  perCashFlow.SetTag("EMR");
  perCashFlow.SetCodeWidth(5);
  perCashFlow.SetZeroFill(true);
  for (ui::CheckBox* box : {&chkCartao, &chkDinheiro, &chkCobr_Bancaria, &chkCarteira,
                            &chkCheque_AV, &chkChequePre, &chkInativo, &chkPermitido_Consumidor}) {
    box->SetTag("E");
  }
  for (ui::CheckBox* box :
       {&chkCartao, &chkDinheiro, &chkCobr_Bancaria, &chkCarteira, &chkCheque_AV, &chkChequePre}) {
    box->Click = [this, box] { kind_clicked(*box); };
  }
  cboTipoUso.Click = [this] { cboTipoUso_Click(); };
  perCashFlow.Search = [this](std::string& key, bool& found, int mode) {
    perCashFlow_Lookup(key, found, mode);
  };
  cmdClose.Click = [this] { cmdClose_Click(); };

  ui::Placement form(*this);
  form.wide(tlbToolBar)
      .field("&Código", txtCode)
      .field("Nome", txtDesc)
      .field("Sigla", txtSigla)
      .row()
      .field("Compensação", txtCompensacao)
      .field(chkEmbutirCompensacao);
  form.wide(fraTaxa)
      .field("Usar nas Parcelas", cboTipoUso)
      .field("Fluxo Caixa Sugerido", perCashFlow)
      .row()
      .field(chkCartao)
      .field(chkDinheiro);
  form.row().field(chkCarteira).field(chkCheque_AV);
  form.field(chkCobr_Bancaria)
      .field(chkChequePre)
      .row()
      .field(optParcela_Ambos)
      .field(optParcela_Receber)
      .field(optParcela_Pagar);
  form.field(chkInativo).field(chkPermitido_Consumidor).buttons({cmdClose});
  ui::Placement taxa(fraTaxa);
  taxa.field("Percentual sobre valor líquido (%)", txtPercentual)
      .field("Movimento Financeiro", cboMovimentType);
}

void frmAccount_PaymType::Form_Load() {
  Voq_Proc::CenterForm(*this);
  sTable = "Account_Payment_Type";
  bIsEditing = false;
  sCurrentKey.clear();
  bDefaultEscHandler = true;
  StartMasterForm();
  bDefaultF3Search = true;
  cboTipoUso.Clear();
  for (const char* usage : kUsages) cboTipoUso.AddItem(usage);
  cboTipoUso.SetListIndex(0);
  cboMovimentType.Clear();
  ui::add_keyed(cboMovimentType, "", "");
  for (const PaymentTypeStore::Entry& e : store_.movement_types()) {
    ui::add_keyed(cboMovimentType, e.text, e.key);
  }
  cboMovimentType.SetListIndex(0);
}

// The usage decides which of the two usage-bound kinds may be chosen: a pre-dated cheque only
// in any or term instalments, a card only in cash instalments.
void frmAccount_PaymType::cboTipoUso_Click() {
  const int usage = cboTipoUso.ListIndex() + 1;
  const bool cheque_pre = usage == 1 || usage == 2;
  const bool cartao = usage == 3;
  if (!cheque_pre) chkChequePre.SetValue(0);
  chkChequePre.SetEnabled(cheque_pre);
  if (!cartao) chkCartao.SetValue(0);
  chkCartao.SetEnabled(cartao);
}

void frmAccount_PaymType::kind_clicked(ui::CheckBox& box) {
  if (setting_kind_ || box.Value() != 1) return;
  setting_kind_ = true;
  for (ui::CheckBox* other :
       {&chkCarteira, &chkCheque_AV, &chkChequePre, &chkCobr_Bancaria, &chkDinheiro, &chkCartao}) {
    if (other != &box) other->SetValue(0);
  }
  setting_kind_ = false;
}

ui::CheckBox& frmAccount_PaymType::box_of(PaymentKind kind) {
  switch (kind) {
    case PaymentKind::ChequePre:
      return chkChequePre;
    case PaymentKind::Carteira:
      return chkCarteira;
    case PaymentKind::CobrBancaria:
      return chkCobr_Bancaria;
    case PaymentKind::Dinheiro:
      return chkDinheiro;
    case PaymentKind::ChequeAV:
      return chkCheque_AV;
    default:
      return chkCartao;
  }
}

void frmAccount_PaymType::show_kind(PaymentKind kind) {
  setting_kind_ = true;
  for (PaymentKind k : {PaymentKind::ChequePre, PaymentKind::Carteira, PaymentKind::CobrBancaria,
                        PaymentKind::Dinheiro, PaymentKind::ChequeAV, PaymentKind::Cartao}) {
    box_of(k).SetValue(k == kind ? 1 : 0);
  }
  setting_kind_ = false;
}

// The first ticked box in the order the columns are written; one at most is ticked anyway.
PaymentKind frmAccount_PaymType::chosen_kind() const {
  const std::pair<const ui::CheckBox*, PaymentKind> order[] = {
      {&chkChequePre, PaymentKind::ChequePre},        {&chkCarteira, PaymentKind::Carteira},
      {&chkCobr_Bancaria, PaymentKind::CobrBancaria}, {&chkDinheiro, PaymentKind::Dinheiro},
      {&chkCheque_AV, PaymentKind::ChequeAV},         {&chkCartao, PaymentKind::Cartao}};
  for (const auto& [box, kind] : order) {
    if (box->Value() == 1) return kind;
  }
  return PaymentKind::None;
}

bool frmAccount_PaymType::VoqLoad() {
  std::optional<PaymentType> t = store_.load(sCurrentKey);
  if (t) {
    chkInativo.SetValue(t->inativo ? 1 : 0);
    txtCode.SetText(t->code);
    txtDesc.SetText(t->nome);
    txtSigla.SetText(t->sigla);
    txtCompensacao.SetText(std::to_string(t->dias_compensacao));
    chkEmbutirCompensacao.SetValue(t->embute_compensacao ? 1 : 0);
    txtPercentual.SetValue(vb::Val(cut_decimals(t->taxa_percentual, 2)));
    if (t->taxa_mofi_fkey.empty()) {
      cboMovimentType.SetListIndex(0);
    } else if (int at = ui::find_key(cboMovimentType, t->taxa_mofi_fkey); at > 0) {
      cboMovimentType.SetListIndex(at);
    }
    cboTipoUso.SetListIndex(t->tipo_uso >= 1 && t->tipo_uso <= 3 ? t->tipo_uso - 1 : -1);
    cboTipoUso_Click();
    perCashFlow.SetKey(t->cafl_fkey);
    std::optional<PaymentTypeStore::Entry> cafl;
    if (!t->cafl_fkey.empty()) cafl = store_.income_cash_flow(t->cafl_fkey);
    perCashFlow.SetCode(cafl ? cafl->key : "");
    perCashFlow.SetDescription(cafl ? cafl->text : "");
    show_kind(t->kind);
    const int side = t->side.value_or(0);
    optParcela_Ambos.SetValue(side == 0);
    optParcela_Receber.SetValue(side == 1);
    optParcela_Pagar.SetValue(side == 2);
    chkPermitido_Consumidor.SetValue(t->uso_consumidor ? 1 : 0);
  }
  Voq_Proc::FocusFirstControl(*this, false);
  Voq_Proc::SafeSetFocus(ActiveControl());
  return t.has_value();
}

bool frmAccount_PaymType::VoqSave() {
  PaymentType t;
  t.code = vb::Trim(txtCode.Text());
  t.nome = txtDesc.Text();
  t.sigla = txtSigla.Text();
  t.dias_compensacao = vb::Val(Marn_Generic::SqlNumber(db::Value(txtCompensacao.Text()), 2));
  t.embute_compensacao = chkEmbutirCompensacao.Value() == 1;
  t.taxa_percentual = cut_decimals(Marn_Generic::SqlNumber(db::Value(txtPercentual.Value()), 2), 2);
  if (cboMovimentType.ListIndex() > 0) t.taxa_mofi_fkey = ui::selected_key(cboMovimentType);
  t.tipo_uso = cboTipoUso.ListIndex() + 1;
  t.cafl_fkey = vb::Trim(perCashFlow.Key());
  t.inativo = chkInativo.Value() == 1;
  t.uso_consumidor = chkPermitido_Consumidor.Value() == 1;
  t.kind = chosen_kind();
  if (optParcela_Ambos.Value()) t.side = 0;
  if (optParcela_Receber.Value()) t.side = 1;
  if (optParcela_Pagar.Value()) t.side = 2;
  try {
    return store_.save(sCurrentKey, t);
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmAccount_PaymType.VoqSave()");
    return false;
  }
}

bool frmAccount_PaymType::VoqDelete() {
  try {
    return store_.remove(sCurrentKey);
  } catch (...) {
    Marn_Generic::HandleError(true, true, "frmAccount_PaymType.VoqDelete()");
    return false;
  }
}

bool frmAccount_PaymType::VoqBeforeAction(const std::string& sAction) {
  if (vb::UCase(sAction) == "BNEW") {
    optParcela_Ambos.SetValue(true);
    show_kind(PaymentKind::None);
    chkInativo.SetValue(0);
    chkPermitido_Consumidor.SetValue(0);
  }
  return true;
}

void frmAccount_PaymType::VoqAfterAction(const std::string& sAction) {
  // A record started from a typed code comes cleared: it takes the usage and side a new
  // record starts with, so that saving it asks for neither.
  if (vb::UCase(sAction) != "BNEW" || !bIsEditing) return;
  if (cboTipoUso.ListIndex() < 0 && cboTipoUso.ListCount() > 0) cboTipoUso.SetListIndex(0);
  if (!optParcela_Ambos.Value() && !optParcela_Receber.Value() && !optParcela_Pagar.Value())
    optParcela_Ambos.SetValue(true);
}

std::string frmAccount_PaymType::ValuesValidation() {
  std::vector<std::string> invalid;
  // The code is the key itself: only digits, so that the zero-filled code is the one searched.
  const std::string code = vb::Trim(txtCode.Text());
  if (code.empty() || code.find_first_not_of("0123456789") != std::string::npos) {
    invalid.push_back("Código");
  }
  if (vb::Trim(txtDesc.Text()).empty()) invalid.push_back("Nome");
  if (vb::Trim(txtSigla.Text()).empty()) invalid.push_back("Sigla");
  const std::string days = vb::Trim(txtCompensacao.Text());
  if (days.empty() || days.find_first_not_of("0123456789") != std::string::npos) {
    invalid.push_back("Dias de Compensação");
  }
  if (cboTipoUso.ListIndex() < 0) invalid.push_back("Tipo de Uso");
  return validation_message(invalid);
}

std::string frmAccount_PaymType::FindTableName(ui::Control* active) {
  return active == &txtCode ? "Account_Payment_Type" : "";
}
std::string frmAccount_PaymType::FindFieldName(ui::Control* active) {
  return active == &txtCode ? "acpa_nome" : "";
}
std::string frmAccount_PaymType::FindReturnFieldName(ui::Control* active) {
  return active == &txtCode ? "acpa_pkey" : "";
}
std::string frmAccount_PaymType::FindWhereClause(ui::Control*) { return {}; }

std::string frmAccount_PaymType::NewByCodeKey() { return payment_type_code(txtCode.Text()); }

bool frmAccount_PaymType::Search(const std::string& sCode) {
  sCurrentKey = payment_type_code(sCode);
  txtCode.SetText(sCurrentKey);
  return VoqLoad();
}

void frmAccount_PaymType::ReportSortFields() {}

void frmAccount_PaymType::cmdClose_Click() { Unload(); }

void frmAccount_PaymType::perCashFlow_Lookup(std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    forms::search::GenericSearch search;
    search.table = "cash_flow";
    search.search_field = "cafl_desc";
    search.return_field = "cafl_pkey";
    search.where_clause = "cafl_natu = 'I'";
    const std::string chosen = forms::search::show(search);
    if (chosen.empty()) return;
    std::optional<PaymentTypeStore::Entry> cafl = store_.income_cash_flow(chosen);
    perCashFlow.SetCode(cafl ? cafl->key : "");
    perCashFlow.SetDescription(cafl ? cafl->text : "");
    key = chosen;
    found = cafl.has_value();
  } else if (mode == ui::kLookupCode) {
    key = Session().CompanyCode + Session().SiteCode + perCashFlow.Code();
    std::optional<PaymentTypeStore::Entry> cafl = store_.income_cash_flow(key);
    perCashFlow.SetDescription(cafl ? cafl->text : "");
    found = cafl.has_value();
  }
}

void frmAccount_PaymType::Form_KeyDown(int& KeyCode, int Shift) {
  if (ActiveControl() == &perCashFlow) {
    if (KeyCode == kKeyEnter) perCashFlow.RaiseLookup(ui::kLookupCode);
    if (KeyCode == kKeyF3) perCashFlow.RaiseLookup(ui::kLookupSearch);
    if (perCashFlow.Found()) Voq_Proc::SafeSetFocus(&cboTipoUso);
    return;
  }
  forms::MasterForm::Form_KeyDown(KeyCode, Shift);
}

void frmAccount_PaymType::Form_KeyPress(int& KeyAscii) {
  Marn_Generic::FormKeyPress(*this, KeyAscii);
}

}  // namespace registers
