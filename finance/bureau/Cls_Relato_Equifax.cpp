/*
 * Turns the receivables of a period into fixed-width text lines and puts them in a single file.
 * MakeFile runs one query, composes the customer's share of the line the first time that customer
 * appears, and adds the title's share for every row. The text is gathered in memory, converted to
 * Windows-1252, written to a temporary file and renamed to its final name. The small helpers hold
 * the field widths, so changing one of them shifts the columns that follow. Failures after the
 * query starts end in a message box and a false result.
 */
#include "finance/bureau/Cls_Relato_Equifax.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <unordered_map>

#include "core/data/marn_generic_work.h"
#include "core/data/recordset_fields.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/marn_generic_validators.h"
#include "core/text/voq_proc_text.h"
#include "finance/engine/engine_support.h"
#include "platform/db/connection.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

namespace finance::bureau {
namespace {

std::string fit(const std::string& value, int width) { return Voq_Proc::PadText(value, width, 1); }

// The trimmed text zero-filled on the left to the width, or its first characters.
std::string zeros(const std::string& value, int width) {
  return vb::Left(Voq_Proc::ZeroFill(vb::Trim(value), width), width);
}

std::string digits(const std::string& value) { return Marn_Generic::OnlyDigits(db::Value(value)); }

// Keeps the digits of the two-decimal text, so the separator disappears: 1234.56 becomes
// 00000123456.
std::string cents(vb::Currency value) {
  std::string out;
  for (char c : value.to_fixed(2))
    if (c >= '0' && c <= '9') out += c;
  return zeros(out, 11);
}

// Day, month and year without separators. A missing date becomes eight blanks so that the
// following fields keep their columns.
std::string day(const std::optional<vb::DateTime>& d) {
  return d ? fmt::format("{:02}{:02}{:04}", d->day(), d->month(), d->year()) : std::string(8, ' ');
}

// Area code and number of a phone: its digits split after the second.
std::string phone(const std::string& stored) {
  // The result is 14 characters wide: 11987654321 gives 0011 followed by 0987654321. With two
  // digits or fewer the number part is just zeros.
  const std::string d = digits(stored);
  return zeros(vb::Left(d, 2), 4) + zeros(d.size() > 2 ? d.substr(2) : std::string(), 10);
}

// The titles issued in the period and open, and those settled in it, with each customer's
// first sale read once for the customers without a customer-since date.
const char* kSelection =
    "WITH sel AS (SELECT t.tore_pkey FROM Account_ToReceive t WHERE t.tore_prin_date >= $1 AND"
    " t.tore_prin_date < $2 AND t.tore_valu_liqu > 0 UNION SELECT r.remo_tore_fkey FROM"
    " Account_ToReceive_Moviment r JOIN Moviment_Finance_Type f ON f.mofi_pkey = r.remo_mofi_fkey"
    " WHERE COALESCE(f.mofi_quit::int, 0) = 1 AND r.remo_movi_date >= $1 AND r.remo_movi_date <"
    " $2), first_sale AS (SELECT d.fiou_cust_fkey, min(d.fiou_date) AS primeira_venda FROM"
    " Fiscal_Document_Out d JOIN Moviment_Type m ON m.moty_pkey = d.fiou_moty_fkey WHERE"
    " d.fiou_stat = '4' AND m.moty_venda = 1 GROUP BY d.fiou_cust_fkey), paid AS (SELECT"
    " r.remo_tore_fkey, sum(r.remo_valu) AS total_pago, max(r.remo_movi_date) AS data_pagamento"
    " FROM Account_ToReceive_Moviment r JOIN Moviment_Finance_Type f ON f.mofi_pkey ="
    " r.remo_mofi_fkey WHERE COALESCE(f.mofi_quit::int, 0) = 1 AND r.remo_tore_fkey IN (SELECT"
    " tore_pkey FROM sel) GROUP BY r.remo_tore_fkey)"
    " SELECT c.cust_pkey, c.cust_is___ente, c.cust_docu_01, c.cust_docu_02, c.cust_desc,"
    " c.cust_alia, c.cust_bill_adrr, c.cust_bill_numb, c.cust_bill_comp, c.cust_bill_neib,"
    " c.cust_bill_city, c.cust_bill_stat, c.cust_bill_zip, c.cust_phon, c.cust_fax,"
    " c.cust_inet_mail, c.cust_cliente_desde, fs.primeira_venda, t.tore_docu_numb, t.tore_valu,"
    " t.tore_prin_date, t.tore_due__date, t.tore_valu_liqu, s.total_pago, s.data_pagamento FROM"
    " sel JOIN Account_ToReceive t ON t.tore_pkey = sel.tore_pkey JOIN Customer c ON c.cust_pkey ="
    " t.tore_cust_fkey LEFT JOIN first_sale fs ON c.cust_cliente_desde IS NULL AND"
    " fs.fiou_cust_fkey = c.cust_pkey LEFT JOIN paid s ON s.remo_tore_fkey = t.tore_pkey WHERE"
    " t.tore_cust_fkey <>"
    " '01000000' ORDER BY t.tore_pkey::text COLLATE \"C\"";

}  // namespace

// The same statement MakeFile runs. Its UNION returns a title once even when it was both issued
// and settled in the period. The first sale is joined only for customers without a customer-since
// date, and total_pago adds up a title's settlements without a date limit. The C collation keeps
// the order independent of the database's locale.
const char* equifax_selection_sql() { return kSelection; }

bool Cls_Relato_Equifax::MakeFile(const std::string& sFilePath, const vb::DateTime& dDataInicial,
                                  const vb::DateTime& dDataFinal, bool bDebitoPendente) {
  // Reset before anything can return, so a run that selects nothing doesn't show the count of the
  // previous one.
  skipped_ = 0;
  Marn_Generic::BusyWork busy("Gerando arquivo...");
  const std::filesystem::path path(sFilePath);
  // The temporary file lies in the target folder, so the final rename stays within one file system
  // and doesn't become a copy.
  const std::filesystem::path work = path.parent_path() / ("." + path.filename().string() + ".tmp");
  std::error_code ec;
  try {
    // The upper bound is the day after the last, compared with less-than, so movements at any hour
    // of the last day count: 1 to 31 March binds 1 March and 1 April.
    db::Recordset rs = Session().Connection().open(
        kSelection, {db::Value(dDataInicial.date_part()),
                     db::Value(vb::DateTime::from_day_number(dDataFinal.day_number() + 1))});
    // Returns before the temporary file is opened, so a file already at that path stays as it was.
    if (rs.EOF_()) return false;
    // Read once, so that a run crossing midnight judges its lines by the same day.
    const vb::DateTime today = vb::Date();
    // What a line says of its customer, composed once per customer: the first character (the
    // record type) is set per title; empty when the registration number is not valid.
    struct CustomerPart {
      bool company = false;
      std::string head;  // after the record type
      std::string tail;  // the address, contacts and customer-since month
    };
    std::unordered_map<std::string, CustomerPart> customers;
    std::string text;
    for (; !rs.EOF_(); rs.MoveNext()) {
      const std::string key = core::text_of(rs, "cust_pkey");
      auto found = customers.find(key);
      if (found == customers.end()) {
        CustomerPart c;
        c.company = core::flag(rs, "cust_is___ente");
        const std::string document = digits(core::text_of(rs, "cust_docu_01"));
        // The company flag picks both the check and the layout of the head: 125 characters for a
        // company (14 + 55 + 55 + 1) and 91 for a person (11 + 20 + 4 + 55 + 1). The tail is 194
        // in both cases.
        if (c.company ? Marn_Generic::IsValidCNPJ(db::Value(document))
                      : Marn_Generic::IsValidCPF(db::Value(document))) {
          c.head = c.company
                       ? fit(document, 14) + fit(core::trimmed(rs, "cust_desc"), 55) +
                             fit(core::trimmed(rs, "cust_alia"), 55) + "C"
                       : fit(document, 11) + fit(digits(core::text_of(rs, "cust_docu_02")), 20) +
                             std::string(4, ' ') + fit(core::trimmed(rs, "cust_desc"), 55) + "C";
          // Reads like "Rua A, 10 - Sala 2 - Centro"; the complement and its dash are left out
          // when blank. The whole is fitted to 70 characters below.
          std::string address =
              core::trimmed(rs, "cust_bill_adrr") + ", " + core::trimmed(rs, "cust_bill_numb");
          if (!core::trimmed(rs, "cust_bill_comp").empty())
            address += " - " + core::trimmed(rs, "cust_bill_comp");
          address += " - " + core::trimmed(rs, "cust_bill_neib");
          // The customer-since date wins, then the first sale, and this constant stands when
          // neither exists. A date of 15 March 2020 gives 032020.
          std::string since = "011901";
          if (const auto d = core::date_of(rs, "cust_cliente_desde"))
            since = vb::Format(db::Value(*d), "mmyyyy");
          else if (const auto first = core::date_of(rs, "primeira_venda"))
            since = vb::Format(db::Value(*first), "mmyyyy");
          c.tail = fit(address, 70) + fit(core::trimmed(rs, "cust_bill_city"), 30) +
                   fit(core::trimmed(rs, "cust_bill_stat"), 2) +
                   zeros(digits(core::text_of(rs, "cust_bill_zip")), 8) +
                   phone(core::text_of(rs, "cust_phon")) + phone(core::text_of(rs, "cust_fax")) +
                   fit(core::trimmed(rs, "cust_inet_mail"), 50) + since;
        }
        // Customers with an invalid number are stored too, with an empty head, so the check isn't
        // repeated for their other titles.
        found = customers.emplace(key, std::move(c)).first;
      }
      const CustomerPart& c = found->second;
      // A valid head has a fixed width and can't be empty, so emptiness marks the invalid number.
      // The count is of titles: three titles of one such customer add 3.
      if (c.head.empty()) {
        ++skipped_;
        continue;
      }
      const vb::Currency open = engine::cut(core::money_of(rs, "tore_valu_liqu"), 2);
      const std::optional<vb::DateTime> due = core::date_of(rs, "tore_due__date");
      // A title due today is not overdue yet, nor is one without a due date. When the caller
      // doesn't ask for pending debts, the letters stay J and F.
      const bool overdue = bDebitoPendente && open > vb::Currency() && due &&
                           due->date_part().day_number() < today.day_number();
      const std::string value = cents(core::money_of(rs, "tore_valu"));
      // The total must exceed 1.00; a title with exactly 1.00 received still counts as unpaid.
      const bool paid =
          engine::cut(core::money_of(rs, "total_pago"), 2) > vb::Currency::from_double(1);
      // The title's part has 67 characters, giving 1 + 125 + 194 + 67 = 387 for a company. Amounts
      // take 13: the eleven digits plus the last two again, so 1234.56 is written 0000012345656.
      // The paid field repeats the title's value, or holds 13 zeros.
      const std::string line =
          (c.company ? (overdue ? "U" : "J") : (overdue ? "I" : "F")) + c.head + c.tail +
          zeros(vb::Right(core::trimmed(rs, "tore_docu_numb"), 12), 12) + "D" + "R$  " + value +
          value.substr(9) + (paid ? value + value.substr(9) : "0000000000000") +
          day(core::date_of(rs, "tore_prin_date")) + day(due) +
          day(core::date_of(rs, "data_pagamento"));
      text += line + "\r\n";
    }
    // The conversion runs on the finished text; a character Windows-1252 lacks is transliterated
    // instead of stopping the file.
    const std::string bytes =
        vb::convert_encoding(text, "UTF-8", "CP1252", vb::Unmappable::Transliterate);
    {
      std::ofstream out(work, std::ios::binary | std::ios::trunc);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      // Closed before the test, because buffered bytes may fail to reach the disk only at this
      // point.
      out.close();
      if (!out) throw std::runtime_error("Não foi possível gravar o arquivo " + sFilePath + ".");
    }
    std::filesystem::rename(work, path);
    return true;
  } catch (const std::exception& e) {
    // The error code overload keeps the clean-up from throwing inside the handler, also when no
    // temporary file was created yet.
    std::filesystem::remove(work, ec);
    // Ended before the message box, so the busy state is not left on while the user reads it.
    busy.end();
    vb::MsgBox(std::string("Erro durante geração do arquivo!\r\n\r\n") + e.what(),
               vb::vbOKOnly | vb::vbCritical, core::kAppTitle);
    return false;
  }
}

}  // namespace finance::bureau
