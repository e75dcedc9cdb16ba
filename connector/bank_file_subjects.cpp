// "<BANK>_REMESSA_240/_400": the remittance file of the receivables whose keys are sent (each
// followed by ";"), in the bank's layout; the answer is the whole text. Every title must hold a
// boleto issued by the same collecting account of the bank.
// "<BANK>_RETORNO_240/_400": the return file at the path sent, read in the bank's layout; the
// answer is one record per title, separated by "#", its fields by "|": credit date, occurrence
// date, receivable key (empty when no receivable of the bank holds the our-number), document,
// occurrence code, its description (blanks as "_"), paid value, interest, discount, abatement,
// tariff and the bank's our-number; amounts with a decimal comma.
#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include "connector/bank_files.h"
#include "connector/connector.h"
#include "finance/banking/boleto_store.h"
#include "finance/banking/remittance_store.h"
#include "platform/vb/strings.h"

namespace connector {

namespace {

using finance::banking::BoletoStore;
using finance::banking::RemittanceStore;

// Splits at ";" and drops blank pieces, so "12; 15;;" gives 12 and 15. A last key without its ";"
// is taken as well. Repeated keys are kept, and the order sent becomes the order of the titles in
// the file.
std::vector<std::string> keys_of(const std::string& sent) {
  std::vector<std::string> out;
  std::string key;
  for (char c : sent) {
    if (c != ';') {
      key += c;
      continue;
    }
    if (!vb::Trim(key).empty()) out.push_back(vb::Trim(key));
    key.clear();
  }
  if (!vb::Trim(key).empty()) out.push_back(vb::Trim(key));
  return out;
}

// A date the remittance store gives as DDMMYY; nullopt when it is not six digits of a day.
std::optional<vb::DateTime> ddmmyy_date(const std::string& text) {
  // Length and digits are checked first because std::stoi throws on text that does not start with
  // a number.
  if (text.size() != 6 ||
      !std::all_of(text.begin(), text.end(), [](unsigned char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const int day = std::stoi(text.substr(0, 2)), month = std::stoi(text.substr(2, 2));
  if (day < 1 || day > 31 || month < 1 || month > 12) return std::nullopt;
  // Two-digit years are placed in the 2000s: "050324" is 5 March 2024.
  return vb::DateTime::from_parts(2000 + std::stoi(text.substr(4, 2)), month, day);
}

// The interest and fine of a title, from the account's parameters (as its boleto's texts).
struct Charges {
  // The three texts are names of account parameters, not values; remittance looks them up for the
  // collecting account. The days go with the interest percentage when the interest per day is
  // worked out, 30 for four of the banks and 1 for Daycoval.
  const char* interest;
  int days;
  const char* fine;
  const char* message;
};

// A new bank needs its own case: the empty result after the switch holds null names, and
// remittance turns the names into std::string, which cannot be built from null.
Charges charges(BoletoBank bank) {
  switch (bank) {
    case BoletoBank::Sicoob:
      return {"sicoob_400_PercentualJurosMes", 30, "sicoob_400_PercentualMulta",
              "sicoob_400_Msg_Boleto_40_Pos"};
    case BoletoBank::Sicredi:
      return {"sicredi_240_JurosMoraPerc", 30, "sicredi_240_MultaPercentual",
              "sicredi_240_ObsInfo5Corpo"};
    case BoletoBank::Sofisa:
      return {"sofisa_240_JurosMoraPerc", 30, "sofisa_240_MultaPercentual",
              "sofisa_240_ObsInfo5Corpo"};
    case BoletoBank::Daycoval:
      return {"Day_400_PercJurosPorDia", 1, "Day_400_PercMultaAtraso", "Day_400_Msg_Boleto_Corpo"};
    case BoletoBank::Caixa:
      return {"caixa_240_JurosMoraPerc", 30, "caixa_240_MultaPercentual",
              "caixa_240_Msg_Boleto_Corpo"};
  }
  return {};
}

// Names the account parameter that counts the bank's remittance files; remittance passes it to
// take_sequence to number the new one.
std::string remittance_sequence(BoletoBank bank) {
  switch (bank) {
    case BoletoBank::Sicoob:
      return "sicoob_400_SequencialRemessa";
    case BoletoBank::Sicredi:
      return "sicredi_240_SequencialRemessa";
    case BoletoBank::Sofisa:
      return "sofisa_240_SequencialRemessa";
    case BoletoBank::Daycoval:
      return "Day_400_SequencialRemessa";
    case BoletoBank::Caixa:
      return "caixa_240_SequencialRemessa";
  }
  return {};
}

// Works in three steps: check and collect the titles, fill in what depends on their account, then
// number and write the file in a transaction. The refusals all come before the transaction, so a
// refused request uses up no file number.
Answer remittance(BoletoBank bank, const Request& r, db::Connection& conn) {
  const std::vector<std::string> keys = keys_of(r.sended_value);
  if (keys.empty()) return Answer::error("Nenhum título foi enviado para a remessa.");
  BoletoStore boletos(conn);
  RemittanceStore store(conn);
  std::string account;
  std::vector<RemittanceTitle> titles;
  std::vector<bool> undated;  // titles without an issue date take the file's day
  for (const std::string& key : keys) {
    // The two stores give different halves of a title: the boleto's account, bank and our-number
    // from one, the payer, value and dates from the other. Both are needed, so a title missing
    // from either ends the request.
    const auto b = boletos.title(key);
    const auto t = store.title(key);
    if (!b || !t) return Answer::error("Título a receber não encontrado: " + key);
    const std::string name = vb::Trim(t->Tore_Year) + "/" + vb::Trim(t->Tore_Code);
    if (vb::Trim(b->boleto_account).empty() || vb::Trim(b->our_number).empty())
      return Answer::error("O título " + name + " ainda não tem boleto emitido; emita-o antes.");
    if (vb::Trim(b->boleto_bank_code) != bank_code(bank))
      return Answer::error("O boleto do título " + name + " não é do banco " + bank_name(bank) +
                           ".");
    // The first title sets the account and the others must match it. Blank accounts were refused
    // above, so an empty string here can only mean that no title has set it yet.
    if (account.empty()) account = vb::Trim(b->boleto_account);
    if (vb::Trim(b->boleto_account) != account)
      return Answer::error("O título " + name +
                           " tem o boleto emitido por outra conta; uma remessa é de uma conta.");
    if (!t->due) return Answer::error("O título " + name + " não tem vencimento.");
    RemittanceTitle x;
    x.our_number = vb::Trim(b->our_number);
    // Without a document number, the year and code of the title stand in, the same text the error
    // messages use.
    x.document = vb::Trim(t->Docu_numb).empty() ? name : vb::Trim(t->Docu_numb);
    x.due = *t->due;
    const auto issued = ddmmyy_date(vb::Trim(t->Emissao_Titulo));
    if (issued) x.issued = *issued;
    // Runs parallel to titles. No return lies between this push and the one below, so both lists
    // keep the same length and index.
    undated.push_back(!issued);
    x.value = t->net;
    x.payer_kind = t->Customer_Type;
    x.payer_document = t->Customer_Docu;
    x.payer_name = t->Customer_Desc;
    x.payer_address = t->Customer_Adrr;
    x.payer_district = t->Customer_Neib;
    x.payer_zip = t->Customer_Zip;
    x.payer_city = t->Customer_City;
    x.payer_state = t->Customer_Stat;
    x.message = vb::Trim(b->body);
    titles.push_back(std::move(x));
  }
  const auto header = store.account(account);
  if (!header) return Answer::error("A conta de cobrança dos títulos não foi encontrada.");
  const auto param = [&](const std::string& k) { return vb::Trim(boletos.parameter(account, k)); };
  const Charges c = charges(bank);
  // A second pass, because the parameters belong to the account, which is known only after the
  // first. The account's message is used only for titles whose boleto has no text of its own.
  for (RemittanceTitle& t : titles) {
    t.interest_per_day = percent_of(t.value, percentage(param(c.interest)), c.days);
    t.fine_percent = percentage(param(c.fine));
    if (t.message.empty()) t.message = param(c.message);
  }
  RemittanceAccount a;
  a.bank = bank;
  a.company_name = header->enterprise_desc;
  a.company_cnpj = header->enterprise_numb;
  a.agency = header->agency;
  a.agency_dv = header->agency_dv;
  a.account = header->account;
  a.account_dv = header->account_dv;
  // The banks identify the company by different parameters, so only the fields filled here vary;
  // Sicoob needs none beyond the account header.
  switch (bank) {
    case BoletoBank::Caixa:
      a.beneficiary = param("caixa_240_CodigoBeneficiario");
      break;
    case BoletoBank::Sicredi:
      a.beneficiary = param("sicredi_240_CodigoBeneficiario");
      a.post = param("sicredi_240_UA_Posto");
      break;
    case BoletoBank::Sofisa:
      a.beneficiary = param("sofisa_240_CodigoConvenio");
      a.agreement = param("sofisa_240_NumConvenio");
      break;
    case BoletoBank::Daycoval:
      a.agreement = param("Day_400_CodigoCedente");
      break;
    case BoletoBank::Sicoob:
      break;
  }
  if (bank == BoletoBank::Caixa && a.beneficiary.empty())
    return Answer::error("A conta não tem o parâmetro CNAB \"Código Beneficiário\".");
  if (bank == BoletoBank::Daycoval && a.agreement.empty())
    return Answer::error("A conta não tem o parâmetro CNAB \"Código Cedente\".");
  // The number is taken and the text written in one transaction. If writing throws, the rollback
  // undoes the step of the counter, so no number is spent on a file that was never produced.
  conn.begin_transaction();
  try {
    const auto n = boletos.take_sequence(account, remittance_sequence(bank), true, true);
    // With no number from the store, the file goes out as number 1.
    a.file_number = n ? *n : 1;
    a.now = conn.server_now();
    // Comes after a.now is read, so undated titles take the database server's day, the same one
    // the file carries, and not the local clock's.
    for (size_t i = 0; i < titles.size(); ++i)
      if (undated[i]) titles[i].issued = a.now.date_part();
    // The file takes its carteira from the first title sent; the loop above does not compare it
    // between titles.
    a.carteira = vb::Trim(boletos.title(keys.front())->carteira);
    const std::string text = write_remittance(a, titles);
    conn.commit();
    return {true, "REMESSA", text};
  } catch (...) {
    // Rolls back only if a transaction is still open, since the exception may come from the commit
    // itself. The error is then passed on to the caller.
    if (conn.transaction_depth() > 0) conn.rollback();
    throw;
  }
}

// The raw value counts ten-thousandths, so dividing by 100 gives cents and cuts off the rest:
// 12.3456 is 123456 raw, 1234 cents and "12,34". Cents below ten get a zero in front, so five
// cents read "0,05".
std::string decimal(vb::Currency c) {
  const long long cents = c.raw() / 100;
  std::string whole = std::to_string(cents / 100);
  const long long part = cents % 100;
  return whole + "," + (part < 10 ? "0" : "") + std::to_string(part);
}

// Keeps free text from breaking the answer apart, as "|" and "#" separate its fields and records:
// "A B|C" becomes "A_B_C".
std::string no_marks(std::string text) {
  for (char& ch : text)
    if (ch == '|' || ch == '#' || ch == ' ') ch = '_';
  return text;
}

Answer return_file(BoletoBank bank, int layout, const Request& r, db::Connection& conn) {
  const std::string path = vb::Trim(r.sended_value);
  // Opened in binary so that the reader gets the file's bytes unchanged, line ends included.
  std::ifstream in(path, std::ios::binary);
  if (!in) return Answer::error("Arquivo de retorno não encontrado: " + path);
  std::ostringstream content;
  content << in.rdbuf();
  const ReturnFile file = read_return(bank, layout, content.str());
  if (!file.refusal.empty()) return Answer::error("Arquivo de retorno recusado: " + file.refusal);
  // The receivables of the bank by their our-number without leading zeros.
  std::map<std::string, std::string> by_number;
  // One query loads the bank's numbers into a map, instead of one query per record. Only digits
  // count and leading zeros go, so "000123-4" is stored as 1234; the records' our-numbers must
  // have that form to match. If two receivables share a number, emplace keeps the first one read.
  conn.each_row(
      "SELECT ltrim(regexp_replace(t.tore_boleto_nosso_numero::text, '[^0-9]', '', 'g'), '0'),"
      " t.tore_pkey FROM Account_ToReceive t JOIN Bank_Account a"
      " ON a.bacc_pkey = t.tore_boleto_bacc_fkey WHERE btrim(a.bacc_bank_code::text) = $1"
      " AND t.tore_boleto_nosso_numero IS NOT NULL",
      {db::Value(std::string(bank_code(bank)))}, [&](const db::Recordset& rs) {
        by_number.emplace(rs.Fields(0).Value().text_or_empty(),
                          rs.Fields(1).Value().text_or_empty());
      });
  std::string answer;
  for (const ReturnRecord& x : file.records) {
    const auto it = by_number.find(x.our_number);
    // A record without a receivable is still answered, with its key left empty, so the caller can
    // see it.
    const std::string key = it == by_number.end() ? std::string() : it->second;
    // The receiver tells the fields apart by position alone, so their order is fixed. "#" follows
    // each record, the last one too; a file without records gives an empty text.
    answer += x.credit_date + "|" + x.occurrence_date + "|" + key + "|" + no_marks(x.document) +
              "|" + x.occurrence + "|" + no_marks(x.occurrence_text) + "|" + decimal(x.paid) + "|" +
              decimal(x.interest) + "|" + decimal(x.discount) + "|" + decimal(x.abatement) + "|" +
              decimal(x.tariff) + "|" + x.our_number + "#";
  }
  return {true, "RETORNO", answer};
}

}  // namespace

// Registers twenty subjects: five banks, two kinds of file and two layouts. The handlers copy bank
// and layout, because the loop variables are gone by the time a request arrives.
void add_bank_file_subjects(HandlerTable& t) {
  for (BoletoBank bank : {BoletoBank::Sicoob, BoletoBank::Sicredi, BoletoBank::Sofisa,
                          BoletoBank::Daycoval, BoletoBank::Caixa}) {
    const std::string name = vb::UCase(bank_name(bank));
    for (int layout : {240, 400}) {
      const std::string suffix = "_" + std::to_string(layout);
      t[name + "_REMESSA" + suffix] = [bank, layout](const Request& r, db::Connection& c) {
        // Remittances are registered for both layouts although a bank writes just one, so a
        // request for the other gets an answer that explains it. Return files have no such check:
        // the layout asked for is handed to the reader.
        if (layout != layout_of(bank))
          return Answer::error("O banco " + std::string(bank_name(bank)) +
                               " não usa o layout CNAB " + std::to_string(layout) + ".");
        return remittance(bank, r, c);
      };
      t[name + "_RETORNO" + suffix] = [bank, layout](const Request& r, db::Connection& c) {
        return return_file(bank, layout, r, c);
      };
    }
  }
}

}  // namespace connector
