// The boletos of the five banks whose boletos the connector issues: each bank's our-number with
// its check digit and its 25-digit free field, set in the general structure of the bar code and
// the digitable line (bank, currency, general check digit, due-date factor, value) that every
// bank shares. Nothing here reads the database: the caller gives the title, the account and
// the account's CNAB parameters.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "finance/banking/Cls_Boleto.h"

namespace connector {

enum class BoletoBank { Sicoob, Sicredi, Sofisa, Daycoval, Caixa };

// The bank of a subject's prefix ("SICOOB") or of a bank code ("756"); nullopt for others.
std::optional<BoletoBank> bank_of_code(std::string_view code);
const char* bank_code(BoletoBank bank);  // "756"
const char* bank_name(BoletoBank bank);  // "Sicoob"

// One account parameter by its key (empty when the account has none).
using Parameters = std::function<std::string(const std::string& key)>;

struct BoletoInput {
  finance::banking::BoletoSource source;  // bank code, due date, net value, account, agency
  std::string title_year;                 // `tore_year`, for the banks that number by year
  long long sequence = 0;                 // the account's next our-number sequence
};

struct IssuedBoleto {
  std::string carteira;
  std::string our_number;  // ending in its check digit
  finance::banking::BoletoCode code;
};

// The boleto, or the reason in Portuguese why the title, account or parameters cannot make one.
struct BoletoResult {
  std::optional<IssuedBoleto> boleto;
  std::string refusal;
};

// The account parameter that holds the bank's our-number sequence.
std::string sequence_parameter(BoletoBank bank);

BoletoResult build_boleto(BoletoBank bank, const BoletoInput& in, const Parameters& param);

// A percentage parameter ("2", "1,5", "0.033"); zero when empty, not a number or not above zero.
vb::Currency percentage(const std::string& text);
// `pct` per cent of `value` divided by `days` (30 turns a monthly rate into a daily one), cut
// to the cent.
vb::Currency percent_of(vb::Currency value, vb::Currency pct, int days = 1);

// Module 11 with weights 2 to 9 from the right: 11 less the remainder, 0 when that is above 9
// (the check digit of Caixa's and Sicredi's numbers and free fields).
std::string mod11_zero_above_9(std::string_view digits);

}  // namespace connector
