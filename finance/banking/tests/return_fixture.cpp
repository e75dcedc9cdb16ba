/*
 * Seeds the database for the return tests and builds the text of the files they run. SetUp inserts
 * banks, accounts, occurrence codes and a customer, and receivable adds a title to be paid. header
 * and detail lay their fields out through record, and file joins the lines with CR LF. The account
 * in the header has to agree with the seeded Itaú account, or the run refuses the file.
 */
#include "finance/banking/tests/return_fixture.h"

#include "core/settings/marn_generic_settings.h"
#include "platform/db/connection.h"

namespace finance::banking::test {

// Nothing is filled or cut here: each text must come at its full width and end by column 400, or
// the record grows.
std::string record(char kind, std::initializer_list<std::pair<size_t, std::string>> fields) {
  std::string r(400, ' ');
  r[0] = kind;
  for (const auto& [column, text] : fields) r.replace(column - 1, text.size(), text);
  return r;
}

std::string amount13(const char* value) {
  // raw() counts ten-thousandths, so dividing by 100 gives cents: 100.00 is 1000000 and becomes
  // 10000. The value must not be negative or exceed 13 digits; 99999999999.99 just fits.
  const vb::Currency c = *vb::Currency::parse(value);
  std::string digits = std::to_string(c.raw() / 100);
  return std::string(13 - digits.size(), '0') + digits;
}

void ReturnTest::SetUp() {
  FinanceTest::SetUp();
  // barv_quit decides which occurrence settles a title: 06 does, 02 is only recorded.
  conn().execute_script(
      "INSERT INTO Bank (bank_pkey, bank_code, bank_desc) VALUES ('01341', '341', 'ITAÚ'),"
      " ('01237', '237', 'BRADESCO');"
      "INSERT INTO Bank_Account (bacc_pkey, bacc_bank_fkey, bacc_bank_code, bacc_code, bacc_site,"
      " bacc_owne_name) VALUES ('01341ITAU', '01341', '341', '56789-7', '1234', 'COBRANÇA ITAÚ'),"
      " ('01237BRAD', '01237', '237', '1234-5', '0001', 'COBRANÇA BRADESCO');"
      "INSERT INTO Bank_ReturnValue (barv_pkey, barv_bank_fkey, barv_type_cnab, barv_code,"
      " barv_desc, barv_quit) VALUES ('0134140002', '01341', '400', '02', 'ENTRADA CONFIRMADA',"
      " false), ('0134140006', '01341', '400', '06', 'LIQUIDAÇÃO NORMAL', true);"
      "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia) VALUES"
      " ('C42', '00042', 'LOJA EXEMPLO', 'EXEMPLO');");
  // cls_Bank_Services refuses to be created when a movement type is blank, so these come before
  // any test.
  Marn_Generic::SaveSetting("CNAB_MOFI_BAIXA", "S", kSettle, "", "FINANCE");
  Marn_Generic::SaveSetting("CNAB_MOFI_JUROS", "S", kInterest, "", "FINANCE");
  Marn_Generic::SaveSetting("CNAB_MOFI_MULTA", "S", kFine, "", "FINANCE");
}

std::string ReturnTest::header() {
  return record('0', {{2, "2RETORNO01COBRANCA"},
                      {27, "1234"},
                      {33, "56789"},
                      {38, "7"},
                      {77, "341BANCO ITAU SA"}});
}

std::string ReturnTest::detail(const std::string& title, const char* occurrence, const char* paid,
                               const char* interest, const char* credit, const char* our_number,
                               const char* face) {
  // The rebate (column 228) and discount (column 241) stay blank; tests that need them overwrite
  // the record.
  return record('1', {{38, title},
                      {63, our_number},
                      {109, occurrence},
                      {153, amount13(face)},
                      {176, amount13("0.00")},
                      {254, amount13(paid)},
                      {267, amount13(interest)},
                      {296, credit}});
}

std::string ReturnTest::file(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

std::string ReturnTest::receivable(const char* value, const char* our_number) {
  const std::string key = title(2, value);
  conn().execute(
      "UPDATE Account_ToReceive SET tore_cust_fkey = 'C42', tore_docu_numb = '000123/1',"
      " tore_boleto_nosso_numero = $2, tore_boleto_bacc_fkey = $3 WHERE tore_pkey = $1",
      {db::Value(key), db::Value(our_number), db::Value(kAccount)});
  return key;
}

}  // namespace finance::banking::test
