#include "registers/screens/finance/frmAccount_Position_New.h"

#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/recordset_fields.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"

namespace mc = registers::mass_change;

namespace {

constexpr const char* kNoEntry = "<SEM POSIÇÃO>";

// The list starts with the entry of no choice, then the entries read; a failed read is
// reported and leaves the list with what it holds.
void fill_entries(ui::ComboBox& list, std::vector<mc::Entry> (*load)()) {
  list.Clear();
  ui::add_keyed(list, kNoEntry, "");
  try {
    for (const mc::Entry& e : load()) ui::add_keyed(list, e.name, e.key);
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmAccount_Position_New.Form_Load()");
  }
}

}  // namespace

frmAccount_Position_New::frmAccount_Position_New() : ui::Form("frmAccount_Position_New") {
  SetCaption("Alteração de Dados em Lote - Títulos Marcados");
  for (ui::DatePicker* d : {&dtpData_Carteira, &dtpEmissao, &dtpVencimento}) d->SetCheckBox(true);
  perBank.SetCodeWidth(3);
  perBancoBaixa.SetCodeWidth(3);
  perBank.Search = [this](std::string& k, bool& f, int m) { perBank_Lookup(k, f, m); };
  perBancoBaixa.Search = [this](std::string& k, bool& f, int m) { perBancoBaixa_Lookup(k, f, m); };
  perCash_Flow.Search = [this](std::string& k, bool& f, int m) { perCash_Flow_Lookup(k, f, m); };
  cmdAccount_Browse.Click = [this] { Change_Account(cboAccount, 0); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
  ui::Placement form(*this);
  form.row().field(chkPosicao, cboAccount_Position).field(chkData_Carteira, dtpData_Carteira);
  form.field(chkTipoPagto, cboTipoPagamento)
      .field(chkFluxo_Caixa, perCash_Flow)
      .field(chkBank, perBank)
      .field(chkBancoBaixa, perBancoBaixa);
  form.row().field(chkEmissao, dtpEmissao).field(chkVencimento, dtpVencimento);
  form.row().field(chkCentro_Custo, cboAccount).field(cmdAccount_Browse);
  form.buttons({cmdSalvar, cmdCancelar});
}

void frmAccount_Position_New::Form_Load() {
  Voq_Proc::CenterForm(*this);
  fill_entries(cboAccount_Position, mc::load_positions);
  fill_entries(cboTipoPagamento, mc::load_payment_types);
  // Each date field opens on today's date but holds no value.
  for (ui::DatePicker* d : {&dtpData_Carteira, &dtpEmissao, &dtpVencimento}) {
    d->SetValue(vb::Date());
    d->SetValue(std::nullopt);
  }
}

void frmAccount_Position_New::SetNatureza(int nature) {
  natureza_ = nature;
  if (nature == mc::kReceivables) {
    cboAccount.SetEnabled(false);
    cmdAccount_Browse.SetEnabled(false);
    chkCentro_Custo.SetValue(0);
    chkCentro_Custo.SetEnabled(false);
  }
}

std::string frmAccount_Position_New::Acpo_Pkey() const {
  return ui::selected_key(cboAccount_Position);
}
std::string frmAccount_Position_New::Acpa_Pkey() const {
  return ui::selected_key(cboTipoPagamento);
}

std::string frmAccount_Position_New::bank_key(const ui::CodeDescription& field) const {
  if (field.Description().empty()) return {};
  return Session().CompanyCode + field.Code();
}
std::string frmAccount_Position_New::Bank_Pkey() const { return bank_key(perBank); }
std::string frmAccount_Position_New::BancoBaixa_Pkey() const { return bank_key(perBancoBaixa); }
std::string frmAccount_Position_New::Cafl_Pkey() const {
  return perCash_Flow.Description().empty() ? std::string() : perCash_Flow.Key();
}

void frmAccount_Position_New::perBank_Lookup(std::string& Key, bool& Found, int Mode) {
  if (Mode == ui::kLookupSearch) {
    Cls_Search_Generic search;
    search.Table = "Bank";
    search.SearchField = "bank_desc";
    search.ReturnField = "bank_pkey";
    if (!search.ShowSearch("", false) || search.GenericPkey().empty()) return;
    Key = search.GenericPkey();
    perBank.SetCode(vb::Mid(Key, 3));
    perBank.SetDescription(mc::bank_desc(Key));
  } else {
    perBank.SetCode(Voq_Proc::ZeroFill(perBank.Code(), 3));
    Key = Session().CompanyCode + perBank.Code();
    perBank.SetDescription(mc::bank_desc(Key));
  }
  Found = !perBank.Description().empty();
}

void frmAccount_Position_New::perBancoBaixa_Lookup(std::string& Key, bool& Found, int Mode) {
  if (Mode == ui::kLookupSearch) {
    Cls_Search_Generic search;
    search.Table = "Bank";
    search.SearchField = "bank_desc";
    search.ReturnField = "bank_pkey";
    if (!search.ShowSearch("", false) || search.GenericPkey().empty()) return;
    Key = search.GenericPkey();
    perBancoBaixa.SetCode(mc::bank_code(Key));
    perBancoBaixa.SetDescription(mc::bank_desc(Key));
  } else if (Mode == ui::kLookupCode) {
    perBancoBaixa.SetCode(Voq_Proc::ZeroFill(perBancoBaixa.Code(), 3));
    Key = Session().CompanyCode + perBancoBaixa.Code();
    perBancoBaixa.SetDescription(mc::bank_desc(Key));
  } else {
    return;
  }
  Found = !perBancoBaixa.Description().empty();
}

void frmAccount_Position_New::perCash_Flow_Lookup(std::string& Key, bool& Found, int Mode) {
  const char* nature = natureza_ == mc::kPayables ? "D" : natureza_ == mc::kReceivables ? "I" : "";
  if (Mode == ui::kLookupSearch) {
    Cls_Search_Generic search;
    search.Table = "Cash_Flow";
    search.SearchField = "cafl_desc";
    search.ReturnField = "cafl_pkey";
    if (*nature) search.WHEREClause = std::string("cafl_natu = '") + nature + "'";
    if (!search.ShowSearch("", false) || search.GenericPkey().empty()) return;
    Key = search.GenericPkey();
    perCash_Flow.SetCode(mc::cash_flow_code(Key));
    perCash_Flow.SetDescription(mc::cash_flow_desc(Key));
  } else {
    Key = Session().CompanyCode + Session().SiteCode + perCash_Flow.Code();
    perCash_Flow.SetDescription(*nature ? mc::cash_flow_desc(Key, nature) : std::string());
  }
  Found = !perCash_Flow.Description().empty();
}

void frmAccount_Position_New::Change_Account(ui::ComboBox& list, double amount) {
  const ApportionmentEditor& editor = Session().State<ApportionmentEditor>();
  if (!editor.edit) {
    ui::MsgBox("O rateio por centro de custo não está disponível nesta instalação.",
               ui::vbExclamation, core::kAppTitle);
    return;
  }
  std::vector<mc::Line> lines;
  for (int i = 0; i < list.ListCount(); ++i) {
    mc::Line line = mc::read_line(list.List(i));
    line.caption = vb::Left(list.List(i), 35);
    lines.push_back(std::move(line));
  }
  if (editor.edit(lines, amount)) {
    list.Clear();
    for (const mc::Line& line : lines) {
      list.AddItem(mc::line_text(line.caption, vb::Val(line.percentage), line.centre_key));
    }
  }
  if (list.ListCount() > 0) list.SetListIndex(0);
}

registers::mass_change::Changes frmAccount_Position_New::Changes() const {
  mc::Changes c;
  if (chkPosicao.Value() == 1) c.position = Acpo_Pkey();
  if (chkTipoPagto.Value() == 1) c.payment_type = Acpa_Pkey();
  // The class is written only when its box is ticked.
  if (chkFluxo_Caixa.Value() == 1 && !Cafl_Pkey().empty()) c.cash_flow = Cafl_Pkey();
  if (chkBank.Value() == 1) c.bank = Bank_Pkey();
  if (chkBancoBaixa.Value() == 1) c.settlement_bank = BancoBaixa_Pkey();
  if (chkEmissao.Value() == 1 && dtpEmissao.Value()) c.issue_date = *dtpEmissao.Value();
  if (chkVencimento.Value() == 1 && dtpVencimento.Value()) c.due_date = *dtpVencimento.Value();
  if (chkData_Carteira.Value() == 1) c.position_date = dtpData_Carteira.Value();
  if (chkCentro_Custo.Value() == 1 && natureza_ != mc::kReceivables && cboAccount.ListCount() > 0) {
    std::vector<mc::Line> lines;
    for (int i = 0; i < cboAccount.ListCount(); ++i)
      lines.push_back(mc::read_line(cboAccount.List(i)));
    c.cost_centres = std::move(lines);
  }
  return c;
}

void frmAccount_Position_New::cmdSalvar_Click() {
  Cls_Security security;
  const ui::CheckBox* boxes[] = {&chkPosicao,     &chkData_Carteira, &chkTipoPagto,
                                 &chkFluxo_Caixa, &chkBank,          &chkBancoBaixa,
                                 &chkEmissao,     &chkVencimento,    &chkCentro_Custo};
  bool any = false;
  for (const ui::CheckBox* b : boxes) any = any || b->Value() == 1;
  if (!any) {
    security.AddPendencia("Selecione ao menos uma alteração.", 2);
  } else {
    if (chkPosicao.Value() == 1 && cboAccount_Position.ListIndex() < 0) {
      security.AddPendencia("Selecione uma posição corretamente primeiro.", 2);
    }
    if (chkTipoPagto.Value() == 1 && cboTipoPagamento.ListIndex() < 0) {
      security.AddPendencia("Selecione corretamente um tipo de pagamento.", 2);
    }
    if (chkFluxo_Caixa.Value() == 1 && perCash_Flow.Description().empty()) {
      security.AddPendencia("Selecione uma Conta Fluxo de Caixa corretamente primeiro.", 2);
    }
    if (chkVencimento.Value() == 1 && !dtpVencimento.Value()) {
      security.AddPendencia("Informe o vencimento corretamente primeiro.", 2);
    }
    if (chkEmissao.Value() == 1 && !dtpEmissao.Value()) {
      security.AddPendencia("Informe a emissão corretamente primeiro.", 2);
    }
    if (chkCentro_Custo.Value() == 1 && cboAccount.ListCount() == 0) {
      security.AddPendencia("Informe o centro de custo corretamente primeiro.", 2);
    }
  }
  if (security.CountPendencias() > 0) {
    std::string event;
    security.VerifyPendencias("", "", "", event);
    return;
  }
  if (ui::MsgBox("Confirma aplicação das alterações informadas para todos os títulos marcados?",
                 ui::vbYesNo + ui::vbQuestion, core::kAppTitle) != ui::vbYes) {
    return;
  }
  sucess_ = true;
  Hide();
}

void frmAccount_Position_New::cmdCancelar_Click() {
  sucess_ = false;
  Hide();
}
