/*
 * Builds the payment-experience file from the title keys gathered by Add and the period set
 * beforehand. GerarArquivo opens a transaction, asks the store for customers and titles, and has
 * the relato_ functions format one record for each. It logs the send, writes a temporary file,
 * commits, and then renames the file. That order ties the visible file to a committed log. The
 * record functions do no input or output and depend on nothing but their arguments.
 */
#include "finance/bureau/Cls_Relato_Serasa.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/data/marn_generic_transaction.h"
#include "core/text/marn_generic_validators.h"
#include "core/text/voq_proc_text.h"
#include "finance/bureau/relato_store.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

namespace finance::bureau {
namespace {

// The value in its width: left-aligned, filled with blanks, cut when longer.
std::string fit(const std::string& value, int width) { return Voq_Proc::PadText(value, width, 1); }

std::string blanks(int width) { return std::string(width, ' '); }

// Year first, so 5 March 2026 is 20260305; a missing date keeps its eight columns as blanks.
std::string day(const std::optional<vb::DateTime>& d) {
  return d ? vb::Format(db::Value(*d), "yyyymmdd") : blanks(8);
}

// A registration number: its digits only (a CPF stands with blanks behind it).
std::string registration(const std::string& stored) {
  // An 11-digit CPF ends up with three blanks after it, a 14-digit CNPJ fills the field.
  return fit(Marn_Generic::OnlyDigits(db::Value(stored)), 14);
}

}  // namespace

// Drops the separator of the two-decimal text: 1234.56 becomes 0000000123456.
std::string relato_cents(vb::Currency value) {
  std::string digits;
  for (char c : value.to_fixed(2))
    if (c >= '0' && c <= '9') digits += c;
  return Voq_Proc::ZeroFill(digits, 13);
}

std::string relato_header(const std::string& branch_cnpj, const vb::DateTime& first,
                          const vb::DateTime& last, bool correction, int periodicity) {
  // The leading blank lets the periodicity serve directly as index, so 2 picks S. A value outside
  // 1 to 4 gives a blank instead of reading past the text.
  const char* kinds = " DSMQ";  // 1 daily, 2 weekly, 3 monthly, 4 fortnightly
  const std::string kind =
      periodicity >= 1 && periodicity <= 4 ? std::string(1, kinds[periodicity]) : " ";
  // CORRECAO has eight letters and so takes the place of the first date without moving the rest of
  // the record.
  return "00" + fit("RELATO COMP NEGOCIOS", 20) +
         fit(Marn_Generic::OnlyDigits(db::Value(branch_cnpj)), 14) +
         (correction ? std::string("CORRECAO") : day(first)) + day(last) + kind + blanks(15) +
         blanks(3) + blanks(29) + "V." + "01" + blanks(26);
}

std::string relato_relationship(const RelationshipRow& c, const vb::DateTime& today) {
  std::string type = "1";
  // Month boundaries are counted, not elapsed days: from 31 March 2025 to 1 March 2026 is 12, so
  // that customer is no longer type 2. This test precedes the status, so a recent customer who is
  // inactive still gets 2.
  if (c.since && vb::DateDiff("m", *c.since, today) < 12)
    type = "2";
  else if (c.status == "10")
    type = "3";
  return "01" + registration(c.document) + "01" + day(c.since) + type + blanks(38) + blanks(34) +
         blanks(1) + blanks(30);
}

std::string relato_title(const TitleRow& t) {
  // Trimmed before the last 32 characters are taken, otherwise trailing blanks would push out
  // digits of the number.
  const std::string number = vb::Trim(t.number);
  // A title with settlements reports the sum settled and its date; one without reports its own
  // value and a blank payment date.
  return "01" + registration(t.document) + "05" + blanks(10) + day(t.issued) +
         relato_cents(t.paid ? *t.paid : t.value) + day(t.due) +
         day(t.paid ? t.paid_on : std::nullopt) + fit("#D" + vb::Right(number, 32), 34) +
         blanks(1) + blanks(24) + blanks(2) + blanks(1) + blanks(3);
}

std::string relato_trailer(long relationships, long titles) {
  // The counts leave out the header and the trailer: 2 relationships and 5 titles stand in a file
  // of 9 records.
  return "99" + Voq_Proc::ZeroFill(std::to_string(relationships), 11) + blanks(44) +
         Voq_Proc::ZeroFill(std::to_string(titles), 11) + blanks(11) + blanks(11) + blanks(10) +
         blanks(30);
}

void Cls_Relato_Serasa::Add(const std::string& tore_pkey) {
  // A key added twice is kept once, in the place of its first addition.
  if (std::find(keys_.begin(), keys_.end(), tore_pkey) == keys_.end()) keys_.push_back(tore_pkey);
}

void Cls_Relato_Serasa::total(double percent) {
  // An unset callback is skipped. The handler receives a reference to this local copy, so changing
  // it doesn't affect the caller.
  if (StatusTotal) StatusTotal(percent);
}

void Cls_Relato_Serasa::current(double percent) {
  if (StatusAtual) StatusAtual(percent);
}

bool Cls_Relato_Serasa::GerarArquivo(std::string& sPath, std::string& sFilename,
                                     bool bGerar_Relacionamento_Cliente) {
  if (sPath.empty() || sPath.back() != '/') sPath += '/';
  std::error_code ec;
  // Checked before the transaction starts and before sFilename is set.
  if (!std::filesystem::is_directory(sPath, ec)) return false;
  vb::BusyPointer busy;
  sFilename = "SERASA_" + vb::Format(db::Value(vb::Now()), "ddmmyyyy_hhnnss") + ".TXT";
  const std::filesystem::path final_path = std::filesystem::path(sPath) / sFilename;
  const std::filesystem::path work_path = std::filesystem::path(sPath) / ("." + sFilename + ".tmp");

  Marn_Generic::TransactionScope tx("Cls_Relato_Serasa.GerarArquivo()");
  total(10);
  std::vector<std::string> records{
      relato_header(branch_document(), first_, last_, correction_, static_cast<int>(periodicity_))};
  total(20);
  std::vector<SendItem> items;
  std::vector<std::string> related;
  long relationships = 0, titles = 0;
  if (bGerar_Relacionamento_Cliente) {
    // These customer rows stay locked until the transaction ends, so a send running at the same
    // time can't report the same relationship.
    const std::vector<RelationshipRow> customers = lock_unreported_customers(keys_);
    for (size_t i = 0; i < customers.size(); ++i) {
      current(100.0 * static_cast<double>(i + 1) / static_cast<double>(customers.size()));
      records.push_back(relato_relationship(customers[i], vb::Date()));
      // The empty title and settlement mark a relationship item; the store saves them as NULL.
      items.push_back({"", "", customers[i].customer});
      related.push_back(customers[i].customer);
      ++relationships;
    }
  }
  current(0);
  total(40);
  const std::vector<TitleRow> rows = report_titles(keys_, last_);
  for (size_t i = 0; i < rows.size(); ++i) {
    current(100.0 * static_cast<double>(i + 1) / static_cast<double>(rows.size()));
    records.push_back(relato_title(rows[i]));
    items.push_back({rows[i].key, rows[i].paid ? rows[i].last_settlement : "", rows[i].customer});
    ++titles;
  }
  records.push_back(relato_trailer(relationships, titles));
  std::string text;
  for (const std::string& r : records) text += r + "\r\n";
  const std::string bytes =
      vb::convert_encoding(text, "UTF-8", "CP1252", vb::Unmappable::Transliterate);
  current(0);
  total(90);
  // Logged before the file is touched, with the very bytes that are written below.
  log_send(sFilename, items, related, bytes);
  {
    // Written while the transaction is still open, so a full disk raises before the commit and the
    // send is not recorded.
    std::ofstream out(work_path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      std::filesystem::remove(work_path, ec);
      throw std::runtime_error("Não foi possível gravar o arquivo " + final_path.string() + ".");
    }
  }
  try {
    tx.commit();
  } catch (...) {
    std::filesystem::remove(work_path, ec);
    throw;
  }
  // Comes after the commit, so the final name can't appear for a send that was not recorded.
  std::filesystem::rename(work_path, final_path);
  current(100);
  total(100);
  return true;
}

}  // namespace finance::bureau
