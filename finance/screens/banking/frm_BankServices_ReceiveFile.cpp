/*
 * Opens a bank's return file, lists its titles and records what the bank reports, in one of two
 * modes chosen by sispag_. Opening comes first, because it leaves the bank's key in panBanco's
 * Tag, which the account lookup needs, and a title key in the Tag of each row. The lookups of the
 * account and the three movements must then succeed before cmdProcessarArquivo_Click goes on.
 * Collection returns are processed by handing the file's path to cls_Bank_Services, whereas SISPAG
 * returns are processed from the rows of the list, so the texts of those rows are data as well as
 * display.
 */
#include "finance/screens/banking/frm_BankServices_ReceiveFile.h"

#include <fstream>
#include <sstream>

#include "core/data/mod_general_trevandolio_sql.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/strict_reader.h"
#include "core/text/voq_proc_text.h"
#include "finance/banking/Cls_CNAB_Sispag_Itau.h"
#include "finance/banking/cls_Bank_Services.h"
#include "finance/screens/titles/title_openers.h"
#include "forms/screens/search/generic_search.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace finance::banking {

namespace {

constexpr const char* kNoTitles =
    "O arquivo é inválido ou não possui nenhum título reconhecível pelo sistema.";

void box(const std::string& text, int icon) {
  ui::MsgBox(text, ui::vbOKOnly | icon, core::kAppTitle);
}

// The file measured against the limit of imported files before it is read; nullopt, with the
// reason told, when it cannot be taken.
std::optional<std::string> read_file(const std::string& path) {
  std::string problem;
  std::optional<std::string> content =
      core::read_import_file(path, core::import_file_limit(), problem);
  if (!content) box(problem, ui::vbExclamation);
  return content;
}

// The movement settings hold the company code followed by the movement's code.
struct MovementSetting {
  const char* key;
  ui::CodeDescription* field;
};

}  // namespace

frm_BankServices_ReceiveFile::frm_BankServices_ReceiveFile()
    : ui::Form("frm_BankServices_ReceiveFile"), store_(Session().Connection()) {
  SetCaption("Receber Arquivo Bancário de Retorno");
  lblAjuda.SetCaption(
      "Selecione o Arquivo enviado pelo banco e a conta corrente onde será processada e em "
      "seguida pressione \"Processar Arquivo\"");
  for (ui::CodeDescription* f : {&perCNAB_Baixa, &perCNAB_Juros, &perCNAB_Multa}) {
    f->SetCodeWidth(4);
    f->SetZeroFill(true);
  }
  lvwDadosArquivo.SetView(ui::lvwReport);
  lvwDadosArquivo.SetFullRowSelect(true);
  lvwDadosArquivo.AddColumn(-1, "", "Título", 1440);
  lvwDadosArquivo.AddColumn(-1, "", "Sacado", 2500);
  lvwDadosArquivo.AddColumn(-1, "", "Informação do Banco", 2500);
  lvwDadosArquivo.AddColumn(-1, "", "Ocorrência", 2500);

  cmdAbrirArquivo.Click = [this] { cmdAbrirArquivo_Click(); };
  cmdDetalhes.Click = [this] { cmdDetalhes_Click(); };
  cmdProcessarArquivo.Click = [this] { cmdProcessarArquivo_Click(); };
  cmdSair.Click = [this] { Unload(); };
  perBankAccount.Search = [this](std::string& key, bool& found, int mode) {
    perBankAccount_Search(key, found, mode);
  };
  // The three movement fields share one search method. The field pointer is captured by value,
  // since the loop variable is gone when the handler runs, while the field lives as long as the
  // form.
  for (ui::CodeDescription* f : {&perCNAB_Baixa, &perCNAB_Juros, &perCNAB_Multa})
    f->Search = [this, f](std::string& key, bool& found, int mode) {
      movement_search(*f, key, found, mode);
    };

  ui::Placement form(*this);
  form.wide(fraArquivo).wide(fraConta).wide(fraMovimentos).wide(lvwDadosArquivo);
  form.row().field("Banco:", panBanco).field("Qtde de Títulos:", panQtdTitulos).done();
  form.wide(lblAjuda);
  form.buttons({cmdDetalhes, cmdProcessarArquivo, cmdSair});
  ui::Placement(fraArquivo).row().field("Arquivo:", panFilename).field(cmdAbrirArquivo);
  ui::Placement(fraConta).field("Conta Corrente:", perBankAccount);
  ui::Placement(fraMovimentos)
      .field("Movimento de Baixa:", perCNAB_Baixa)
      .field("Movimento de Juros:", perCNAB_Juros)
      .field("Movimento de Multa:", perCNAB_Multa);
}

// The suffix is added to the caption as it stands, so a second call would leave two suffixes.
void frm_BankServices_ReceiveFile::SISPAG(bool sispag) {
  sispag_ = sispag;
  SetCaption(Caption() + (sispag ? " - SISPAG Pagamentos" : " - CNAB Recebimentos"));
}

void frm_BankServices_ReceiveFile::Form_Load() {
  Voq_Proc::CenterForm(*this);
  const MovementSetting settings[] = {{"CNAB_MOFI_MULTA", &perCNAB_Multa},
                                      {"CNAB_MOFI_JUROS", &perCNAB_Juros},
                                      {"CNAB_MOFI_BAIXA", &perCNAB_Baixa}};
  for (const MovementSetting& s : settings) {
    const std::string value = Marn_Generic::GetSetting(s.key);
    // Mid counts from 1, so the first two characters, the company code, are dropped: "010012"
    // gives the code "0012". This relies on a company code of two characters. An unset value gives
    // an empty code and no lookup.
    s.field->SetCode(vb::Mid(value, 3));
    // The lookup is raised to fill the description, which processing demands for all three
    // movements.
    if (!s.field->Code().empty()) s.field->RaiseLookup(ui::kLookupCode);
  }
}

// Returns the screen to the state of no open file: the empty Tag makes the account lookup refuse,
// and the empty file name stops processing. The account and movement fields keep their contents.
void frm_BankServices_ReceiveFile::Limpar_Arquivo() {
  panFilename.SetCaption("");
  lvwDadosArquivo.ClearItems();
  panBanco.SetCaption("");
  panQtdTitulos.SetCaption("");
  panBanco.SetTag("");
}

void frm_BankServices_ReceiveFile::cmdAbrirArquivo_Click() {
  cm.SetFileName("");
  cm.SetDialogTitle("Selecione um Arquivo Enviado pelo Banco");
  if (!cm.ShowOpen() || vb::Trim(cm.FileName()).empty()) return;
  // The name is shown before the file is read; when the file is refused, the reading methods clear
  // it again through Limpar_Arquivo.
  panFilename.SetCaption(cm.FileName());
  ui::BusyPointer busy;
  if (sispag_)
    Ler_Arquivo_SISPAG(cm.FileName());
  else
    Ler_Arquivo_Cobranca(cm.FileName());
}

// The old rows go first, so a refused file does not leave the previous file's titles on the
// screen. Both a runtime error and a result that is not ok end in Limpar_Arquivo and a message,
// and kNoTitles stands in when the result brings no message of its own.
void frm_BankServices_ReceiveFile::Ler_Arquivo_Cobranca(const std::string& path) {
  lvwDadosArquivo.ClearItems();
  const std::optional<std::string> content = read_file(path);
  if (!content) return Limpar_Arquivo();
  ListedFile listed;
  try {
    listed = cls_Bank_Services().list_content(*content, path);
  } catch (const vb::RuntimeError& e) {
    Limpar_Arquivo();
    return box(e.description(), ui::vbExclamation);
  }
  if (!listed.ok) {
    Limpar_Arquivo();
    return box(listed.message.empty() ? kNoTitles : listed.message, ui::vbExclamation);
  }
  for (const ListedRow& r : listed.rows) {
    ui::ListItem& item = lvwDadosArquivo.AddItem(-1, "", r.document);
    item.SetSubItems(1, r.customer);
    item.SetSubItems(2, r.bank_information);
    item.SetSubItems(3, r.reason);
    item.SetTag(r.title_key);
  }
  panQtdTitulos.SetCaption(std::to_string(listed.rows.size()));
  panBanco.SetCaption(listed.bank_desc);
  // The Tag must be set before the lookup below is raised, because perBankAccount_Search takes the
  // bank's key from it and refuses when it is empty. The account named in the file is thus
  // selected without the user typing it.
  panBanco.SetTag(listed.bank_key);
  perBankAccount.SetCode(listed.account_code);
  perBankAccount.RaiseLookup(ui::kLookupCode);
}

void frm_BankServices_ReceiveFile::Ler_Arquivo_SISPAG(const std::string& path) {
  lvwDadosArquivo.ClearItems();
  const std::optional<std::string> content = read_file(path);
  std::vector<SispagLine> lines;
  if (content) lines = Cls_CNAB_Sispag_Itau().list_content(*content);
  // No lines means either an unreadable file or one without recognisable titles. The message is
  // given for the second case alone, as read_file has already told the reason for the first.
  if (lines.empty()) {
    Limpar_Arquivo();
    if (content) box(kNoTitles, ui::vbExclamation);
    return;
  }
  for (const SispagLine& l : lines) {
    ui::ListItem& item = lvwDadosArquivo.AddItem(-1, "", l.document);
    item.SetSubItems(1, l.supplier);
    // process_sispag compares this column with the same literal to turn it back into an empty
    // date, so the two texts must stay identical.
    item.SetSubItems(2, l.pay_date.empty() ? "DATA INVÁLIDA" : l.pay_date);
    // process_sispag takes the first two characters of this column as the occurrence code, so the
    // code must stay in front and be two characters long.
    item.SetSubItems(3, l.occurrence + "-" + l.occurrence_text);
    item.SetTag(l.title_key);
  }
  panQtdTitulos.SetCaption(std::to_string(lines.size()));
  // The bank's key is built from the company code and the bank number, so company "01" gives
  // "01341". No account is looked up here, unlike in the collection mode; the user picks one.
  panBanco.SetTag(Session().CompanyCode + "341");
}

// The accounts are limited to the bank of the open file, so without a file there is nothing to
// search. account_field is given either the typed code or the key chosen in the window, with the
// other left empty.
void frm_BankServices_ReceiveFile::perBankAccount_Search(std::string& key, bool& found, int mode) {
  const std::string bank_key = vb::Trim(panBanco.Tag());
  if (bank_key.empty()) return box("Não existe nenhum arquivo aberto.", ui::vbInformation);
  std::optional<BankReturnStore::Coded> account;
  if (mode == ui::kLookupSearch) {
    forms::search::GenericSearch search;
    search.table = "bank_account";
    search.search_field = "bacc_code";
    search.return_field = "bacc_pkey";
    search.where_clause = "bacc_bank_fkey = '" + mod_General_Trevandolio::SqlQuote(bank_key) + "'";
    const std::string chosen = forms::search::show(search);
    if (chosen.empty()) return;
    account = store_.account_field(bank_key, "", chosen);
  } else {
    // A typed code names an account of the file's bank only.
    account = store_.account_field(bank_key, perBankAccount.Code(), "");
  }
  // An unknown code empties both code and description, and the empty description then stops
  // cmdProcessarArquivo_Click. A cancelled search has returned earlier and leaves the field as it
  // was.
  perBankAccount.SetCode(account ? account->code : "");
  perBankAccount.SetDescription(account ? account->desc : "");
  if (!account) return;
  key = account->key;
  found = true;
}

void frm_BankServices_ReceiveFile::movement_search(ui::CodeDescription& field, std::string& key,
                                                   bool& found, int mode) {
  std::optional<BankReturnStore::Coded> type;
  if (mode == ui::kLookupSearch) {
    const std::string chosen =
        forms::search::show_generic("moviment_finance_type", "mofi_desc", "mofi_pkey");
    if (chosen.empty()) return;
    type = store_.movement_type("", chosen);
  } else {
    // Codes are filled with zeros to the field's width of 4, so a typed "12" is looked up as
    // "0012".
    field.SetCode(Voq_Proc::ZeroFill(field.Code(), field.CodeWidth()));
    type = store_.movement_type(field.Code(), "");
  }
  // For an unknown code the typed text stays but the description is emptied, which is what keeps
  // processing from starting with it.
  field.SetDescription(type ? type->desc : "");
  if (!type) return;
  field.SetCode(type->code);
  key = type->key;
  found = true;
}

void frm_BankServices_ReceiveFile::cmdDetalhes_Click() {
  const ui::ListItem* item = lvwDadosArquivo.SelectedItem();
  if (!item) return;
  const std::string key = item->Tag().text_or_empty();
  // The row's Tag holds a payable's key in SISPAG mode and a receivable's key otherwise, so the
  // mode chooses the screen that can open it.
  if (sispag_)
    titles::show_payable(key);
  else
    titles::show_receivable(key);
}

void frm_BankServices_ReceiveFile::cmdProcessarArquivo_Click() {
  // Descriptions are tested rather than codes, because a lookup fills them when it finds the
  // record, while a code may be typed text that matches nothing.
  if (perBankAccount.Description().empty())
    return box("Informe a conta corrente de movimentação.", ui::vbExclamation);
  if (perCNAB_Multa.Description().empty() || perCNAB_Juros.Description().empty() ||
      perCNAB_Baixa.Description().empty())
    return box("Configure corretamente os movimentos de Baixa, Multa e Juros.", ui::vbExclamation);
  const MovementSetting settings[] = {{"CNAB_MOFI_MULTA", &perCNAB_Multa},
                                      {"CNAB_MOFI_JUROS", &perCNAB_Juros},
                                      {"CNAB_MOFI_BAIXA", &perCNAB_Baixa}};
  // The company code goes in front, in the form that Form_Load cuts apart: "01" and "0012" are
  // saved as "010012". The settings are saved before the question, so the choice is kept even if
  // the user answers no.
  for (const MovementSetting& s : settings)
    Marn_Generic::SaveSetting(s.key, "S", Session().CompanyCode + s.field->Code(), "", "FINANCE");
  if (ui::MsgBox("Confirma recebimento do arquivo?", ui::vbYesNo | ui::vbQuestion,
                 core::kAppTitle) != ui::vbYes)
    return;
  if (vb::Trim(panFilename.Caption()).empty())
    return box("Selecione um arquivo.", ui::vbInformation);
  if (sispag_)
    process_sispag();
  else
    process_collection();
}

void frm_BankServices_ReceiveFile::process_collection() {
  std::string account = perBankAccount.Key();
  bool ok = false;
  ReceiveOutcome outcome;
  try {
    cls_Bank_Services services;
    // The busy pointer lives inside the try block, so it is released before any of the messages
    // below, on an exception too.
    ui::BusyPointer busy;
    ok = services.ReceiveFile(panFilename.Caption(), account);
    // The counts belong to this services object, so they are copied out before it goes out of
    // scope.
    outcome = services.last_outcome();
  } catch (const vb::RuntimeError& e) {
    return box(e.description(), ui::vbCritical);
  }
  if (!ok) return box("Erro ao processar arquivo.", ui::vbCritical);
  // This step is for one database and runs after the file has been received. It has its own try
  // block because its failure must not pass for a failed reception: the user gets a warning and
  // then the normal summary.
  if (vb::UCase(Session().Database) == "MORQUENT") {
    try {
      cls_Bank_Services().block_overdue_customers();
    } catch (const std::exception& e) {
      box(std::string("O arquivo foi processado, mas o bloqueio de crédito dos clientes em "
                      "atraso falhou.\n\n") +
              e.what(),
          ui::vbExclamation);
    }
  }
  std::string text = "Dados processados com sucesso.";
  text += "\n\nTítulos registrados: " + std::to_string(outcome.recorded) +
          "\nTítulos baixados: " + std::to_string(outcome.settled);
  // The first two counts are shown even when zero; these exceptional ones get a line when there is
  // something to report.
  if (outcome.already_settled)
    text += "\nPagamentos já baixados anteriormente (não baixados de novo): " +
            std::to_string(outcome.already_settled);
  if (outcome.unknown)
    text += "\nRegistros sem título correspondente no sistema: " + std::to_string(outcome.unknown);
  if (outcome.not_settled)
    text += "\nTítulos que não puderam ser baixados (continuam em aberto): " +
            std::to_string(outcome.not_settled);
  box(text, ui::vbInformation);
  Unload();
}

void frm_BankServices_ReceiveFile::process_sispag() {
  Cls_CNAB_Sispag_Itau sispag;
  // The movement's key is the company code followed by its code, such as "01" and "0012" giving
  // "010012". This mode passes on the settlement movement alone, although the interest and fine
  // fields must be filled as well.
  const std::string mofi = Session().CompanyCode + perCNAB_Baixa.Code();
  std::string failures;
  int paid = 0, recorded = 0, already = 0;
  {
    ui::BusyPointer busy;
    // List items are numbered from 1, hence the inclusive upper bound.
    for (int i = 1; i <= lvwDadosArquivo.ItemCount(); ++i) {
      const ui::ListItem& item = lvwDadosArquivo.Item(i);
      const std::string date = item.SubItems(2) == "DATA INVÁLIDA" ? "" : item.SubItems(2);
      std::string error;
      // Each row is registered by a call of its own that reports its result, so a Failed row adds
      // its document and reason to the list and the loop goes on with the next one.
      switch (sispag.Registrar_Retorno(item.Tag().text_or_empty(), date, mofi,
                                       vb::Left(item.SubItems(3), 2), perBankAccount.Key(),
                                       error)) {
        case SispagResult::Paid:
          ++paid;
          break;
        case SispagResult::Recorded:
          ++recorded;
          break;
        case SispagResult::AlreadyPaid:
          ++already;
          break;
        case SispagResult::Failed:
          failures += "\n" + item.Text() + ": " + error;
          break;
      }
    }
  }
  std::string summary = "\n\nPagamentos baixados: " + std::to_string(paid) +
                        "\nRetornos registrados sem baixa: " + std::to_string(recorded);
  if (already)
    summary += "\nPagamentos já baixados (não baixados de novo): " + std::to_string(already);
  // If a row failed, the form stays open with the list, and the message names the failed documents
  // before the counts of the others. The form closes when no row failed.
  if (!failures.empty())
    return box("Alguns títulos não foram processados:" + failures + summary, ui::vbExclamation);
  box("Dados processados com sucesso." + summary, ui::vbInformation);
  Unload();
}

}  // namespace finance::banking
