/*
 * Turns a bank's collection return into posted settlements and stored file rows, or lists its
 * titles without settling them. The first line decides the route: connector banks are read by an
 * external program, the others by walk, which checks the order of the CNAB 400 records and hands
 * headers and details to callbacks. Both receiving routes gather details into stretches, lock the
 * settling titles, check the amounts, settle in a batch and then write the rows. One transaction
 * spans the run and commits last. The object keeps a cache of occurrences and the outcome of the
 * latest ReceiveFile.
 */
#include "finance/banking/cls_Bank_Services.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_transaction.h"
#include "core/numbering/numbering.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/strict_reader.h"
#include "finance/banking/cnab400_return.h"
#include "finance/banking/connector_return.h"
#include "finance/banking/occurrence_reasons.h"
#include "finance/credit/credit_store.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "platform/db/error.h"
#include "platform/vb/dates.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"

namespace finance::banking {

namespace {

constexpr const char* kSource = "cls_Bank_Services.ReceiveFile()";
constexpr const char* kInvalid = "Arquivo inválido.";
constexpr const char* kNoAccount =
    "Não foi possível encontrar a C/C especificada no arquivo de retorno.";
constexpr const char* kRight = "BLOQUEAR BOTÃO MOVIMENTAR";
constexpr size_t kRecordLength = 400;

// Return files are written in an 8-bit code page: the texts taken from them are turned into
// UTF-8 before they reach the database.
std::string from_latin1(const std::string& text) {
  std::string out;
  // The bytes must be read as unsigned: where char is signed, an accented letter would be negative
  // and pass the test below as plain ASCII.
  for (unsigned char c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      // A Latin-1 byte is its own Unicode code point, so from 0x80 up it takes two UTF-8 bytes.
      // For 0xE7 they are 0xC0 | 3 = 0xC3 and 0x80 | 0x27 = 0xA7.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

bool starts(const std::string& line, std::string_view prefix) {
  // A line shorter than the prefix compares unequal and does not throw, since the comparison
  // starts at position 0.
  return line.compare(0, prefix.size(), prefix) == 0;
}

// The banks whose return files the connector program reads.
bool connector_file(const std::string& line) {
  // The length is part of the test: the same opening digits on a line of any other length do not
  // make it a connector header.
  for (const char* p : {"10400000", "75600000", "74800000", "63700000"})
    if (starts(line, p) && line.size() == 240) return true;
  return starts(line, "02RETORNO01COBRANCA") && cnab400::column(line, 77, 3) == "707" &&
         line.size() == 400;
}

// The connector bank of a file whose first record is that bank's header; empty otherwise.
std::string connector_start(const std::vector<std::string>& lines) {
  return lines.empty() ? std::string() : connector_bank_of(lines.front());
}

// The line counts from 1, and the reason is passed without a final full stop because one is added
// here.
std::string invalid(size_t line, const std::string& why) {
  return std::string(kInvalid) + "\n\nLinha " + std::to_string(line) + ": " + why + ".";
}

// Thrown inside the run to end it with a message; the transaction is undone on the way out.
struct Refusal {
  std::string message;
};

// The outcome of a run that raised, inside a catch: nothing of it was kept.
ReceiveOutcome failed_run() {
  // Starting from a fresh outcome drops the counters gathered before the failure, just as the
  // transaction drops the rows they counted.
  ReceiveOutcome out;
  const std::string head =
      "Ocorreu um erro ao processar o arquivo de retorno; nada foi gravado.\n\n";
  try {
    // Raises the exception being handled once more so that the clauses below can sort it by type.
    // With no exception in flight this statement ends the program. A Refusal's text is shown as it
    // is; the others get the heading that nothing was recorded.
    throw;
  } catch (const Refusal& r) {
    out.message = r.message;
  } catch (const db::Error& e) {
    out.message = head + e.user_message();
  } catch (const vb::RuntimeError& e) {
    out.message = head + e.description();
  } catch (const std::exception& e) {
    out.message = head + e.what();
  }
  return out;
}

// "yyyy-mm-dd" of a date text, empty when it is none.
std::string iso_date(const std::string& text) {
  const std::optional<vb::DateTime> day = vb::parse_date(text);
  return day ? vb::Format(vb::Variant(*day), "yyyy-mm-dd") : std::string();
}

// A money setting ("0.05" or "0,05"); the default when blank or no plain number.
vb::Currency money_setting(db::Connection& conn, const char* key, vb::Currency fallback) {
  const std::string text = vb::Trim(Marn_Generic::GetSetting(key, &conn));
  if (text.empty()) return fallback;
  // A comma anywhere in the text makes the comma the decimal mark; otherwise the point is. A
  // setting that cannot be read falls back silently to the default.
  const core::NumberRead r = core::read_number(
      text, {.decimal = text.find(',') != std::string::npos ? ',' : '.', .decimals = 4}, 1, 1);
  return r.value.value_or(fallback);
}

std::string money(vb::Currency v) { return vb::Format(v, "#,##0.00"); }

// A stretch of a return's records written together: its records taken out (the next stretch
// starts empty), its settling titles locked in one statement with their net open values, by
// upper-case key, and the settling rows earlier returns wrote of them read in one.
struct StretchTitles {
  std::map<std::string, vb::Currency> open;
  CnabFileStore::SettledRows before;
};
template <class Item, class Settling>
std::vector<Item> take_stretch(std::vector<Item>& stretch, std::set<std::string>& settling,
                               BankReturnStore& store, CnabFileStore& files, Settling settles,
                               StretchTitles& titles) {
  std::vector<Item> taken;
  // The swap empties the caller's stretch before any database work. If that work then throws, the
  // write made on the way out of the run finds nothing left and cannot process the same records
  // twice.
  taken.swap(stretch);
  settling.clear();
  std::vector<std::string> keys;
  // Records that do not settle need no lock and no balance; they stay in the returned stretch and
  // are written as plain rows.
  for (const Item& i : taken)
    if (settles(i)) keys.push_back(i.row.title_key);
  titles = {};
  if (!keys.empty()) {
    // The lock comes before the read of earlier settling rows, so another run that also locks its
    // titles cannot settle one of these between the two reads.
    titles.open = store.lock_titles(keys);
    titles.before = files.settled_rows(keys);
  }
  return taken;
}

}  // namespace

// An empty result means the amounts are acceptable. Otherwise the text is a clause without a
// capital or a full stop, ready to be placed inside a longer message.
std::string return_record_problem(vb::Currency open, vb::Currency paid, vb::Currency interest,
                                  vb::Currency fine, vb::Currency discount, vb::Currency rebate,
                                  const ReturnLimits& limits) {
  const vb::Currency charges = interest + fine;
  // Both raw values carry the currency scale, so the division removes one scale and the hundred:
  // 200.00 open at 10 percent allows 20.00 of charges. The product is formed in 128 bits because
  // two large raw values can overflow 64, and any remainder is cut off.
  const vb::Currency bound = vb::Currency::from_raw(
      static_cast<std::int64_t>(static_cast<__int128>(open.raw()) * limits.charges_percent.raw() /
                                (100 * vb::Currency::kScale)));
  if (charges > bound)
    return "os juros (" + money(interest) + ") e a multa (" + money(fine) + ") passam de " +
           (limits.charges_percent.raw() % vb::Currency::kScale == 0
                ? std::to_string(limits.charges_percent.raw() / vb::Currency::kScale)
                : vb::Format(limits.charges_percent, "0.00")) +
           "% do valor em aberto do título (" + money(open) + ")";
  // With 200.00 open, 3.00 interest, 4.00 fine, 5.00 discount, no rebate and a tolerance of 0.05,
  // the most accepted is 202.05; a payment of 202.06 is refused. A payment below the open value
  // passes, as only the upper side is checked.
  const vb::Currency most = open + charges - discount - rebate + limits.tolerance;
  if (paid > most)
    return "o valor pago (" + money(paid) + ") passa do valor em aberto do título (" + money(open) +
           ") com juros e multa, menos desconto e abatimento (no máximo " + money(most) + ")";
  return {};
}

cls_Bank_Services::cls_Bank_Services() : cls_Bank_Services(Session().Connection()) {}

cls_Bank_Services::cls_Bank_Services(db::Connection& conn)
    : conn_(&conn), store_(conn), files_(conn) {
  mofi_multa_ = vb::Trim(Marn_Generic::GetSetting("CNAB_MOFI_MULTA", conn_));
  mofi_juros_ = vb::Trim(Marn_Generic::GetSetting("CNAB_MOFI_JUROS", conn_));
  mofi_baixa_ = vb::Trim(Marn_Generic::GetSetting("CNAB_MOFI_BAIXA", conn_));
  // Interest and settlement types are needed before the object can be built at all, even just to
  // list a file. The fine type may stay blank; a title that carries a fine then fails when it is
  // settled.
  if (mofi_juros_.empty() || mofi_baixa_.empty())
    throw vb::RuntimeError(kNoParameters,
                           "Não existem parâmetros definidos para movimentação financeira CNAB");
  // The current limits are passed as the fallback, so a blank setting leaves them unchanged.
  limits_.tolerance = money_setting(conn, "CNAB_RETORNO_TOLERANCIA", limits_.tolerance);
  limits_.charges_percent =
      money_setting(conn, "CNAB_RETORNO_ENCARGOS_PERC", limits_.charges_percent);
}

// CR, LF and CR LF each end one line. An empty line in the middle is kept, so that line numbers in
// messages agree with the file and walk can refuse it: "a", CR LF, CR LF, "b" gives three lines. A
// line end at the very end of the content adds no empty line.
std::vector<std::string> cls_Bank_Services::split_lines(const std::string& content) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < content.size(); ++i) {
    const char c = content[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      if (c == '\r' && i + 1 < content.size() && content[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  // A DOS end-of-file mark after the last record is no record.
  if (!line.empty() && line != "\x1a") lines.push_back(line);
  return lines;
}

// Finds the account a header names. The bank code is filled in even when the answer is false; walk
// turns a false answer into the message that no account was found.
bool cls_Bank_Services::ReceiveFile_GetInfo_Header(const std::string& line, std::string& bank_code,
                                                   std::string& bacc_pkey) {
  using cnab400::column;
  const cnab400::HeaderText h = cnab400::header_text(line);
  bank_code = h.bank_code;
  if (bank_code == "237") {
    // Bradesco names the company by its code at the bank, kept as a CNAB parameter.
    bacc_pkey =
        store_.account_by_parameter_value("237", vb::Trim(column(line, 27, 20))).value_or("");
    return !bacc_pkey.empty();
  }
  std::string account = h.account;
  std::string digit = h.digit;
  if (bank_code == "033") {
    const std::string a = column(line, 31, 7);
    std::optional<std::string> found;
    // The seven characters at column 31 are tried twice, first with their own last character as
    // the digit and then with the character at column 38. For "1234567" followed by "8", the
    // search asks for digit "7" and then for digit "8".
    if (!a.empty()) found = store_.account_by_code("033", a, a.substr(a.size() - 1));
    if (!found && !a.empty()) found = store_.account_by_code("033", a, column(line, 38, 1));
    if (found) {
      bacc_pkey = *found;
      return true;
    }
    // The last attempt goes the other way round: it takes the registered code that begins with
    // these digits and splits it at the hyphen, "1234567-8" giving account "1234567" and digit "8"
    // for the common search below. A code without a hyphen cannot be split and ends the attempt.
    const std::optional<std::string> code =
        store_.account_code_by_digits("033", column(line, 31, 8));
    if (!code || code->find('-') == std::string::npos) return false;
    account = vb::Trim(code->substr(0, code->find('-')));
    // The banks listed here go on with the account and digit that header_text read; any other code
    // is refused, so a new layout has to be added to this list as well.
    digit = vb::Trim(code->substr(code->find('-') + 1));
  } else if (bank_code != "341" && bank_code != "356" && bank_code != "001" && bank_code != "409" &&
             bank_code != "399") {
    return false;
  }
  // The search looks for codes that contain this text, and a blank would be contained in any of
  // them.
  if (vb::Trim(account).empty()) return false;
  // The account is sought among the accounts of the file's own bank only.
  const std::optional<std::string> found = store_.account_by_code(bank_code, account, digit);
  if (!found) return false;
  bacc_pkey = *found;
  return true;
}

std::optional<ReturnDetail> cls_Bank_Services::ReceiveFile_GetInfo_Details(
    const std::string& line, const std::string& bank_code, std::string& error) {
  const bool pelvor = vb::UCase(Session().Database) == "PELVOR";
  const std::optional<cnab400::DetailFields> f =
      cnab400::detail_fields(line, bank_code, pelvor, error);
  if (!f) return std::nullopt;
  ReturnDetail d;
  d.occurrence = f->occurrence;
  d.paid = f->paid;
  d.fine = f->fine;
  d.interest = f->interest;
  d.face = f->face;
  d.rebate = f->rebate;
  d.discount = f->discount;
  d.credit_date = f->credit_date;
  d.our_number = from_latin1(f->our_number);
  d.tore_pkey = from_latin1(f->title_key);
  d.reason = from_latin1(RetornaMotivoOcorrencia(line, bank_code));
  // The separator keeps bank and occurrence apart in the key. The cache lives as long as the
  // object, so a change to the occurrence table is not seen for codes already looked up.
  const std::string cache_key = bank_code + "|" + d.occurrence;
  auto it = occurrences_.find(cache_key);
  if (it == occurrences_.end()) {
    std::optional<Occurrence> o;
    if (const auto bank = store_.bank(bank_code))
      o = store_.occurrence(bank->first, "400", d.occurrence);
    // A code without a row is cached too, as an empty optional, so an unknown occurrence is not
    // asked for again on every record.
    it = occurrences_.emplace(cache_key, o).first;
  }
  // A code with no row leaves the key, the settles flag and the description at their defaults; the
  // record itself is still returned.
  if (const std::optional<Occurrence>& o = it->second) {
    d.barv_pkey = o->key;
    d.settles = o->settles;
    d.occurrence_desc = o->desc;
  }
  return d;
}

// Posts one title in order: fine, interest, the credit in the bank account, then the settlement
// movement tied to that credit. False can come after some of these were already posted, so the
// caller needs a savepoint or transaction to undo them.
bool cls_Bank_Services::ReceiveFile_Settle_Title(const std::string& bacc_pkey,
                                                 const std::string& tore_pkey, vb::Currency paid,
                                                 vb::Currency fine, vb::Currency interest,
                                                 const std::string& credit_date, bool recalculate) {
  try {
    Cls_FinanceMoviment fm(*conn_);
    const auto post = [&](const std::string& type, vb::Currency value,
                          const std::string& bank_movement, vb::DateTime when) {
      TitleMovement m;
      m.MovimentType = 2;
      m.FinanceCode = type;
      m.AccountPkey = tore_pkey;
      m.BankMovimentPkey = bank_movement;
      m.Value = value;
      m.DateOperation = when;
      return fm.Add_Account_Moviment(m, false);
    };
    // Fine and interest are posted with this fixed date; the bank credit and the settlement
    // movement carry the credit day instead.
    const vb::DateTime server_date = vb::DateTime::from_parts(1900, 1, 1);
    if (fine != vb::Currency() &&
        (mofi_multa_.empty() || !post(mofi_multa_, fine, {}, server_date)))
      return false;
    if (interest != vb::Currency() && !post(mofi_juros_, interest, {}, server_date)) return false;
    // With nothing paid the work ends after the charges, so the history and the credit date are
    // required only when money came in.
    if (paid == vb::Currency()) return true;
    const std::optional<std::string> history = store_.settlement_history(tore_pkey);
    if (!history) return false;
    const std::optional<vb::DateTime> credit = vb::parse_date(credit_date);
    if (credit_date.empty() || !credit) return false;
    BankMovement b;
    b.bConciliado = true;
    b.sDataBase = *credit;
    b.sBacc_Fkey = vb::Trim(bacc_pkey);
    b.cValor = paid;
    b.Natureza = 1;
    b.sHistorico = *history;
    b.bRecalcular_Saldo = recalculate;
    std::string bank_key;
    // The bank movement has to exist first, because the settlement movement posted next refers to
    // it by the key obtained here.
    if (!fm.Add_Bank_Moviment(b, bank_key)) return false;
    return post(mofi_baixa_, paid, vb::Trim(bank_key), *credit);
  } catch (const std::exception&) {
    return false;
  }
}

// Posts many titles with few statements and answers nullopt when the whole batch went through, or
// the index of the settlement to blame. An index does not mean that nothing was written: undoing
// the postings is left to the caller.
std::optional<size_t> cls_Bank_Services::settle_titles(const std::string& bacc_pkey,
                                                       const std::vector<Settlement>& batch) {
  if (batch.empty()) return std::nullopt;
  std::vector<std::string> keys;
  // Only paid settlements need a history text, as it goes on the bank credit; one with charges
  // alone is posted without it.
  for (const Settlement& s : batch)
    if (s.paid != vb::Currency()) keys.push_back(s.title);
  const std::map<std::string, std::string> histories =
      keys.empty() ? std::map<std::string, std::string>() : store_.settlement_histories(keys);
  // The checks ReceiveFile_Settle_Title makes, in order: those before the first that fails
  // are posted.
  size_t usable = batch.size();
  // The scan stops at the first settlement that cannot be posted. In a batch of five whose third
  // has no valid credit date, usable becomes 2: settlements 0 and 1 are posted and index 2 is
  // returned.
  for (size_t i = 0; i < batch.size() && usable == batch.size(); ++i) {
    const Settlement& s = batch[i];
    if (s.fine != vb::Currency() && mofi_multa_.empty()) usable = i;
    if (s.paid != vb::Currency() &&
        (!histories.count(vb::UCase(s.title)) || !vb::parse_date(s.credit_date)))
      usable = i;
  }
  size_t reached = 0;  // the settlement whose postings are under way
  try {
    Cls_FinanceMoviment fm(*conn_);
    std::vector<BankMovement> credits;
    for (size_t i = 0; i < usable; ++i) {
      const Settlement& s = batch[i];
      if (s.paid == vb::Currency()) continue;
      BankMovement b;
      b.bConciliado = true;
      b.sDataBase = *vb::parse_date(s.credit_date);
      b.sBacc_Fkey = vb::Trim(bacc_pkey);
      b.cValor = s.paid;
      b.Natureza = 1;
      b.sHistorico = histories.at(vb::UCase(s.title));
      b.bRecalcular_Saldo = false;
      // A failure while posting the bank credits does not say which one failed, so the first
      // settlement that has a credit is the one reported.
      if (credits.empty()) reached = i;
      credits.push_back(std::move(b));
    }
    std::vector<std::string> credit_keys;
    if (!credits.empty() && !fm.Add_Bank_Moviments(credits, credit_keys)) return reached;
    std::vector<TitleMovement> moves;
    std::vector<size_t> owner;
    // Counts only the paid settlements, the same ones in the same order as credits was filled, so
    // credit_keys must be in that order for a movement to be tied to its own title's credit.
    size_t credit = 0;
    for (size_t i = 0; i < usable; ++i) {
      const Settlement& s = batch[i];
      const auto post = [&](const std::string& type, vb::Currency value,
                            const std::string& bank_movement, vb::DateTime when) {
        TitleMovement m;
        m.MovimentType = 2;
        m.FinanceCode = type;
        m.AccountPkey = s.title;
        m.BankMovimentPkey = bank_movement;
        m.Value = value;
        m.DateOperation = when;
        moves.push_back(std::move(m));
        // Remembers which settlement each movement came from. If settlement 0 has fine, interest
        // and payment it fills moves 0 to 2, and settlement 1 with a payment alone fills move 3,
        // so a failure at 3 is reported as settlement 1.
        owner.push_back(i);
      };
      const vb::DateTime server_date = vb::DateTime::from_parts(1900, 1, 1);
      if (s.fine != vb::Currency()) post(mofi_multa_, s.fine, {}, server_date);
      if (s.interest != vb::Currency()) post(mofi_juros_, s.interest, {}, server_date);
      if (s.paid != vb::Currency())
        post(mofi_baixa_, s.paid, vb::Trim(credit_keys[credit++]), *vb::parse_date(s.credit_date));
    }
    // The size of the list stands for a failure whose position was never set; in that case
    // settlement 0 is reported.
    size_t failed = moves.size();
    try {
      fm.Add_Account_Moviments(moves, &failed);
    } catch (const std::exception&) {
      return failed < moves.size() ? owner[failed] : 0;
    }
  } catch (const std::exception&) {
    return reached;
  }
  // The unusable settlement is reported only now, after those before it were posted: had one of
  // them failed, its own index would have been returned, as when titles are settled one after
  // another.
  if (usable < batch.size()) return usable;
  return std::nullopt;
}

// Checks the record order of a CNAB 400 file and drives the two callbacks. An empty run_account is
// filled from the first header; one already given must belong to the file's bank. Details are held
// back and handed on in groups, so on_detail may run after later lines have been read, though
// still in file order.
void cls_Bank_Services::walk(const std::vector<std::string>& lines, std::string& run_account,
                             const HeaderStep& on_header, const DetailStep& on_detail) {
  std::string bank_code;
  bool header = false;
  bool trailer = false;
  // The details read since the last header, handed on with their titles read in one statement;
  // before a header, a refusal and the end of the file, so the steps see the lines in order.
  struct Pending {
    size_t line;
    char kind;
    ReturnDetail detail;
  };
  std::vector<Pending> pending;
  const auto flush = [&] {
    std::vector<std::string> keys;
    for (const Pending& p : pending) keys.push_back(p.detail.tore_pkey);
    const std::map<std::string, std::string> found =
        keys.empty() ? std::map<std::string, std::string>() : store_.titles(keys);
    std::vector<Pending> taken;
    // Emptied before the callbacks run, so when one of them throws, the flush in the handler below
    // does not hand the same details on again.
    taken.swap(pending);
    for (const Pending& p : taken) {
      std::optional<std::string> title;
      if (auto it = found.find(p.detail.tore_pkey); it != found.end()) title = it->second;
      // The search by our-number and face value is a second chance for records of type 1 alone; a
      // type 7 record must be found by its key. A title found neither way is still handed on, as
      // an empty optional.
      if (!title && p.kind == '1')
        title = store_.title_by_our_number(p.detail.our_number, p.detail.face);
      on_detail(p.line, p.detail, title);
    }
  };
  try {
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      const size_t n = i + 1;
      // A connector bank's header is taken before the walk (connector_start); later in a file
      // it has no place.
      if (connector_file(line))
        throw Refusal{invalid(n, "cabeçalho de um banco lido pelo programa conector")};
      if (trailer) throw Refusal{invalid(n, "há registros depois do registro final (trailer)")};
      const char kind = line.empty() ? '\0' : line[0];
      // The bank code comes from the last header, so a type 7 record ahead of a header is refused
      // as an unknown type.
      const bool detail = kind == '1' || (kind == '7' && bank_code == "001");
      if (kind != '0' && !detail && !(kind == '2' && bank_code == "033") && kind != '9')
        throw Refusal{line.empty() ? invalid(n, "linha em branco")
                                   : invalid(n, "tipo de registro desconhecido")};
      // The fields are cut by fixed position, so a record of any other length cannot be read. The
      // type is tested first, which gives a blank line its own message instead of a wrong length
      // of 0.
      if (line.size() != kRecordLength)
        throw Refusal{invalid(
            n, "o registro tem " + std::to_string(line.size()) + " posições em vez de 400")};
      if (kind == '9') {
        trailer = true;
        continue;
      }
      if (kind == '2') continue;
      if (kind == '0') {
        // The waiting details belong to the previous header and must reach the caller before
        // on_header starts a new group.
        flush();
        std::string header_account;
        if (!ReceiveFile_GetInfo_Header(line, bank_code, header_account)) throw Refusal{kNoAccount};
        // The first header's account serves the whole run: from the second header on, run_account
        // is filled and only its bank is compared with the header's.
        if (run_account.empty()) {
          run_account = header_account;
        } else {
          const auto chosen = store_.account(run_account);
          if (!chosen || chosen->first != bank_code)
            throw Refusal{"A conta corrente informada não é do banco do arquivo de retorno (" +
                          bank_code + "). Nenhum título foi baixado."};
        }
        header = true;
        on_header(bank_code, run_account);
        continue;
      }
      if (!header) throw Refusal{invalid(n, "detalhe antes do registro de cabeçalho")};
      std::string error;
      std::optional<ReturnDetail> d = ReceiveFile_GetInfo_Details(line, bank_code, error);
      if (!d) throw Refusal{invalid(n, error)};
      pending.push_back({n, kind, std::move(*d)});
    }
    flush();
  } catch (const Refusal&) {
    // The lines before the refused one go first: a refusal of theirs is the one reported.
    flush();
    throw;
  }
  // These last two checks come after the details were handed on, so a caller that writes in its
  // callbacks must do so in a transaction it can undo.
  if (!header) throw Refusal{std::string(kInvalid) + "\n\nO arquivo não tem cabeçalho."};
  if (!trailer)
    throw Refusal{std::string(kInvalid) +
                  "\n\nO registro final (trailer) não foi encontrado: o arquivo pode estar "
                  "incompleto. Nenhum título foi baixado."};
}

// The bacc_pkey passed in may be blank, which leaves the choice to the header, and it is changed
// only after a commit. The path is used by the connector route alone, because the other works from
// the content.
ReceiveOutcome cls_Bank_Services::receive_content(const std::string& content,
                                                  std::string& bacc_pkey, const std::string& path) {
  ReceiveOutcome out;
  // The right is a blocking one: having it denies the run.
  if (Cls_Security().HasFunctionAcess(kRight)) {
    out.message = "Você não tem permissão para processar arquivos de retorno bancário.";
    return out;
  }
  const std::vector<std::string> lines = split_lines(content);
  if (lines.empty()) {
    out.message = std::string(kInvalid) + "\n\nO arquivo está vazio.";
    return out;
  }
  if (const std::string bank = connector_start(lines); !bank.empty())
    return receive_by_connector(bank, lines.front(), content, bacc_pkey, path);
  try {
    Marn_Generic::TransactionScope tx(*conn_, kSource);
    // Two workstations receiving files wait for each other, so one file is never taken twice.
    core::lock_numbering(*conn_, "CNAB_File");
    // Asked only once the numbering lock is held; asked earlier, two workstations could both be
    // told that the file is new.
    if (files_.received_with_content(content))
      throw Refusal{"Este arquivo de retorno já foi processado. Nenhum título foi baixado."};
    std::string file_key;
    std::string run_account = vb::Trim(bacc_pkey);
    std::map<std::string, vb::DateTime> recalculate;  // account, earliest credit day
    std::map<std::string, int> rows_of_title;         // in the current file row
    // The lines of the file row read since the last write, written together: their titles
    // locked in one statement and settled in one batch. A title that settles again in the
    // same stretch is decided only after the stretch before it is written, as its open value
    // and its settled rows have changed.
    struct Line {
      size_t n;
      ReturnDetail d;
      CnabFileLine row;
    };
    std::vector<Line> stretch;
    std::set<std::string> settling;  // upper-case keys of the stretch's settling titles
    const auto write_stretch = [&] {
      StretchTitles titles;
      std::vector<Line> taken = take_stretch(
          stretch, settling, store_, files_, [](const Line& l) { return l.d.settles; }, titles);
      const std::map<std::string, vb::Currency>& open = titles.open;
      const CnabFileStore::SettledRows& before = titles.before;
      std::vector<Settlement> settle;
      std::optional<Refusal> refused;
      for (Line& l : taken) {
        if (!l.d.settles) continue;
        const auto it = open.find(vb::UCase(l.row.title_key));
        // Three cases count as already settled: the title could not be locked, nothing is open on
        // it, or an earlier return has a settling row with this amount and credit day. The record
        // is still written, but marked as not settled.
        if (it == open.end() || it->second <= vb::Currency() ||
            before.settled_before(l.row.title_key, l.d.paid, l.d.credit_date)) {
          ++out.already_settled;
          continue;
        }
        // A settling record that paid nothing settles nothing and is not counted.
        if (l.d.paid == vb::Currency()) continue;
        if (const std::string problem = return_record_problem(
                it->second, l.d.paid, l.d.interest, l.d.fine, l.d.discount, l.d.rebate, limits_);
            !problem.empty()) {
          refused = Refusal{invalid(l.n, problem + ", título " + l.row.title_key +
                                             ". Nenhum título do arquivo foi baixado")};
          break;
        }
        if (l.d.credit_date.empty()) {
          refused = Refusal{
              invalid(l.n, "a data de crédito do título " + l.row.title_key + " é inválida")};
          break;
        }
        settle.push_back({l.row.title_key, l.d.paid, l.d.fine, l.d.interest, l.d.credit_date, l.n});
        // Marked and counted before the batch is posted. This holds because a failure of the batch
        // throws, and the counters and rows are then discarded together.
        l.row.settled = true;
        ++out.settled;
        if (l.d.paid != vb::Currency()) {
          const vb::DateTime day = *vb::parse_date(l.d.credit_date);
          // An account already present keeps its entry, and only an earlier day replaces it:
          // credits of the 12th, the 10th and the 11th leave the 10th.
          auto [at, added] = recalculate.emplace(run_account, day);
          if (!added && day < at->second) at->second = day;
        }
      }
      // Nothing of a stretch with a refused record is posted.
      if (refused) throw *refused;
      if (const std::optional<size_t> failed = settle_titles(run_account, settle)) {
        throw Refusal{"Não foi possível baixar o título " + settle[*failed].title + " (linha " +
                      std::to_string(settle[*failed].line) +
                      "). Nenhum título do arquivo foi baixado."};
      }
      if (refused) throw *refused;
      std::vector<CnabFileLine> rows;
      for (Line& l : taken) rows.push_back(std::move(l.row));
      // The whole stretch is recorded, including records that only inform and those already
      // settled, so recorded can be greater than settled.
      files_.Add_CNAB_File_Tores(rows);
      out.recorded += static_cast<int>(rows.size());
    };
    const HeaderStep on_header = [&](const std::string&, const std::string& account) {
      // The rows waiting from the previous header go out before the new file row is created, after
      // which the titles' sequence numbers start again at 1.
      write_stretch();
      file_key = files_.Add_CNAB_File(account, false);
      rows_of_title.clear();
    };
    const DetailStep on_detail = [&](size_t n, const ReturnDetail& d,
                                     const std::optional<std::string>& title) {
      // A record whose title is not found is counted and leaves no row in the database.
      if (!title) {
        ++out.unknown;
        return;
      }
      // A failed insert means that the title is already waiting to settle in this stretch. Writing
      // the stretch clears the set, so the key is put in again for the stretch that starts now.
      if (d.settles && !settling.insert(vb::UCase(*title)).second) {
        write_stretch();
        settling.insert(vb::UCase(*title));
      }
      CnabFileLine row;
      row.file_key = file_key;
      row.title_key = *title;
      row.occurrence_key = d.barv_pkey;
      row.paid = d.paid;
      row.fine = d.fine;
      row.interest = d.interest;
      row.reason = d.reason;
      row.bank_number = d.our_number;
      row.bank_value = d.face;
      row.pay_date = d.credit_date;
      // Numbers the records of one title within the file row: its third record gets 3, whatever
      // other titles stand between.
      row.sequence = ++rows_of_title[*title];
      stretch.push_back({n, d, std::move(row)});
    };
    try {
      walk(lines, run_account, on_header, on_detail);
    } catch (const Refusal&) {
      // A refusal of the lines before the refused one is the one reported.
      write_stretch();
      throw;
    }
    write_stretch();
    Cls_FinanceMoviment fm(*conn_);
    // The bank credits were posted with balance recalculation switched off, so it is done once per
    // account here, from the day before the earliest credit: the 9th when the first credit falls
    // on the 10th.
    for (const auto& [account, day] : recalculate)
      fm.RecalculaSaldo(account, vb::DateAdd("d", -1, day));
    // Part of the same transaction, so settlements are not kept for a file whose content could not
    // be stored.
    if (!files_.SaveCNABFileContent(file_key, content))
      throw Refusal{"Não foi possível gravar o conteúdo do arquivo de retorno."};
    tx.commit();
    bacc_pkey = run_account;
    out.ok = true;
  } catch (...) {
    out = failed_run();
  }
  return out;
}

// Gives customers with old open titles a credit limit of 1 and returns how many were newly
// blocked, not how many are overdue.
int cls_Bank_Services::block_overdue_customers() {
  static constexpr const char* kMemo =
      "BLOQUEIO AUTOMÁTICO - TÍTULOS PENDENTES EM ABERTO HÁ PELO MENOS 3 DIAS.";
  const vb::Currency one = vb::Currency::from_units(1);
  Marn_Generic::TransactionScope tx(*conn_, "frm_BankServices_ReceiveFile.Bloqueio()");
  int blocked = 0;
  // With a server date of the 10th the limit day is the 7th, so a title due on the 7th already
  // counts and one due on the 8th does not.
  const vb::DateTime limit_day = vb::DateAdd("d", -3, Marn_Generic::GetServerDate().date_part());
  for (const std::string& customer : store_.overdue_customers(limit_day)) {
    const std::vector<credit::LimitEntry> limits = credit::limits(customer);
    // A customer whose last limit entry is this same block is passed over, so repeated runs add
    // nothing. If another entry has followed it, the customer is blocked again. The memo text
    // serves as the mark, so changing it would block these customers once more.
    if (!limits.empty() && limits.back().memo == kMemo && limits.back().value == one) continue;
    credit::add_limit(customer, one, kMemo, Session().SystemUserKey);
    ++blocked;
  }
  tx.commit();
  return blocked;
}

// Reads the file for display by the same walk as the receiving run, with callbacks that only look
// titles up. A refusal becomes the message of the result; other errors pass on to the caller.
ListedFile cls_Bank_Services::list_content(const std::string& content, const std::string& path) {
  ListedFile out;
  const std::vector<std::string> lines = split_lines(content);
  try {
    if (lines.empty()) throw Refusal{std::string(kInvalid) + "\n\nO arquivo está vazio."};
    if (const std::string bank = connector_start(lines); !bank.empty())
      return list_by_connector(bank, lines.front(), path);
    std::string account;
    const HeaderStep on_header = [&](const std::string& bank_code, const std::string& key) {
      out.bank_code = bank_code;
      out.account_key = key;
    };
    const DetailStep on_detail = [&](size_t, const ReturnDetail& d,
                                     const std::optional<std::string>& title) {
      // Unknown titles are left out of the list and not counted.
      if (!title) return;
      const std::optional<ListedTitle> t = store_.listed_title(*title);
      if (!t) return;
      ListedRow row;
      row.title_key = t->key;
      row.document = t->document;
      row.customer = t->customer_alias;
      row.bank_information = d.occurrence_desc;
      row.reason = d.reason;
      out.rows.push_back(std::move(row));
    };
    walk(lines, account, on_header, on_detail);
    finish_listing(out);
  } catch (const Refusal& r) {
    // Rows gathered before the refusal are thrown away, so a refused file never shows as a partial
    // list.
    out = ListedFile{};
    out.message = r.message;
  }
  return out;
}

void cls_Bank_Services::finish_listing(ListedFile& out) {
  if (const auto bank = store_.bank(out.bank_code)) {
    out.bank_key = bank->first;
    out.bank_desc = bank->second;
  }
  if (const auto a = store_.account(out.account_key)) out.account_code = a->second;
  // An empty list is reported as a failure, though the bank and account found so far stay filled
  // in.
  if (out.rows.empty())
    out.message = "O arquivo é inválido ou não possui nenhum título reconhecível pelo sistema.";
  else
    out.ok = true;
}

ListedFile cls_Bank_Services::list_by_connector(const std::string& bank, const std::string& header,
                                                const std::string& path) {
  ListedFile out;
  out.bank_code = bank;
  out.account_key = connector_account(store_, bank, header, "");
  std::string error;
  // Without an account or a path the connector is not started. That case, like a connector that
  // gives no answer, ends as an empty list with the general message of finish_listing; the
  // connector's own error text is not passed on.
  const std::optional<std::string> answer =
      out.account_key.empty() || path.empty() ? std::nullopt : read_by_connector(bank, path, error);
  for (const ConnectorRecord& r :
       answer ? parse_connector_answer(*answer) : std::vector<ConnectorRecord>{}) {
    const std::optional<ListedTitle> t = store_.listed_title(r.title_key);
    if (!t) continue;
    const ConnectorOccurrence o = connector_occurrence(store_, bank, r.occurrence);
    ListedRow row;
    row.title_key = t->key;
    row.document = t->document;
    row.customer = t->customer_alias;
    // The system's own description is preferred, and the text from the connector's answer fills in
    // when there is none.
    row.bank_information = o.desc.empty() ? r.occurrence_text : o.desc;
    row.reason = RetornaMotivoOcorrencia_Connector(r.occurrence, r.occurrence_text);
    out.rows.push_back(std::move(row));
  }
  finish_listing(out);
  return out;
}

// Receives a file through the connector. Unlike the built-in route, a title that cannot be posted
// stays open while the others go on; amounts beyond the limits still refuse the whole file.
ReceiveOutcome cls_Bank_Services::receive_by_connector(const std::string& bank,
                                                       const std::string& header,
                                                       const std::string& content,
                                                       std::string& bacc_pkey,
                                                       const std::string& path) {
  ReceiveOutcome out;
  const std::string account = connector_account(store_, bank, header, bacc_pkey);
  if (account.empty()) {
    out.message = kNoAccount;
    return out;
  }
  // The connector reads the file while no transaction is open, so it may read the database.
  std::string error;
  const std::optional<std::string> answer =
      path.empty() ? std::nullopt : read_by_connector(bank, path, error);
  if (!answer) {
    out.message = "O programa conector não leu o arquivo de retorno. Nenhum título foi baixado." +
                  (error.empty() ? std::string() : "\n\n" + error);
    return out;
  }
  try {
    const std::vector<ConnectorRecord> records = parse_connector_answer(*answer);
    Marn_Generic::TransactionScope tx(*conn_, kSource);
    core::lock_numbering(*conn_, "CNAB_File");
    if (files_.received_with_content(content))
      throw Refusal{"Este arquivo de retorno já foi processado. Nenhum título foi baixado."};
    const std::string file_key = files_.Add_CNAB_File(account, false);
    std::map<std::string, int> rows_of_title;
    std::optional<vb::DateTime> earliest;
    // The titles in one read and each occurrence code once: a return runs to thousands of
    // records of a few codes.
    std::vector<std::string> record_keys;
    for (const ConnectorRecord& r : records) record_keys.push_back(r.title_key);
    const std::map<std::string, std::string> titles = store_.titles(record_keys);
    std::map<std::string, ConnectorOccurrence> occurrences;
    // The returned reference stays valid while further codes are added, because the elements of a
    // std::map do not move.
    const auto occurrence_of = [&](const std::string& code) -> const ConnectorOccurrence& {
      auto it = occurrences.find(code);
      if (it == occurrences.end())
        it = occurrences.emplace(code, connector_occurrence(store_, bank, code)).first;
      return it->second;
    };
    // The records read since the last write, written together as the built-in layouts' run
    // writes them: their settling titles locked in one statement, checked each against its
    // title, and settled in one batch. A title that settles again is decided only after the
    // stretch before it is written, since its open value and settled rows have changed.
    struct Pending {
      // Points into records, which is not changed after parsing and outlives the stretches.
      const ConnectorRecord* record;
      CnabFileLine row;
      bool settles;
    };
    std::vector<Pending> stretch;
    std::set<std::string> settling;  // upper-case keys of the stretch's settling titles
    const auto write_stretch = [&] {
      StretchTitles titles;
      std::vector<Pending> taken = take_stretch(
          stretch, settling, store_, files_, [](const Pending& p) { return p.settles; }, titles);
      const std::map<std::string, vb::Currency>& open = titles.open;
      const CnabFileStore::SettledRows& before = titles.before;
      std::vector<Settlement> settle;
      std::vector<size_t> settle_of;  // the stretch's index of each settlement
      for (size_t i = 0; i < taken.size(); ++i) {
        Pending& p = taken[i];
        if (!p.settles) continue;
        const ConnectorRecord& r = *p.record;
        const auto it = open.find(vb::UCase(p.row.title_key));
        // A record that paid nothing is counted here as already settled, where the built-in route
        // leaves it out of the counters.
        if (it == open.end() || it->second <= vb::Currency() || r.paid == vb::Currency() ||
            before.settled_before(p.row.title_key, r.paid, p.row.pay_date)) {
          ++out.already_settled;
          continue;
        }
        if (const std::string problem =
                return_record_problem(it->second, r.paid, r.interest, {}, {}, {}, limits_);
            !problem.empty())
          throw Refusal{std::string(kInvalid) + "\n\nTítulo " + p.row.title_key + ": " + problem +
                        ". Nenhum título do arquivo foi baixado."};
        // A record without a credit day cannot settle: its title stays open, the others go on.
        if (p.row.pay_date.empty()) {
          ++out.not_settled;
          continue;
        }
        // The last member holds the record's index in the stretch here, not a line of the file as
        // in the built-in route.
        settle.push_back({p.row.title_key, r.paid, {}, r.interest, p.row.pay_date, i});
        settle_of.push_back(i);
      }
      // Called only once a title's postings have succeeded, so the counter, the row's mark and the
      // earliest day never include a title that was undone.
      const auto settled = [&](Pending& p) {
        p.row.settled = true;
        ++out.settled;
        const vb::DateTime day = *vb::parse_date(p.row.pay_date);
        if (!earliest || day < *earliest) earliest = day;
      };
      // The batch is whole or not at all; when one of its titles cannot be posted, each title
      // is settled on its own, whole or not at all, and a failed one leaves its title open
      // while the others go on.
      bool batched = false;
      if (!settle.empty()) {
        try {
          conn_->with_savepoint([&] {
            // settle_titles reports failure by its result, but a savepoint is rolled back by an
            // exception; the empty Refusal turns one into the other.
            if (settle_titles(account, settle)) throw Refusal{};
          });
          batched = true;
        } catch (...) {  // undone to the savepoint: the titles are tried one by one
        }
      }
      // If the second of three titles fails, the batch is undone, the first and third are posted
      // by themselves, and the second is counted as not settled with its row still recorded.
      for (size_t k = 0; k < settle.size(); ++k) {
        Pending& p = taken[settle_of[k]];
        if (batched) {
          settled(p);
          continue;
        }
        bool ok = false;
        try {
          conn_->with_savepoint([&] {
            if (!ReceiveFile_Settle_Title(account, p.row.title_key, p.record->paid, {},
                                          p.record->interest, p.row.pay_date, false))
              throw Refusal{};
          });
          // Reached only when the savepoint ended without a Refusal. Any other exception is not
          // caught here and ends the whole run, since ReceiveFile_Settle_Title already turns
          // ordinary posting errors into false.
          ok = true;
        } catch (const Refusal&) {
        }
        if (ok)
          settled(p);
        else
          ++out.not_settled;
      }
      std::vector<CnabFileLine> rows;
      for (Pending& p : taken) rows.push_back(std::move(p.row));
      files_.Add_CNAB_File_Tores(rows);
      out.recorded += static_cast<int>(rows.size());
    };
    for (const ConnectorRecord& r : records) {
      const auto title = titles.find(r.title_key);
      if (title == titles.end()) {
        ++out.unknown;
        continue;
      }
      const ConnectorOccurrence& o = occurrence_of(r.occurrence);
      if (o.settles && !settling.insert(vb::UCase(title->second)).second) {
        write_stretch();
        settling.insert(vb::UCase(title->second));
      }
      CnabFileLine row;
      row.file_key = file_key;
      row.title_key = title->second;
      row.occurrence_key = o.key;
      row.paid = r.paid;
      row.interest = r.interest;
      row.reason = RetornaMotivoOcorrencia_Connector(r.occurrence, r.occurrence_text);
      row.bank_number = r.our_number;
      row.bank_value = r.paid;
      // A date that cannot be read becomes empty, which the settling check treats as a missing
      // credit day; the parse in settled can therefore rely on this text.
      row.pay_date = iso_date(r.credit_date);
      row.sequence = ++rows_of_title[title->second];
      stretch.push_back({&r, std::move(row), o.settles});
    }
    write_stretch();
    // One account serves the run, so a single earliest day is enough, and a file that settled
    // nothing recalculates nothing.
    if (earliest)
      Cls_FinanceMoviment(*conn_).RecalculaSaldo(account, vb::DateAdd("d", -1, *earliest));
    if (!files_.SaveCNABFileContent(file_key, content))
      throw Refusal{"Não foi possível gravar o conteúdo do arquivo de retorno."};
    tx.commit();
    bacc_pkey = account;
    out.ok = true;
  } catch (...) {
    out = failed_run();
  }
  return out;
}

// A message box appears only on failure; after a success the counts are left in outcome_ for the
// caller to show.
bool cls_Bank_Services::ReceiveFile(const std::string& path, std::string& bacc_pkey) {
  std::string problem;
  const std::optional<std::string> content =
      core::read_import_file(path, core::import_file_limit(conn_), problem);
  if (!content) {
    // Reset first, so that the counts of an earlier file do not remain beside the message of one
    // that could not be read.
    outcome_ = ReceiveOutcome{};
    outcome_.message = problem;
  } else {
    outcome_ = receive_content(*content, bacc_pkey, path);
  }
  if (!outcome_.ok) vb::MsgBox(outcome_.message, vb::vbOKOnly | vb::vbCritical, core::kAppTitle);
  return outcome_.ok;
}

}  // namespace finance::banking
