// The customer card's look-ups through the connector program: the address of a postal code
// (subjects "CEPSOAWS" and "CEPSOAWS_RESUMIDO") and a company's registry data by its CNPJ
// ("RECEITAWS"). Each sends one request, waits for the connector to end and reads its
// "|"-separated reply into plain values; the card puts them into its fields and shows the
// message a look-up hands back. Nothing is sent for a postal code without eight digits or an
// invalid CNPJ, and nothing is filled from a reply shorter than its layout.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vb/datetime.h"

namespace registers {

inline constexpr const char* kInvalidPostalCodeText =
    "O CEP informado é inválido. Digite um CEP válido para realizar a consulta.";
inline constexpr const char* kInvalidCnpjText =
    "O CNPJ informado é inválido. Digite um CNPJ válido para realizar a consulta.";
inline constexpr const char* kLookupFailedText = "Não foi possível realizar a consulta.";
inline constexpr const char* kIncompleteReplyText =
    "A consulta retornou uma resposta incompleta. Nenhum campo foi preenchido.";
inline constexpr const char* kLookupWaitText = "Aguarde...";

enum class LookupOutcome {
  Found,         // the values hold the reply
  InvalidInput,  // nothing was sent; `message` says why
  Failed,        // the exchange failed; `message` holds the connector's reason
  NoReply,       // the connector answered nothing: nothing to fill or show
  Message,       // the reply is a message of the connector (or incomplete): show `message`
};

struct AddressLookup {
  LookupOutcome outcome = LookupOutcome::NoReply;
  std::string message;
  std::string street;    // fields 4 and 5 joined by a blank, untrimmed
  std::string city;      // the city of the IBGE code upper-cased, else field 6 as received
  std::string district;  // field 7
  std::string state;     // field 8, to be matched against the state list
};

struct CompanyLookup {
  LookupOutcome outcome = LookupOutcome::NoReply;
  std::string message;
  std::optional<vb::DateTime> founded;  // field 2 read day first; none when it is no date
  // Fields 3 to 13 as received; the card cuts each to its field's length and trims it.
  std::string name, trade_name, street, number, complement, city, postal_code, district, state,
      email, phone;
};

// The postal code's digits (a masked "01310-100" included) sent with "CEPSOAWS" when `full`,
// else "CEPSOAWS_RESUMIDO". Blocks until the connector ends, under the busy state.
AddressLookup look_up_postal_code(std::string_view typed, bool full);

// The CNPJ's digits sent with "RECEITAWS"; an invalid CNPJ is refused before anything is sent.
CompanyLookup look_up_company(std::string_view typed_document);

// The readings of a trimmed reply, used by the look-ups above: empty gives NoReply, a text
// without "|" is the connector's message, fewer fields than the layout read is incomplete.
AddressLookup address_from_reply(std::string_view reply);
CompanyLookup company_from_reply(std::string_view reply);

// The index of the entry of `entries` whose first two characters, upper-cased, equal the
// state code upper-cased; 0 (the empty first entry) when none does or the code is blank.
int state_entry_index(const std::vector<std::string>& entries, std::string_view state_code);

// A text cut to `max_length` characters (0: no limit), then trimmed.
std::string cut_and_trim(std::string_view text, long max_length);

}  // namespace registers
