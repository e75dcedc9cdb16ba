// The remittance and return files of the five connector banks: CNAB 240 (Caixa, Sicoob,
// Sicredi, Sofisa: file header, batch header, segments P, Q and R per title, batch and file
// trailers; segments T and U per title in the return) and Daycoval's CNAB 400 (header, one
// detail per title, trailer). Nothing here reads the database. A return file that is not of
// the bank and layout asked for, a line of the wrong length, a field that should be digits and
// is not, or an amount out of bounds refuses the whole file, naming the line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "connector/boleto_layouts.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace connector {

// What a remittance's headers carry of the company and its account.
struct RemittanceAccount {
  BoletoBank bank = BoletoBank::Caixa;
  std::string company_name;
  std::string company_cnpj;  // digits
  std::string agency, agency_dv;
  std::string account, account_dv;
  std::string beneficiary;  // the bank's code of the beneficiary (Caixa, Sicredi, Sofisa)
  std::string agreement;    // Sofisa's agreement, Daycoval's company code
  std::string post;         // Sicredi's post
  std::string carteira;     // as the boleto was issued
  long long file_number = 1;
  vb::DateTime now;
};

struct RemittanceTitle {
  std::string our_number;  // with its check digit, as stored on the receivable
  std::string document;    // the title's number for the payer ("seu número")
  vb::DateTime due;
  vb::DateTime issued;
  vb::Currency value;
  vb::Currency interest_per_day;
  vb::Currency fine_percent;
  std::string payer_kind;  // "1" person, "2" company
  std::string payer_document, payer_name, payer_address, payer_district, payer_zip, payer_city,
      payer_state;
  std::string message;  // the boleto's body text
};

// The remittance text, its lines joined by CR LF without a final one.
std::string write_remittance(const RemittanceAccount& account,
                             const std::vector<RemittanceTitle>& titles);

struct ReturnRecord {
  std::string our_number;  // digits, as the bank wrote it (without leading zeros)
  std::string document;
  std::string occurrence;       // the movement code
  std::string occurrence_text;  // its description
  std::string occurrence_date;  // YYYY-MM-DD, or empty
  std::string credit_date;      // YYYY-MM-DD, or empty
  vb::Currency title_value, paid, interest, discount, abatement, tariff;
};

struct ReturnFile {
  std::vector<ReturnRecord> records;
  std::string refusal;  // empty when the file was read
};

// Reads a return file of `bank` in `layout` (240 or 400).
ReturnFile read_return(BoletoBank bank, int layout, std::string_view content);

// The layout a bank's remittances and returns use.
int layout_of(BoletoBank bank);

// A fixed-width record: blank-filled, with fields set by their first position (from 1).
class Record {
 public:
  explicit Record(std::size_t width) : text_(width, ' ') {}
  // Text left-aligned and blank-filled, cut to the width; accents and lower case go.
  Record& alpha(std::size_t from, std::size_t width, std::string_view value);
  // Digits right-aligned and zero-filled (only the value's digits are kept, its rightmost
  // ones when it is longer).
  Record& num(std::size_t from, std::size_t width, std::string_view value);
  Record& num(std::size_t from, std::size_t width, long long value);
  Record& money(std::size_t from, std::size_t width, vb::Currency value);
  Record& date8(std::size_t from, vb::DateTime d);  // DDMMYYYY
  Record& date6(std::size_t from, vb::DateTime d);  // DDMMYY
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace connector
