// The card data of an outgoing document's receivables: the card operators and brands to choose
// from, the card receivables still to identify and the write of what the user chose.
#pragma once

#include <string>
#include <vector>

namespace invoicing::workbench {

struct CardChoice {
  std::string key;   // crca_pkey, or crdmg_id as text
  std::string name;  // crca_desc or crdmg_fantasia, trimmed
};
std::vector<CardChoice> card_operators();  // by name
std::vector<CardChoice> card_brands();     // by name

// A card receivable of the document without an operator, or with one but no authorisation
// number; by due date.
struct CardReceivable {
  std::string tore_pkey;
  std::string payment_type;  // acpa_nome, trimmed
  double value = 0;
  std::string operator_key, brand_id, authorisation;  // trimmed
};
std::vector<CardReceivable> card_receivables(const std::string& fiou_pkey);

// Writes the operator, the brand (empty for none) and the authorisation number.
void write_card_data(const std::string& tore_pkey, const std::string& operator_key,
                     const std::string& brand_id, const std::string& authorisation);

}  // namespace invoicing::workbench
