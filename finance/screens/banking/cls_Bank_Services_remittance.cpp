// The collection remittance of cls_Bank_Services: gathering the titles, the confirmation
// screen, the layout writer and the recorded, written file.
#include <cstdio>
#include <filesystem>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_transaction.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "finance/banking/Cls_CNAB400.h"
#include "finance/banking/cls_Bank_Services.h"
#include "finance/banking/cnab_parameters_store.h"
#include "finance/banking/remittance_store.h"
#include "finance/banking/remittance_text.h"
#include "finance/screens/banking/frm_BankServices_SendFile.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"

namespace finance::banking {

namespace {

// Two digits with a leading zero: 5 gives "05" and the year 2024 gives "24". The remainder lies
// between -99 and 99, so the text and its terminator fit the four bytes.
std::string two(int n) {
  char b[4];
  std::snprintf(b, sizeof b, "%02d", n % 100);
  return b;
}

// Works on its own copy of the path. Trimming matters to MakeFile, which takes an empty result to
// mean that the account has no folder, so a path of blanks counts as none.
std::string folder_of(std::string path) {
  for (char& c : path)
    if (c == '\\') c = '/';
  return vb::Trim(path);
}

}  // namespace

// Builds the file name in one of three patterns, chosen by bank code. The special patterns use the
// server's day, the general one the workstation's.
std::string cls_Bank_Services::remittance_name(const std::string& bacc_pkey,
                                               const std::string& bank_code,
                                               const std::string& prefix, vb::DateTime server_day,
                                               vb::DateTime workstation_day) {
  // The last character of the beneficiary code is dropped and the month becomes one character,
  // with O, N and D for October to December. Code 12345 on 7 October gives 1234O07.crm. An empty
  // code is left alone, since size() - 1 would wrap around on it.
  if (bank_code == "748" || bank_code == "637") {
    const char* key =
        bank_code == "748" ? "sicredi_240_CodigoBeneficiario" : "sofisa_240_CodigoBeneficiario";
    const std::string code = CnabParametersStore(*conn_).value(bacc_pkey, key);
    static constexpr const char* kMonths = "123456789OND";
    return (code.empty() ? code : code.substr(0, code.size() - 1)) +
           kMonths[server_day.month() - 1] + two(server_day.day()) + ".crm";
  }
  // Day and month, then a fixed 1: 5 March gives 91S05031.TXT. The general pattern below turns
  // prefix AB on 5 March 2024 into ABRM050324.TXT.
  if (bank_code == "707") return "91S" + two(server_day.day()) + two(server_day.month()) + "1.TXT";
  return prefix + "RM" + two(workstation_day.day()) + two(workstation_day.month()) +
         two(workstation_day.year()) + ".TXT";
}

// Returns true only once the file is written and its record committed. A false result with error
// left untouched means there is nothing for the caller to report, as when the user cancels.
bool cls_Bank_Services::MakeFile(std::string& path, std::string& error) {
  // This right is a prohibition: a user who has it is refused.
  if (Cls_Security().HasFunctionAcess("BLOQUEAR BOTÃO MOVIMENTAR")) {
    error = "Você não tem permissão para gerar arquivos de remessa.";
    return false;
  }
  RemittanceStore store(*conn_);
  // Keys with no matching title are skipped without notice; only when none is found does the run
  // stop with an error.
  std::vector<cls_Bank_Services_Tore> titles;
  for (const std::string& key : remittance_)
    if (auto t = store.title(key)) titles.push_back(std::move(*t));
  if (titles.empty()) {
    error = "Nenhum dos títulos marcados foi encontrado.";
    return false;
  }
  Forms().unload<frm_BankServices_SendFile>();
  frm_BankServices_SendFile& window = Forms().get<frm_BankServices_SendFile>();
  window.mvarTitulos = titles;
  window.ShowModal();
  // The results are copied out before the form is unloaded. The titles are taken back as well, so
  // the file and its record use the list as the window left it.
  const bool confirmed = window.mvarEfetuouOperacao;
  const std::string account_key = window.mvarBacc_Pkey;
  titles = window.mvarTitulos;
  Forms().unload<frm_BankServices_SendFile>();
  if (!confirmed) return false;

  const std::optional<AccountHeader> account = store.account(account_key);
  if (!account) {
    error = "A conta corrente escolhida não foi encontrada.";
    return false;
  }
  const std::string folder = folder_of(account->path);
  if (folder.empty()) {
    error =
        "A conta corrente não tem local para geração do arquivo: informe-o em \"Alterar "
        "Local...\".";
    return false;
  }
  // The workstation's date, used for the date given to the writer and for the general file name.
  const vb::DateTime today = vb::Date();
  // The connector makes the file of its banks while this program waits, and says itself when
  // it fails: asked before the transaction, so no dialog shows while one is open.
  const bool connector = Cls_CNAB400::connector_subject(account->bank_code) != nullptr;
  try {
    Cls_CNAB400 writer(*conn_);
    writer.mvarAccountToReceive = titles;
    writer.mvarBankCode = account->bank_code;
    writer.mvarEnterprise_Desc = account->enterprise_desc;
    writer.mvarEnterprise_Numb = account->enterprise_numb;
    writer.mvarEnterprise_AVALISTA_Desc = account->assignee_desc;
    writer.mvarEnterprise_AVALISTA_CNPJ = account->assignee_cnpj;
    writer.mvarBankAccount = account->account;
    writer.mvarBankAccount_DV = account->account_dv;
    writer.mvarBankAccountPKEY = account->key;
    writer.mvarBankAgencia = account->agency;
    writer.mvarBankAgencia_DV = account->agency_dv;
    writer.mvarFile_Date = two(today.day()) + two(today.month()) + two(today.year());
    // The writer runs in one of two places: here for a connector bank, or inside the transaction
    // for the other layouts, whose numbering must share it.
    std::string text = connector ? writer.MakeFile() : std::string();
    // error stays empty here, so send_remittance does not add a second message to the connector's
    // own.
    if (connector && vb::Trim(text).empty()) return false;  // the connector said why, or nothing
    // The file's number is taken under the numbering lock and the file recorded with it in the
    // same transaction, so the number a header prints is the number stored.
    Marn_Generic::TransactionScope tx(*conn_, "cls_Bank_Services.MakeFile()");
    if (!connector) text = writer.MakeFile();
    // For a bank without the connector, blank text means that no layout produced anything;
    // returning here leaves the transaction uncommitted and no file written.
    if (vb::Trim(text).empty()) {
      error = "O leiaute de remessa do banco " + account->bank_code +
              " não está disponível nesta versão.";
      return false;
    }
    // Each title is recorded with its net amount as it stood after the confirmation window.
    std::vector<std::pair<std::string, vb::Currency>> rows;
    for (const cls_Bank_Services_Tore& t : titles) rows.emplace_back(t.Tore_Pkey, t.net);
    const std::string name = remittance_name(account->key, account->bank_code, account->prefix,
                                             Marn_Generic::GetServerDate(), today);
    // Saved before the commit, because the record and the file belong together; the text is
    // converted to Latin-1 and closed with a final line break.
    path = files_.save_remittance(account->key, folder, name, to_latin1(text) + "\r\n", rows);
    // If the commit fails, the file on disk would have no record behind it, so it is deleted. The
    // error code overload does not throw, which lets the original exception go on to the outer
    // catch; that one clears path only after it has been used here.
    try {
      tx.commit();
    } catch (...) {
      std::error_code ec;
      std::filesystem::remove(path, ec);
      throw;
    }
  } catch (const std::exception& e) {
    error = e.what();
    path.clear();
    return false;
  }
  return true;
}

}  // namespace finance::banking
