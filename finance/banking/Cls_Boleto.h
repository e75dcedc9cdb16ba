// The boleto's numbers: the check digits, the due-date factor, the 44-digit bar code and the
// 47-digit digitable line of the banks whose boletos the system computes itself (Itaú, Banco do
// Brasil, Bradesco, Santander, HSBC and the Sicoob free field). Every routine is exact to the
// banks' collection layout; none keeps state or shows anything. The builders that take keys read
// the title and the collecting account through the boleto store; the others take the values.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace db {
class Connection;
}

namespace finance::banking {

// What every builder reads of the title and of its collecting account.
struct BoletoSource {
  std::string bank_code;            // `bacc_bank_code`, trimmed
  std::optional<vb::DateTime> due;  // `tore_due__date`
  std::optional<vb::Currency> net;  // `tore_valu_liqu`
  std::string account_code;         // `bacc_code`: number, "-", digit
  std::string agency;               // `bacc_site`
};

// A built boleto: the bar code, the 47 digits and the 54-character formatted line.
struct BoletoCode {
  std::string bar_code;
  std::string digits;
  std::string line;
  std::string our_number_digit;  // Itaú only: the our-number check digit of the free field
};

class Cls_Boleto {
 public:
  // Module 11 with weights 2 to 9 from the right; remainders 0 and 1 give 1 ("" when the text is
  // not numeric).
  static std::string Modulo11_ITAU_BB_BRADESCO(std::string_view digits);
  // Weights 2 to 7; remainder 1 gives "P", 0 gives 0.
  static std::string Modulo11_Base_7_Nosso_Numero_Bradesco(std::string_view digits);
  // Weights 2 to 7; remainders 0 and 1 give 0.
  static std::string Modulo11_Base_7_Nosso_Numero_HSBC(std::string_view digits);
  // Weights 2 to 9; remainders 0 and 1 give 0.
  static std::string Modulo11_SANTANDER(std::string_view digits);
  // Weights "319731973197319731973" over cooperative (4), beneficiary (10) and our-number (7).
  static std::string Get_DAC_Nosso_Numero_SICOOB(std::string_view our_number,
                                                 std::string_view cooperative,
                                                 std::string_view beneficiary);
  // Days from 1997-10-07, or 1000 plus days from 2025-02-22 from that day on.
  static std::string Fator_Vencimento(vb::DateTime due);

  // The builders over given values: nullopt when the net value is missing or not above zero,
  // the due date is missing, or a part does not fit the 44 digits (factor outside 1000 to
  // 9999, a value of 100,000,000.00 or more, a part that is not digits or too long for its
  // field, a Banco do Brasil agreement that is not seven digits, an account code without "-").
  static std::optional<BoletoCode> Itau(const BoletoSource& s, std::string_view carteira,
                                        std::string_view our_number);
  static std::optional<BoletoCode> BB(const BoletoSource& s, std::string_view carteira,
                                      std::string_view agreement, std::string_view our_number);
  static std::optional<BoletoCode> Bradesco(const BoletoSource& s, std::string_view carteira,
                                            std::string_view our_number_with_digit);
  static std::optional<BoletoCode> Santander(const BoletoSource& s, std::string_view carteira,
                                             std::string_view our_number_with_digit,
                                             std::string_view beneficiary);
  static std::optional<BoletoCode> HSBC(const BoletoSource& s, std::string_view carteira,
                                        std::string_view our_number_with_digit,
                                        std::string_view beneficiary) {
    return Santander(s, carteira, our_number_with_digit, beneficiary);
  }
  static std::optional<BoletoCode> Sicoob(const BoletoSource& s, std::string_view carteira,
                                          std::string_view our_number, std::string_view modality,
                                          std::string_view client_code);

  // The bar code and line of any bank from its 25-digit free field, in the general structure
  // (bank, currency 9, general check digit by Modulo11_ITAU_BB_BRADESCO, factor, value); nullopt
  // under the same conditions as the builders above, or when the free field is not 25 digits.
  static std::optional<BoletoCode> FromFreeField(const BoletoSource& s, std::string_view free);

  // The title and account a builder reads; nullopt when either row is missing.
  static std::optional<BoletoSource> Source(db::Connection& conn, const std::string& tore_pkey,
                                            const std::string& bacc_pkey);

  // The issue of a receivable's boleto: checks its payment type, settles the collecting
  // account (the title's own, the one given, the only one configured in the title's branch, or
  // the one the user picks), issues or reprints it through the bank's routine and records the
  // bank on the title. `bacc_pkey` comes back with the account used (empty when none);
  // `export_folder`, when given, receives the boleto's PDF.
  static bool GeraBoleto(const std::string& tore_pkey, std::string& bacc_pkey,
                         std::string& export_folder);
  // The banks' print routines: the first run issues the boleto (our-number from the account's
  // sequence, texts and numbers stored on the receivable, all in one transaction together with
  // the bar code, so a boleto that cannot be built takes no number); later runs print a second
  // copy of what was stored.
  static bool Imprimir_Boleto_ITAU(const std::string& tore_pkey, std::string& bacc_pkey,
                                   std::string& export_folder);
  static bool Imprimir_Boleto_BB(const std::string& tore_pkey, std::string& bacc_pkey,
                                 std::string& export_folder);
  static bool Imprimir_Boleto_BRADESCO(const std::string& tore_pkey, std::string& bacc_pkey,
                                       std::string& export_folder);
  static bool Imprimir_Boleto_SANTANDER(const std::string& tore_pkey, std::string& bacc_pkey,
                                        std::string& export_folder);
  static bool Imprimir_Boleto_HSBC(const std::string& tore_pkey, std::string& bacc_pkey,
                                   std::string& export_folder);

  // The banks whose boletos the connector companion program issues (Sicoob, Sicredi, Sofisa,
  // Daycoval, Caixa): the first run marks the receivable issued by the account and asks the
  // connector, which stores the boleto on it (a failed request unmarks it); later runs print a
  // second copy of what is stored, with no request.
  static bool Imprimir_Boleto_SICOOB(const std::string& tore_pkey, std::string& bacc_pkey,
                                     std::string& export_folder);
  static bool Imprimir_Boleto_SICREDI(const std::string& tore_pkey, std::string& bacc_pkey,
                                      std::string& export_folder);
  static bool Imprimir_Boleto_SOFISA(const std::string& tore_pkey, std::string& bacc_pkey,
                                     std::string& export_folder);
  static bool Imprimir_Boleto_DAYCOVAL(const std::string& tore_pkey, std::string& bacc_pkey,
                                       std::string& export_folder);
  static bool Imprimir_Boleto_CAIXA(const std::string& tore_pkey, std::string& bacc_pkey,
                                    std::string& export_folder);
  // The connector's request of a boleto; true when it answered with success.
  static bool Solicitar_Boleto_SICOOB(const std::string& tore_pkey);
  static bool Solicitar_Boleto_SICREDI(const std::string& tore_pkey);
  static bool Solicitar_Boleto_SOFISA(const std::string& tore_pkey);
  static bool Solicitar_Boleto_DAYCOVAL(const std::string& tore_pkey);
  static bool Solicitar_Boleto_CAIXA(const std::string& tore_pkey);
  static bool Solicitar_Boleto(const char* subject, const std::string& tore_pkey);
  // The 54-character formatted line of 47 digits.
  static std::string FormatLine(std::string_view digits);
};

}  // namespace finance::banking
