/*
 * Lists payables with a verdict on each and sends the ticked ones for payment. Carregar fills the
 * grid from store_, with Validar_Titulo deciding each row's state and whether it may be ticked.
 * The bank and account lookups come before the run, because take_account splits the found account
 * into debit_, which the run debits. cmdGerarArquivo_Click then gathers the keys of the ticked
 * rows from the hidden key column and passes them, with debit_ and the folder shown in panPath, to
 * run_sispag_remittance. The form closes itself after a file has been made and stays open after a
 * refusal or failure.
 */
#include "finance/screens/banking/frmCNAB_Sispag_Envio.h"

#include <filesystem>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_work.h"
#include "core/data/mod_general_trevandolio_sql.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "finance/banking/remittance_text.h"
#include "finance/banking/sispag_remittance.h"
#include "finance/screens/titles/title_openers.h"
#include "forms/screens/search/generic_search.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/host.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace finance::banking {

namespace {

constexpr const char* kPathSetting = "SISPAG_FILE_PATH";
constexpr const char* kOk = "OK";
constexpr const char* kAlreadySent = "[ANALISAR] - O título já foi enviado.";
constexpr const char* kSettled = "[NÃO ACEITO] - O título encontra-se já liquidado.";
constexpr const char* kNoSispag = "[NÃO ACEITO] - Falta informação de SISPAG.";
constexpr const char* kBadDate = "[NÃO ACEITO] - Data de Pagamento Inválida.";

int box(const std::string& text, int buttons) { return ui::MsgBox(text, buttons, core::kAppTitle); }

// The state text itself drives the grid: the "[ANALISAR]" prefix marks a warning the user may
// override, while the "[NÃO ACEITO]" states fail both tests. Rewording the prefix in kAlreadySent
// would lock those rows.
bool tickable(const std::string& state) { return state == kOk || state.starts_with("[ANALISAR]"); }

std::string currency(vb::Currency value) { return vb::Format(vb::Variant(value), "Currency"); }

}  // namespace

frmCNAB_Sispag_Envio::frmCNAB_Sispag_Envio()
    : ui::Form("frmCNAB_Sispag_Envio"), store_(Session().Connection()) {
  SetCaption("SISPAG - Envio de Títulos para Pagamento");
  perBank.SetCodeWidth(3);
  perBankAccount.SetCodeWidth(10);
  perBank.Search = [this](std::string& k, bool& f, int m) { perBank_Search(k, f, m); };
  perBankAccount.Search = [this](std::string& k, bool& f, int m) {
    perBankAccount_Search(k, f, m);
  };
  // A change of bank empties the account field, so that an account picked under the earlier bank
  // does not stay beside the new one.
  perBank.Change = [this] { perBankAccount.SetCode(""); };
  // Another account (or none) drops the debit data; the field's own echo of the account just
  // found keeps it.
  perBankAccount.Change = [this] {
    if (perBankAccount.Key() != debit_.key || perBankAccount.Code().empty()) debit_ = {};
  };
  cmdBrowse.Click = [this] { cmdBrowse_Click(); };
  cmdDetalhes.Click = [this] { cmdDetalhes_Click(); };
  cmdGerarArquivo.Click = [this] { cmdGerarArquivo_Click(); };
  cmdSair.Click = [this] { Unload(); };

  ui::Placement form(*this);
  form.row().field("Banco:", perBank).field("Conta:", perBankAccount).done();
  form.wide(rptEnvio);
  form.row().field("Qtde de Títulos:", panQtdTitulos).field("Total:", panTotal).done();
  form.wide(grpLabel).buttons({cmdDetalhes, cmdGerarArquivo, cmdSair});
  ui::Placement(grpLabel).wide(panPath).buttons({cmdBrowse});
}

void frmCNAB_Sispag_Envio::Form_Load() {
  Voq_Proc::CenterForm(*this);
  std::string path = vb::Trim(Marn_Generic::GetSetting(kPathSetting));
  // An unset path is shown as "/", so panPath, from which cmdGerarArquivo_Click takes the folder,
  // starts with a value.
  panPath.SetCaption(path.empty() ? std::string("/") : with_slash(path));
  rptEnvio.SetAllowEdit(true);
  FormatGrid();
}

// Formatting also deletes the rows, so it has to come before rows are added. Carregar calls it
// first, which lets it be called again for another set of keys.
void frmCNAB_Sispag_Envio::FormatGrid() {
  rptEnvio.Records().DeleteAll();
  rptEnvio.Columns().DeleteAll();
  // The entries stand in the order of the Column enum, because the loop index becomes the column's
  // index and is compared with kSel. A new column needs an entry here, a place in the enum, a
  // higher loop bound and an item in Carregar.
  const struct {
    const char* caption;
    int width;
    bool resizable;
    int alignment;
  } columns[] = {{"S", 6, false, ui::vbCenter},
                 {"Documento", 15, true, ui::vbCenter},
                 {"Beneficiário", 25, true, ui::vbLeftJustify},
                 {"Valor", 15, true, ui::vbRightJustify},
                 {"Situação", 30, true, ui::vbCenter},
                 {"", 0, false, ui::vbLeftJustify}};
  for (int c = 0; c < 6; ++c) {
    ui::ReportColumn& col =
        rptEnvio.Columns().Add(c, columns[c].caption, columns[c].width, columns[c].resizable);
    col.SetAlignment(columns[c].alignment);
    col.SetHeaderAlignment(columns[c].alignment);
    col.SetEditable(c == kSel);
  }
  // The key column is hidden but still filled, since the details and the generation read the
  // payable's key from it.
  rptEnvio.Columns().Column(kKey).SetVisible(false);
  rptEnvio.Populate();
}

// The first test that fails gives the state, so the order matters: a payable both settled and sent
// shows kSettled and cannot be ticked, and kAlreadySent is reached just by a payable that passes
// the other tests. For the date, with the server on 10 March, a payment on 10 March gives a
// difference of 0 and kBadDate, while 11 March gives 1 and passes.
std::string frmCNAB_Sispag_Envio::Validar_Titulo(const std::string& topa_pkey) {
  const SispagCheckData d = store_.check_data(topa_pkey);
  // A net amount of zero or less counts as settled.
  if (d.net <= vb::Currency()) return kSettled;
  if (!d.has_sispag || d.payment_type == 0 || d.payment_form == 0) return kNoSispag;
  // The payment must be scheduled for a later day than the server's.
  if (!d.scheduled || vb::DateDiff("d", Marn_Generic::GetServerDate(), *d.scheduled) < 1)
    return kBadDate;
  if (d.sent_rows > 0) return kAlreadySent;
  return kOk;
}

void frmCNAB_Sispag_Envio::Carregar(const std::vector<std::string>& keys) {
  FormatGrid();
  vb::Currency total;
  for (const std::string& key : keys) {
    const std::optional<SispagListed> t = store_.send_listed(key);
    if (!t) continue;
    const std::string state = Validar_Titulo(key);
    ui::ReportRecord& rec = rptEnvio.Records().Add();
    ui::ReportRecordItem& sel = rec.AddItem();
    sel.SetHasCheckbox(true);
    // Three cases result: an OK row starts ticked and can be unticked, an already sent one starts
    // unticked but can be ticked by hand, and a refused one is unticked and locked.
    sel.SetEditable(tickable(state));
    sel.SetChecked(state == kOk);
    // A braced list is evaluated from left to right, so after the checkbox at 0 the items fall in
    // the order of the Column enum, from the document at 1 to the key at 5.
    for (ui::ReportRecordItem* item :
         {&rec.AddItem(t->document), &rec.AddItem(t->supplier), &rec.AddItem(vb::Variant(t->net)),
          &rec.AddItem(state), &rec.AddItem(t->key)})
      item->SetEditable(false);
    // The cell keeps the amount as a Currency value; the formatted text is set apart from it, as
    // the caption.
    rec.Item(kValor).SetCaption(currency(t->net));
    // Count and total cover the rows listed, ticked or not, and ticking does not change them.
    total += t->net;
  }
  rptEnvio.Populate();
  panQtdTitulos.SetCaption(std::to_string(rptEnvio.Records().Count()));
  panTotal.SetCaption(currency(total));
  Marn_Generic::EndWork();
}

// The search window returns a key and a typed entry gives a code, so each way has its own query. A
// cancelled search or an unknown bank returns with key and found untouched; found becomes true
// after the field has been filled.
void frmCNAB_Sispag_Envio::perBank_Search(std::string& key, bool& found, int mode) {
  std::optional<SispagCoded> bank;
  if (mode == ui::kLookupSearch) {
    forms::search::GenericSearch search;
    search.table = "Bank";
    search.search_field = "bank_desc";
    search.return_field = "Bank_pkey";
    const std::string chosen = forms::search::show(search);
    if (chosen.empty()) return;
    bank = store_.bank(chosen);
  } else {
    // Banks are looked up by a three-digit code, so a typed "1" becomes "001" both in the field
    // and in the query.
    const std::string code = Voq_Proc::ZeroFill(vb::Trim(perBank.Code()), 3);
    perBank.SetCode(code);
    bank = store_.bank_by_code(code);
  }
  if (!bank) return;
  key = bank->key;
  perBank.SetKey(bank->key);
  perBank.SetCode(bank->code);
  perBank.SetDescription(bank->desc);
  found = true;
}

void frmCNAB_Sispag_Envio::perBankAccount_Search(std::string& key, bool& found, int mode) {
  std::optional<SispagCoded> account;
  if (mode == ui::kLookupSearch) {
    forms::search::GenericSearch search;
    search.table = "Bank_account";
    search.search_field = "bacc_owne_name";
    search.return_field = "Bacc_pkey";
    // The search window offers accounts of the chosen bank. The key is quoted because it is
    // spliced into SQL text.
    search.where_clause =
        "bacc_bank_fkey = '" + mod_General_Trevandolio::SqlQuote(perBank.Key()) + "'";
    const std::string chosen = forms::search::show(search);
    if (chosen.empty()) return;
    account = store_.account(chosen);
  } else {
    // A typed code names an account of any bank, as the register keeps it: blank-padded.
    const std::string code = Voq_Proc::PadText(perBankAccount.Code(), 10, 1);
    perBankAccount.SetCode(code);
    account = store_.account_by_code(code);
  }
  if (account) take_account(*account, key, found);
}

void frmCNAB_Sispag_Envio::take_account(const SispagCoded& account, std::string& key, bool& found) {
  key = account.key;
  // The key goes into debit_ before the field is written, because the field's Change handler
  // empties debit_ when the two keys differ. The agency, account and digit follow once the field
  // is settled.
  debit_ = {};
  debit_.key = account.key;
  perBankAccount.SetKey(account.key);
  perBankAccount.SetCode(account.code);
  perBankAccount.SetDescription(account.desc);
  found = true;
  // The account code is the number and its check digit around the first "-".
  const std::string code = vb::Trim(perBankAccount.Code());
  // A code "12345-6" gives account "12345" and dac "6"; a code without a dash becomes the account
  // whole and leaves dac empty.
  const std::size_t dash = code.find('-');
  debit_.key = account.key;
  debit_.agency = account.agency;
  debit_.account = dash == std::string::npos ? code : code.substr(0, dash);
  debit_.dac = dash == std::string::npos ? std::string() : code.substr(dash + 1);
}

void frmCNAB_Sispag_Envio::cmdBrowse_Click() {
  ui::FileDialogRequest request;
  request.folder = true;
  request.title = "Local para Geração do Arquivo";
  const std::optional<std::string> folder = ui::host().file_dialog(request);
  if (!folder || folder->empty()) return;
  // The folder is stored as the default for later runs as well, hence the question; any answer but
  // yes leaves both the panel and the setting as they were.
  if (box("ATENÇÃO: Este será o novo caminho padrão para as próximas gerações de arquivo. "
          "Confirma alteração?",
          ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
    return;
  panPath.SetCaption(with_slash(*folder));
  Marn_Generic::SaveSetting(kPathSetting, "S", vb::Trim(panPath.Caption()),
                            "LOCAL ONDE OS ARQUIVOS SISPAG SERÃO GERADOS", "VoqMarn");
}

void frmCNAB_Sispag_Envio::cmdDetalhes_Click() {
  if (rptEnvio.SelectedRows().Count() == 0) return;
  // With several rows selected, the first one is opened.
  const ui::ReportRecord* rec = rptEnvio.SelectedRows().Row(0).Record();
  if (rec == nullptr) return;
  const std::string key = vb::Trim(rec->Item(kKey).Value().text_or_empty());
  if (!key.empty()) titles::show_payable(key);
}

void frmCNAB_Sispag_Envio::cmdGerarArquivo_Click() {
  // The lookups fill the descriptions when they find a record, so an empty one means that no bank
  // or account has been found yet.
  if (perBank.Description().empty() || perBankAccount.Description().empty()) {
    box("Selecione o banco e a conta corrente de onde partirão os débitos.",
        ui::vbOKOnly | ui::vbExclamation);
    return;
  }
  const std::string folder = panPath.Caption();
  std::error_code ec;
  // With an error_code, is_directory answers false for a path that cannot be examined instead of
  // throwing, and the user gets the same message.
  if (!std::filesystem::is_directory(folder, ec)) {
    box("Caminho inválido para geração do arquivo.", ui::vbOKOnly | ui::vbExclamation);
    return;
  }
  if (box("Confirma geração da remessa?", ui::vbYesNo | ui::vbQuestion) != ui::vbYes) return;
  std::vector<std::string> keys;
  for (int i = 0; i < rptEnvio.Records().Count(); ++i) {
    const ui::ReportRecord& rec = rptEnvio.Records().Record(i);
    if (rec.Item(kSel).Checked()) keys.push_back(vb::Trim(rec.Item(kKey).Value().text_or_empty()));
  }
  SispagRunResult result;
  // The exception's text is carried out of the try block so that EndWork runs on success and
  // failure alike before a message box opens.
  std::string error;
  Marn_Generic::BeginWork("Gerando SISPAG....");
  try {
    result = run_sispag_remittance(Session().Connection(),
                                   {debit_.agency, debit_.account, debit_.dac}, keys, folder);
  } catch (const std::exception& e) {
    error = e.what();
  }
  Marn_Generic::EndWork();
  // Messages only after the work is over: nothing of a failed run was kept.
  if (!error.empty()) {
    box("Não foi possível gerar o arquivo; nada foi gravado.\n\n" + error,
        ui::vbOKOnly | ui::vbCritical);
    return;
  }
  std::string left_out;
  if (!result.other_segment.empty())
    left_out = "\n\n" + std::to_string(result.other_segment.size()) +
               " título(s) com forma de pagamento sem segmento A ou J não foram enviados.";
  // An empty path without an error means that the run ended with no file to write. The form stays
  // open, so the ticks can be changed and the run repeated.
  if (result.path.empty()) {
    box("Nenhum arquivo foi gerado." + left_out, ui::vbOKOnly | ui::vbExclamation);
    return;
  }
  box("Arquivo " + result.path + " gerado com sucesso." + left_out,
      ui::vbOKOnly | ui::vbInformation);
  Unload();
}

}  // namespace finance::banking
