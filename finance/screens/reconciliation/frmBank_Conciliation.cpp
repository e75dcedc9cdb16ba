// The statement screen's set-up, its grid (columns, rows, running-balance check, marks and
// in-grid edit), the account lists and the balance summaries.
#include "finance/screens/reconciliation/frmBank_Conciliation.h"

#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/frmFieldChooser.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/screens/reports/Cls_CodeJock_Report.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/marn_generic_validators.h"
#include "core/text/voq_proc_text.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"

namespace finance::reconciliation {
namespace {

// Background colours for statement cells and balance panels, except kWrong, which is a text
// colour, so a row that fails the balance check keeps its open or editable shading.
constexpr ui::Color kEditable = ui::RGB(224, 224, 224);
constexpr ui::Color kOpen = ui::RGB(238, 238, 238);
constexpr ui::Color kWrong = ui::RGB(255, 0, 0);
constexpr ui::Color kPositive = ui::RGB(192, 255, 192);
constexpr ui::Color kNegative = ui::RGB(255, 192, 192);
// The order must follow the numeric values of AccountKind, because fill_accounts casts the kind to
// an index into this array.
constexpr const char* kSummaries[] = {"<RESUMO DAS CONTAS CORRENTES>",
                                      "<RESUMO DAS CONTAS DE CRÉDITO A CLIENTE>",
                                      "<RESUMO DAS CONTAS DE CRÉDITO A FORNECEDOR>"};

std::string standard(vb::Currency v) { return vb::Format(db::Value(v), "Standard"); }
std::string day_text(const db::Value& v) {
  return v.kind() == db::Value::Kind::Date ? vb::Format(v, "dd/mm/yyyy") : std::string();
}
// Keeps a real date as a date in the cell's value while day_text supplies its caption; anything
// else becomes an empty string, so both value and caption are blank.
db::Value date_value(const db::Value& v) {
  return v.kind() == db::Value::Kind::Date ? v : db::Value(std::string());
}

// One grid column. The item number ties it to the record cell added under the same number, so its
// place in the table can change without touching the code that fills the rows. The shown flag is
// overridden by the view option for the detail columns.
struct Column {
  int item;
  const char* caption;
  int width;
  int align;
  bool shown, editable;
};

constexpr int L = ui::vbLeftJustify, C = ui::vbCenter, R = ui::vbRightJustify;
// Only the mark, document and history columns are editable. An entry with shown set to false still
// receives its data in each row, so it can be made visible without reading the statement again.
constexpr Column kColumns[] = {
    {col::kKey, "", 0, L, false, false},
    {col::kMark, "", 20, C, true, true},
    {col::kDataRef, "Data Ref", 80, C, true, false},
    {col::kDocumento, "Documento", 120, L, true, true},
    {col::kHistorico, "Histórico", 400, L, true, true},
    {col::kValor, "Valor", 90, R, true, false},
    {col::kSaldo, "Saldo", 90, R, true, false},
    {col::kC, "C", 30, C, true, false},
    {col::kRegistro, "Registro", 80, C, false, false},
    {col::kPreDatado, "Pré-Datado", 80, C, false, false},
    {col::kDataBanco, "Data Banco", 80, C, false, false},
    {col::kSaldoConc, "Saldo Compensado", 120, R, false, false},
    {col::kSaldoNotc, "Saldo NÃO Compensado", 150, R, false, false},
    {col::kSaldoGeral, "Saldo Geral", 90, R, false, false},
    {col::kFluxo, "Conta Fluxo de Caixa", 200, L, false, false},
    {col::kTipoPagto, "Tipo de Pagamento", 200, L, false, false},
    {col::kVencimento, "Vencimento", 80, C, false, false},
    {col::kFrancesinha, "Francesinha", 80, C, false, false},
    {col::kHifn, "Histórico", 80, C, false, false},
    {col::kHifnContabil, "Histórico Contábil", 80, C, false, false},
    {col::kRazao, "Cli/For - Razão Social", 200, L, false, false},
    {col::kFantasia, "Cli/For - Fantasia", 200, L, false, false},
    {col::kDocParte, "Cli/For - CPF/CNPJ", 80, L, false, false},
    {col::kCodParte, "Cli/For - Código", 80, L, false, false},
    {col::kTopa, "", 0, L, false, false},
    {col::kTore, "", 0, L, false, false},
    {col::kEntrada, "Entrada", 90, R, false, false},
    {col::kSaida, "Saída", 90, R, false, false},
    {col::kTitDoc, "Titulo - Documento", 120, L, false, false},
    {col::kTitDesc, "Titulo - Descrição", 220, L, false, false},
};

// Zero takes the positive colour, because only an amount below zero turns the panel to the
// negative one.
void paint(ui::Panel& panel, vb::Currency amount) {
  panel.SetCaption(standard(amount));
  panel.SetBackColor(amount < vb::Currency() ? kNegative : kPositive);
}

}  // namespace

frmBank_Conciliation::frmBank_Conciliation() : ui::Form("frmBank_Conciliation") {
  SetCaption("Conciliação e Extrato Bancário");
  for (ui::DatePicker* d : {&dtpInicio, &dtpFinal}) {
    d->SetFormat(ui::dtpCustom);
    d->SetCustomFormat("dd/MM/yyyy");
  }
  dtpFinal.SetCheckBox(true);
  for (ui::Panel* p :
       {&panConciliado, &panNaoConciliado, &panAmbos, &panCredito, &panDebito, &panTotalMarcado})
    p->SetAlignment(ui::vbRightJustify);
  cmdRptPreview.SetToolTipText("Imprimir em tela o resultado do da pesquisa");
  cmdField.SetToolTipText("Personalizar exibição de campos");
  cmdExportCSV.SetToolTipText("Exportar para arquivo tipo CSV");
  rptBank.SetMultipleSelection(false);
  rptBank.SetAllowEdit(true);

  optCC.Click = [this] { Carregar_Contas_Correntes(); };
  optCC_Cli.Click = [this] { Carregar_Contas_Credito_Cliente(); };
  optCC_Forn.Click = [this] { Carregar_Contas_Credito_Fornecedor(); };
  // The guard drops clicks raised while fill_accounts rebuilds the list, when entries are still
  // being added and no selection is meaningful.
  cboBank_Account.Click = [this] {
    if (!filling_) cboBank_Account_Click();
  };
  for (ui::OptionButton* o :
       {&optConciliado, &optNaoConciliado, &optAmbos, &optSimplificado, &optDetalhado})
    o->Click = [this] { nature_or_view_click(); };
  dtpFinal.Change = [this] { dtpFinal_Click(); };
  cmdRefreshGrid.Click = [this] { cmdRefreshGrid_Click(); };
  cmdLimpar.Click = [this] { cmdLimpar_Click(); };
  cmdField.Click = [this] { cmdField_Click(); };
  cmdRptPreview.Click = [this] { cmdRptPreview_Click(); };
  cmdExportCSV.Click = [this] { cmdExportCSV_Click(); };
  cmdConciliacao_Alterar.Click = [this] { cmdConciliacao_Alterar_Click(); };
  CommandBars.Execute = [this](ui::CommandBarControl& c) { CommandBars_Execute(c); };
  rptBank.ItemCheck = [this](ui::ReportRow&, ui::ReportRecordItem&) { Calcular_Total_Marcado(); };
  rptBank.SelectionChanged = [this] { Habilitar_Comandos(); };
  rptBank.ValueChanging = [this](ui::ReportRow&, ui::ReportColumn& c, ui::ReportRecordItem&,
                                 vb::Variant& v, bool&) { rptBank_ValueChanging(c, v); };
  rptBank.ValueChanged = [this](ui::ReportRow&, ui::ReportColumn& c, ui::ReportRecordItem& i) {
    rptBank_ValueChanged(c, i);
  };

  ui::Placement form(*this);
  form.wide(CommandBars);
  form.row().field(fraLabel).field(Frame4).field(Frame3).field(Frame5);
  ui::Placement(fraLabel).field(optCC).field(optCC_Cli).field(optCC_Forn);
  ui::Placement(Frame4).row().field(dtpInicio).field("a", dtpFinal);
  ui::Placement(Frame3).field(optConciliado).field(optNaoConciliado).field(optAmbos);
  ui::Placement(Frame5).field(optSimplificado).field(optDetalhado);
  ui::Placement(grpBloqueado).row().field(lblPeriodo_Permitido).field(cmdConciliacao_Alterar);
  form.row().field("Conta:", cboBank_Account);
  form.row()
      .field(grpBloqueado)
      .field(cmdRefreshGrid)
      .field(cmdLimpar)
      .field(cmdRptPreview)
      .field(cmdField)
      .field(cmdExportCSV);
  form.wide(rptBank);
  form.row()
      .field("Compensado", panConciliado)
      .field("Não Compensado", panNaoConciliado)
      .field("Ambos (Previsto)", panAmbos);
  form.row()
      .field("Total de Créditos", panCredito)
      .field("Total de Débitos", panDebito)
      .field("Total Marcado", panTotalMarcado);
  // Set once the options stand in their frames, each frame a group of its own.
  optCC.SetValue(true);
  optConciliado.SetValue(true);
  optSimplificado.SetValue(true);
}

void frmBank_Conciliation::Form_Load() {
  Configurar_Colunas();
  Voq_Proc::CenterForm(*this);
  const vb::DateTime yesterday = vb::DateAdd("d", -1, vb::Date());
  dtpInicio.SetValue(yesterday);
  dtpFinal.SetValue(yesterday);
  AccountingSettings& s = settings_;
  // Each key is paired with the address of its field in settings_, so the loop below fills the
  // members directly. They are read once, at load, and a setting changed later is not seen by an
  // open form.
  const std::pair<const char*, std::string*> keys[] = {
      {"FINA_PAGAR_CONTA_DEBITO_DEFAULT", &s.pagar_conta_debito},
      {"FINA_PAGAR_CONTA_DEBITO_MULTA", &s.pagar_conta_multa},
      {"FINA_PAGAR_CONTA_DEBITO_JUROS", &s.pagar_conta_juros},
      {"FINA_PAGAR_CONTA_CREDITO_DESCONTO", &s.pagar_conta_desconto},
      {"FINA_PAGAR_HIST_DEBITO_DEFAULT", &s.pagar_hist_debito},
      {"FINA_PAGAR_HIST_DEBITO_MULTA", &s.pagar_hist_multa},
      {"FINA_PAGAR_HIST_DEBITO_JUROS", &s.pagar_hist_juros},
      {"FINA_PAGAR_HIST_CREDITO_DESCONTO", &s.pagar_hist_desconto},
      {"FINA_RECEBER_CONTA_CREDITO_DEFAULT", &s.receber_conta_credito},
      {"FINA_RECEBER_CONTA_CREDITO_MULTA", &s.receber_conta_multa},
      {"FINA_RECEBER_CONTA_CREDITO_JUROS", &s.receber_conta_juros},
      {"FINA_RECEBER_HIST_CREDITO_DEFAULT", &s.receber_hist_credito},
      {"FINA_RECEBER_HIST_CREDITO_MULTA", &s.receber_hist_multa},
      {"FINA_RECEBER_HIST_CREDITO_JUROS", &s.receber_hist_juros},
      {"FINA_HIST_TRANSF", &s.hist_transf}};
  for (const auto& [key, target] : keys) *target = Marn_Generic::GetSetting(key);
  // Built before the account list is filled, because choosing the first entry leads to
  // Habilitar_Comandos, which can only switch buttons that already exist.
  Montar_Barra_Comandos();
  restricted_ = !restricted_bank().empty();
  if (restricted_) {
    // The bank limit is applied to current accounts alone; fill_accounts passes an empty bank for
    // the credit lists. A restricted user is therefore kept on the current accounts.
    optCC_Cli.SetEnabled(false);
    optCC_Forn.SetEnabled(false);
  }
  Carregar_Contas_Correntes();
  core::set_main_watermark(rptBank);
}

// Returns the bank code the account list is limited to, or an empty string for no limit. The limit
// needs both the matching customization, compared without regard to case, and the user's
// membership of the group named in the setting. It is worked out again on each call, so the list
// and the summary apply the same rule.
std::string frmBank_Conciliation::restricted_bank() {
  if (vb::UCase(Session().CustomizationId) != "PALUNDOREX") return {};
  return store_.in_group(Session().UserKey, Marn_Generic::GetSetting("FINA_EXTRATO_GRUPO_RESTRITO"))
             ? "01000"
             : std::string();
}

// ---- lists and summaries -------------------------------------------------------------------

void frmBank_Conciliation::fill_accounts(AccountKind kind) {
  // Entry 0 is the summary of the kind, so a list index above 0 means a real account. account_key
  // and cboBank_Account_Click depend on that position.
  kind_ = kind;
  filling_ = true;
  cboBank_Account.Clear();
  cboBank_Account.AddItem(kSummaries[static_cast<int>(kind)]);
  // The blanks push the account key far to the right of the readable text, so the combo carries
  // the key without showing it; account_key cuts it back off the end.
  const std::string blanks(200, ' ');
  for (const AccountEntry& a :
       store_.accounts(kind, true, kind == AccountKind::Current ? restricted_bank() : "")) {
    if (kind == AccountKind::Current) {
      cboBank_Account.AddItem(Voq_Proc::PadText(a.bank_code + " | " + a.bank_desc, 25, 1) + " | " +
                              Voq_Proc::PadText(a.code, 10, 1) + " | " +
                              Voq_Proc::PadText(a.owner, 20, 1) + "|" + blanks + a.key);
    } else {
      cboBank_Account.AddItem(a.party_code + " | " + a.party_alias + blanks + a.key);
    }
  }
  // Cleared before the index is set, so that this one selection gets through the Click handler and
  // loads the summary.
  filling_ = false;
  cboBank_Account.SetListIndex(0);
}

void frmBank_Conciliation::Carregar_Contas_Correntes() { fill_accounts(AccountKind::Current); }
void frmBank_Conciliation::Carregar_Contas_Credito_Cliente() {
  fill_accounts(AccountKind::CustomerCredit);
}
void frmBank_Conciliation::Carregar_Contas_Credito_Fornecedor() {
  fill_accounts(AccountKind::SupplierCredit);
}

// Empty for the summary entry and for no selection. Otherwise it takes the last 15 characters of
// the entry and trims them: a key of 6 characters comes out with 9 padding blanks in front, which
// Trim removes. A key longer than 15 characters would lose its beginning, so the entry must end
// with the key and nothing after it.
std::string frmBank_Conciliation::account_key() const {
  if (cboBank_Account.ListIndex() <= 0) return {};
  return vb::Trim(vb::Right(cboBank_Account.Text(), 15));
}

// 1 is compensated, 2 not compensated and 3 both. The same numbers go to the store's queries and
// select the balance column and its caption, so they must stay in step. 3 is also the answer when
// neither of the first two options is set.
int frmBank_Conciliation::nature() const {
  return optConciliado.Value() ? 1 : optNaoConciliado.Value() ? 2 : 3;
}

std::optional<vb::DateTime> frmBank_Conciliation::final_date() const {
  // An unticked picker has no value and yields no final date; a ticked one loses its time of day.
  return dtpFinal.Value() ? std::optional<vb::DateTime>(dtpFinal.Value()->date_part())
                          : std::nullopt;
}

namespace {

const char* balance_caption(int nature) {
  return nature == 1   ? "Saldo Compensado"
         : nature == 2 ? "Saldo Não Compensado"
                       : "Saldo Compensado + A Compensar";
}

// Turns the statement grid into a summary grid. Records go as well as columns, since the old rows
// were built for a different set of cells. Header rows are switched off because a statement may
// have left its opening balance there, and footer rows are switched on for the total;
// Configurar_Colunas and Carregar_Extrato set these back.
void summary_columns(ui::ReportControl& grid, std::initializer_list<Column> columns) {
  grid.Records().DeleteAll();
  grid.HeaderRecords().DeleteAll();
  grid.FooterRecords().DeleteAll();
  grid.Columns().DeleteAll();
  for (const Column& c : columns) {
    ui::ReportColumn& column = grid.Columns().Add(c.item, c.caption, c.width);
    column.SetAlignment(c.align);
    column.SetHeaderAlignment(c.align);
    column.SetEditable(false);
  }
  grid.SetShowHeaderRows(false);
  grid.SetShowFooterRows(true);
}

}  // namespace

namespace {

// Fills the summary grid: one row of cells per account, the balance column totalled in the
// footer; the six panels read zero.
void fill_summary(ui::ReportControl& grid, short balance_column,
                  const std::vector<std::vector<vb::Variant>>& rows,
                  std::initializer_list<ui::Panel*> panels) {
  for (const std::vector<vb::Variant>& cells : rows) {
    Cls_CodeJock_Report row;
    // The balance column's number is also the count of cells before it: with 3, cells 0 to 2 are
    // added plain and cell 3 as currency. The balance must therefore be the last column, and each
    // row needs balance_column + 1 cells.
    for (short c = 0; c < balance_column; ++c) row.AddItem(c, cells[c]);
    row.AddItem(balance_column, cells[balance_column], {}, "Currency");
    row.UpdateItem(grid);
  }
  // The subtotal comes after the loop, once the rows it adds up are in the grid, and before
  // Populate, so that rows and footer are displayed together.
  Cls_CodeJock totals;
  totals.AddSubtotal(balance_column, "Currency");
  totals.DoSubtotal(grid);
  grid.Populate();
  for (ui::Panel* p : panels) p->SetCaption(standard({}));
}

}  // namespace

void frmBank_Conciliation::Resumo_Contas_Correntes() {
  ui::BusyPointer busy;
  // Read once, so that the balance heading and the balances requested from the store refer to the
  // same nature.
  const int kind = nature();
  summary_columns(rptBank, {{0, "Banco", 250, L, true, false},
                            {1, "Conta", 150, L, true, false},
                            {2, "Titular", 200, L, true, false},
                            {3, balance_caption(kind), 150, R, true, false}});
  std::vector<std::vector<vb::Variant>> rows;
  for (const AccountEntry& a : store_.accounts(AccountKind::Current, true, restricted_bank(), kind))
    rows.push_back({a.bank_code + " - " + a.bank_desc, a.code, a.owner, a.balance});
  fill_summary(
      rptBank, 3, rows,
      {&panConciliado, &panNaoConciliado, &panAmbos, &panCredito, &panDebito, &panTotalMarcado});
}

void frmBank_Conciliation::Resumo_Contas_Credito(bool customer) {
  ui::BusyPointer busy;
  const int kind = nature();
  // There are two descriptive columns here instead of the three for current accounts, so the
  // balance sits in column 2, and that is the number fill_summary receives.
  summary_columns(rptBank, {{0, "Codigo", 80, L, true, false},
                            {1, customer ? "Cliente" : "Fornecedor", 450, L, true, false},
                            {2, balance_caption(kind), 150, R, true, false}});
  std::vector<std::vector<vb::Variant>> rows;
  for (const AccountEntry& a : store_.accounts(
           customer ? AccountKind::CustomerCredit : AccountKind::SupplierCredit, true, {}, kind))
    rows.push_back({a.party_code, a.party_alias, a.balance});
  fill_summary(
      rptBank, 2, rows,
      {&panConciliado, &panNaoConciliado, &panAmbos, &panCredito, &panDebito, &panTotalMarcado});
}

// ---- the statement -------------------------------------------------------------------------

void frmBank_Conciliation::cboBank_Account_Click() {
  // An index above 0 loads that account's statement, 0 loads the summary of the chosen kind, and
  // no selection loads nothing.
  Habilitar_Comandos();
  const bool account = cboBank_Account.ListIndex() > 0;
  // The period, refresh and field controls act on a statement. The summaries take no dates, so
  // these controls are off while one is shown.
  for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdRefreshGrid, &cmdField, &cmdLimpar,
                                                            &dtpInicio, &dtpFinal})
    c->SetEnabled(account);
  grpBloqueado.SetVisible(account);
  if (account) {
    show_lock_date();
    cmdRefreshGrid_Click();
  } else if (cboBank_Account.ListIndex() == 0) {
    if (optCC.Value())
      Resumo_Contas_Correntes();
    else
      Resumo_Contas_Credito(optCC_Cli.Value());
  }
}

// Display only: the label tells the user up to where the account is locked, while an edit inside
// the locked period is refused by the store, which answers Outcome::Locked.
void frmBank_Conciliation::show_lock_date() {
  const std::optional<vb::DateTime> lock = store_.lock_date(account_key());
  lblPeriodo_Permitido.SetCaption(lock ? vb::Format(db::Value(*lock), "dd/mm/yyyy")
                                       : std::string("Sem bloqueio"));
}

void frmBank_Conciliation::nature_or_view_click() {
  // cmdLimpar_Click raises this flag while it resets the nature option, which keeps that reset
  // from reloading the grid.
  if (filling_) return;
  // With the summary selected, the combo's handler is run again so that the balances are fetched
  // for the new nature; for an account, the statement is read again.
  if (cboBank_Account.ListIndex() == 0)
    cboBank_Account_Click();
  else
    cmdRefreshGrid_Click();
}

void frmBank_Conciliation::cmdRefreshGrid_Click() {
  if (cboBank_Account.ListIndex() < 0) return warn("É necessário especificar uma conta primeiro!");
  Carregar_Extrato();
}

void frmBank_Conciliation::dtpFinal_Click() {
  if (!dtpFinal.Value())
    ui::MsgBox(
        "ATENÇÃO! Se você especificar uma data inicial muito antiga o extrato poderá demorar para "
        "ser exibido.",
        ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
}

// Resets the grid to the column table, dropping records, header and footer, so it also clears away
// a summary's layout. Carregar_Extrato calls it on each load, which is how a switch between the
// simplified and detailed views takes effect.
void frmBank_Conciliation::Configurar_Colunas() {
  rptBank.Records().DeleteAll();
  rptBank.HeaderRecords().DeleteAll();
  rptBank.FooterRecords().DeleteAll();
  rptBank.Columns().DeleteAll();
  const bool detailed = optDetalhado.Value();
  for (const Column& c : kColumns) {
    ui::ReportColumn& column = rptBank.Columns().Add(c.item, c.caption, c.width, *c.caption != 0);
    column.SetAlignment(c.align);
    column.SetHeaderAlignment(c.align);
    column.SetEditable(c.editable);
    // The detail columns are recognised by number, so the constants from kRegistro to kSaldoGeral
    // must stay one unbroken run. A column numbered inside that range follows the view option,
    // whatever its shown flag says.
    const bool detail = c.item >= col::kRegistro && c.item <= col::kSaldoGeral;
    column.SetVisible(detail ? detailed : c.shown);
  }
  rptBank.SetShowFooterRows(false);
  rptBank.Populate();
}

void frmBank_Conciliation::Carregar_Extrato() {
  // Held in an optional so that the busy pointer can be released before the warning dialog, which
  // waits for the user, rather than at the end of the method.
  std::optional<ui::BusyPointer> busy;
  busy.emplace();
  ui::DoEvents();
  const std::string account = account_key();
  const int kind = nature();
  // Read before the grid is cleared, so if the query throws, the rows already on screen remain.
  const std::vector<StatementRow> rows =
      store_.statement({account, dtpInicio.Date(), final_date(), kind});
  Configurar_Colunas();
  vb::Currency credits, debits, opening;
  bool first = true;
  for (const StatementRow& s : rows) {
    // The balance shown, and later checked row by row, is the running balance of the chosen
    // nature.
    const vb::Currency balance = kind == 1   ? s.balance_conc
                                 : kind == 2 ? s.balance_notc
                                             : s.balance_total;
    // The opening balance is derived from the first row by taking its own value back out: a first
    // movement of -30.00 that leaves 70.00 gives 70.00 - (-30.00) = 100.00.
    if (first) opening = balance - s.value;
    first = false;
    Cls_CodeJock_Report row;
    row.AddItem(col::kKey, s.key);
    row.AddItem(col::kMark, std::string());
    row.AddItem(col::kDataRef, date_value(s.reference), day_text(s.reference));
    row.AddItem(col::kDocumento, s.document);
    row.AddItem(col::kHistorico, s.history);
    row.AddItem(col::kValor, s.value, standard(s.value));
    row.AddItem(col::kSaldo, balance, standard(balance));
    row.AddItem(col::kC, std::string(s.conc ? "S" : "N"));
    row.AddItem(col::kRegistro, date_value(s.registered), day_text(s.registered));
    row.AddItem(col::kPreDatado, date_value(s.predicted), day_text(s.predicted));
    row.AddItem(col::kDataBanco, date_value(s.bank_date), day_text(s.bank_date));
    row.AddItem(col::kSaldoConc, s.balance_conc, standard(s.balance_conc));
    row.AddItem(col::kSaldoNotc, s.balance_notc, standard(s.balance_notc));
    row.AddItem(col::kSaldoGeral, s.balance_total, standard(s.balance_total));
    row.AddItem(col::kFluxo, s.title_cash_flow);
    row.AddItem(col::kTipoPagto, s.title_payment_type);
    row.AddItem(col::kVencimento, date_value(s.title_due), day_text(s.title_due));
    row.AddItem(col::kFrancesinha, s.francesinha);
    row.AddItem(col::kHifn, s.hifn_code);
    row.AddItem(col::kHifnContabil, s.hifn_accounting);
    if (s.has_party) {
      row.AddItem(col::kRazao, s.party_name);
      row.AddItem(col::kFantasia, s.party_alias);
      row.AddItem(col::kDocParte, Marn_Generic::OnlyDigits(db::Value(s.party_document)));
      row.AddItem(col::kCodParte, s.party_code);
    }
    row.AddItem(col::kTopa, s.topa_key);
    row.AddItem(col::kTore, s.tore_key);
    // Splits the signed value into two columns. A value of -30.00 gives "-" under Entrada and
    // -30.00 under Saída: the cell keeps its sign, while the debits total below subtracts the
    // value and so grows by a positive 30.00.
    const vb::Currency in = s.value > vb::Currency() ? s.value : vb::Currency();
    const vb::Currency out = s.value < vb::Currency() ? s.value : vb::Currency();
    row.AddItem(col::kEntrada, in, in == vb::Currency() ? "-" : standard(in));
    row.AddItem(col::kSaida, out, out == vb::Currency() ? "-" : standard(out));
    row.AddItem(col::kTitDoc, s.title_document);
    row.AddItem(col::kTitDesc, s.title_desc);
    ui::ReportRecord* r = row.UpdateItem(rptBank);
    // A row the grid did not take is also left out of the credit and debit totals, which then
    // agree with the rows displayed.
    if (!r) continue;
    if (s.value > vb::Currency()) credits = credits + s.value;
    if (s.value < vb::Currency()) debits = debits - s.value;
    if (!s.conc)
      for (int c = 0; c < col::kCount; ++c) r->Item(c).SetBackColor(kOpen);
    // Must follow the shading of open rows, which paints each cell of the row and would otherwise
    // cover the colour that marks these two as editable.
    r->Item(col::kDocumento).SetBackColor(kEditable);
    r->Item(col::kHistorico).SetBackColor(kEditable);
    r->Item(col::kMark).SetHasCheckbox(true);
    r->Item(col::kMark).SetEditable(true);
  }
  rptBank.SetShowHeaderRows(true);
  rptBank.HeaderRecords().DeleteAll();
  // Without rows there is no first balance to work back from, so no opening line is shown.
  if (!rows.empty()) {
    Cls_CodeJock_Report header;
    header.AddItem(col::kHistorico, std::string("SALDO ANTERIOR"));
    header.AddItem(col::kSaldo, opening, {}, "Currency");
    if (ui::ReportRecord* h = header.UpdateItemHeader(rptBank)) {
      h->Item(col::kHistorico).SetAlignment(ui::vbRightJustify);
      h->Item(col::kHistorico).SetBold(true);
      h->Item(col::kSaldo).SetBold(true);
    }
  }
  // These three balances are requested for the account by nature alone, without the period, so
  // they need not match the last row of the grid. The credit and debit totals cover only the rows
  // loaded.
  Cls_FinanceMoviment fm(store_.connection());
  paint(panConciliado, fm.GetSaldo(account, 1));
  paint(panNaoConciliado, fm.GetSaldo(account, 2));
  paint(panAmbos, fm.GetSaldo(account, 3));
  panCredito.SetCaption(standard(credits));
  panDebito.SetCaption(standard(debits));
  panTotalMarcado.SetCaption(standard({}));
  // The running-balance check, in the order read: each row's balance must follow from the
  // row before it, to the cent.
  bool wrong = false;
  // The first row has no predecessor and only supplies this value. If it holds 100.00 and the next
  // movement is -30.00, the next balance must read 70.00; 70.01 turns that row red. Comparing text
  // with two decimals keeps smaller fractions from counting as a difference.
  vb::Currency previous;
  for (int i = 0; i < rptBank.Records().Count(); ++i) {
    ui::ReportRecord& r = rptBank.Records().Record(i);
    const vb::Currency balance = Cls_CodeJock::cell_number(&r.Item(col::kSaldo));
    if (i > 0) {
      const vb::Currency expected = previous + Cls_CodeJock::cell_number(&r.Item(col::kValor));
      if (expected.to_fixed(2) != balance.to_fixed(2)) {
        wrong = true;
        for (int c = 0; c < col::kCount; ++c) {
          r.Item(c).SetForeColor(kWrong);
          r.Item(c).SetBold(true);
        }
      }
    }
    // Carries on from the balance shown, not the one expected, so a single break marks one row
    // instead of each row after it.
    previous = balance;
  }
  rptBank.Populate();
  // Configurar_Colunas has just put the columns back to the table's defaults, so the layout has to
  // be loaded again after each statement.
  Cls_CodeJock().Load_Layout(*this, rptBank);
  busy.reset();
  if (wrong)
    Voq_Proc::ShowTaskDialog(
        &tskDialog, "INCONSISTÊNCIA DETECTADA",
        "ATENÇÃO! Um ou mais lançamentos apresentam inconsistências no cálculo de saldo. Esses "
        "lançamentos foram marcados em vermelho, favor avisar o suporte técnico!",
        "", core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
        Voq_Proc::kTaskIconWarning, Voq_Proc::kTaskIconInformation);
  // The reload replaced the records, so the commands that need a selected row are evaluated again.
  Habilitar_Comandos();
}

// ---- toolbar, marks, edit --------------------------------------------------------------------

void frmBank_Conciliation::Montar_Barra_Comandos() {
  CommandBars.DeleteAll();
  const char* icons[] = {"Novo",       "Conciliar", "Recalcular",  "Excluir", "Transferencia",
                         "Relatorios", "Exportar",  "Francesinha", "Fechar"};
  imgList.Clear();
  for (const char* key : icons) imgList.Add(-1, key);
  CommandBars.SetIcons(&imgList);
  ui::CommandBar& bar = CommandBars.Add("Conciliacao", ui::xtpBarTop);
  bar.SetIconSize(32, 32);
  bar.SetShowTextBelowIcons(true);
  struct Command {
    int id;
    const char *caption, *key, *icon;
    bool group;
  };
  // The ids matter beyond this table: Habilitar_Comandos switches buttons by id and treats 2 to 6
  // as one block that needs a selected row. A new or renumbered command must fit that scheme.
  const Command commands[] = {{1, "Novo Movimento", "Novo", "Novo", false},
                              {2, "Compensar", "Conciliar", "Conciliar", false},
                              {3, "Recalcular Saldos", "Recalcular", "Recalcular", false},
                              {4, "Excluir Movimento", "Excluir", "Excluir", false},
                              {5, "Transferência", "Transferencia", "Transferencia", false},
                              {6, "Mover Movimento", "Mover", "Transferencia", false},
                              {7, "Relatórios", "Relatorios", "Relatorios", false},
                              {8, "Exportar Lançamentos", "Exportar", "Exportar", true},
                              {9, "Identificar Francesinha", "Francesinha", "Francesinha", false},
                              {10, "Sair", "Sair", "Fechar", true}};
  for (const Command& c : commands) {
    ui::CommandBarControl& control = bar.Controls().Add(ui::xtpControlButton, c.id, c.caption);
    control.SetParameter(c.key);
    // The icon is found by name and its id is the list index plus one. Commands may share an
    // image, as "Mover" does with "Transferencia", which is why ten commands need only nine icons.
    control.SetIconId(imgList.IndexOf(c.icon) + 1);
    control.SetStyle(ui::xtpButtonIconAndCaption);
    control.SetBeginGroup(c.group);
  }
}

ui::CommandBarControl* frmBank_Conciliation::command_of_id(int id) {
  return CommandBars.FindControl(0, id);
}

// When a value is returned, the pointer in it is not null. Requiring kCount cells rejects the
// short rows of a summary, so callers may read the columns of the result by their constants.
// Multiple selection is off, so row 0 is the whole selection.
std::optional<ui::ReportRecord*> frmBank_Conciliation::selected_record() {
  if (rptBank.SelectedRows().Count() == 0) return std::nullopt;
  ui::ReportRecord* r = rptBank.SelectedRows().Row(0).Record();
  if (!r || r->ItemCount() < col::kCount) return std::nullopt;
  return r;
}

void frmBank_Conciliation::Habilitar_Comandos() {
  const bool summary = cboBank_Account.ListIndex() == 0;
  const bool row = selected_record().has_value();
  // A button that is not on the bar is passed over, so this may run before the toolbar is built.
  const auto set = [this](int id, bool on) {
    if (ui::CommandBarControl* c = command_of_id(id)) c->SetEnabled(on);
  };
  set(1, !summary);
  for (int id = 2; id <= 6; ++id) set(id, !summary && row);
  set(7, true);
  set(8, !summary);
  set(10, true);
}

std::vector<ui::ReportRecord*> frmBank_Conciliation::marked_records() const {
  std::vector<ui::ReportRecord*> out;
  // The cell count is tested before the mark is read, so a row without a record, or with too few
  // cells, is skipped instead of being indexed past its end.
  for (const ui::ReportRow* row : rptBank.Rows()) {
    ui::ReportRecord* r = row->Record();
    if (r && r->ItemCount() > col::kMark && r->Item(col::kMark).Checked()) out.push_back(r);
  }
  return out;
}

// Adds the marked rows up afresh each time instead of adjusting the old total. Values keep their
// sign, so marking 100.00 and -30.00 shows 70.00.
void frmBank_Conciliation::Calcular_Total_Marcado() {
  vb::Currency total;
  for (ui::ReportRecord* r : marked_records())
    total = total + Cls_CodeJock::cell_number(&r->Item(col::kValor));
  panTotalMarcado.SetCaption(vb::Format(db::Value(total), "Currency"));
}

bool frmBank_Conciliation::Existe_Marcado() const { return !marked_records().empty(); }

// Trims the text through the reference before the grid stores it, so stray blanks do not reach the
// cell.
void frmBank_Conciliation::rptBank_ValueChanging(ui::ReportColumn& column, vb::Variant& value) {
  const int c = column.ItemIndex();
  if (c == col::kDocumento || c == col::kHistorico) value = vb::Trim(value.text_or_empty());
}

void frmBank_Conciliation::rptBank_ValueChanged(ui::ReportColumn& column,
                                                ui::ReportRecordItem& item) {
  const int c = column.ItemIndex();
  if (c != col::kDocumento && c != col::kHistorico) return;
  // The key comes from the hidden first column of the edited record, which ties the change to its
  // movement whatever the row's position.
  const std::string key = vb::Trim(item.Record().Item(col::kKey).Value().text_or_empty());
  std::string text = vb::Trim(item.Value().text_or_empty());
  // The document column holds 20 characters.
  if (c == col::kDocumento) text = vb::Left(text, 20);
  item.SetCaption(text);
  // The right is checked when the edit is saved, after the cell already shows the new text. Each
  // refusal therefore reloads the statement to bring the stored text back. The reload deletes the
  // record that item belongs to, so the method must return at once and not touch item again.
  if (!may('E')) {
    warn("Você não possui permissão para alterar movimentos bancários.");
    return Carregar_Extrato();
  }
  switch (store_.edit_text(key, c == col::kDocumento, text)) {
    case Outcome::Locked:
      warn("A conta bancária está bloqueada neste período, não sendo possível movimentá-la.");
      return Carregar_Extrato();
    case Outcome::Gone:
      warn("Este movimento foi excluído por outro usuário.");
      return Carregar_Extrato();
    default:
      // Stores the trimmed and possibly shortened text, so that the cell's value agrees with its
      // caption and with what was sent to the store.
      item.SetValue(text);
      break;
  }
}

void frmBank_Conciliation::cmdField_Click() {
  // Unloaded first so that get builds a new chooser instead of returning one left open earlier;
  // its parent and grid are set before it is shown.
  Forms().unload<frmFieldChooser>();
  frmFieldChooser& chooser = Forms().get<frmFieldChooser>();
  chooser.FormParent(this);
  chooser.ReportControl(&rptBank);
  chooser.Show();
}

void frmBank_Conciliation::cmdLimpar_Click() {
  // The filters apply at the next refresh: the nature's own handler does not run here.
  filling_ = true;
  optConciliado.SetValue(true);
  filling_ = false;
  // The period returns to yesterday, as at load. The chosen account and the simplified or detailed
  // view are left as they are.
  const vb::DateTime yesterday = vb::DateAdd("d", -1, vb::Date());
  dtpInicio.SetValue(yesterday);
  dtpFinal.SetValue(yesterday);
  Cls_CodeJock().Desmarcar(rptBank, col::kMark);
  // The marks were cleared by code, so the total is recomputed here without relying on the grid's
  // ItemCheck event.
  Calcular_Total_Marcado();
}

// ---- messages and rights -----------------------------------------------------------------------

bool frmBank_Conciliation::may(char what) {
  // Looks the rights up on each call, by this form's name and the session's user. 'I' asks for the
  // right to insert and 'X' to delete; any other letter is answered with the right to edit.
  const security::FormRights r = Cls_Security().rights_on_form(Name(), Session().UserKey);
  return what == 'I' ? r.Inclusao : what == 'X' ? r.Exclusao : r.Edicao;
}

void frmBank_Conciliation::warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

bool frmBank_Conciliation::ask(const std::string& text) {
  // Only an explicit Yes counts as consent; any other result is taken as a refusal.
  return ui::MsgBox(text, ui::vbYesNo | ui::vbQuestion, core::kAppTitle) == ui::vbYes;
}

void frmBank_Conciliation::inform(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
}

}  // namespace finance::reconciliation
