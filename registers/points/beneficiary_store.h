// BeneficiaryStore: the beneficiaries of the points programme (`Pontuacao_Beneficiarios`),
// keyed by a five-digit code alone, with a CPF or a CNPJ (digits only, the other NULL) and an
// optional link to a customer of the company. Every value is bound.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace registers {

struct Beneficiary {
  std::string code;
  std::string nome;
  std::string cpf;           // eleven digits, or empty for a legal person
  std::string cnpj;          // fourteen digits, or empty for a natural person
  std::string customer_key;  // `cust_pkey`, or empty
  std::string memo;
  std::string email;
  std::string telefone;
  std::string tipo;
};

// The key of a typed code: trimmed and zero-filled to five characters.
std::string beneficiary_key(const std::string& code);

class BeneficiaryStore {
 public:
  std::optional<Beneficiary> load(const std::string& key);
  // The types in use, each once in alphabetical order; "" first when some beneficiary has none.
  std::vector<std::string> types();
  // The code of another beneficiary (not `key`) holding the CPF or CNPJ; empty when none.
  std::string cpf_holder(const std::string& cpf, const std::string& key);
  std::string cnpj_holder(const std::string& cnpj, const std::string& key);
  // The name of a customer; empty when there is none of that key.
  std::string customer_name(const std::string& customer_key);
  // The code and name of a customer, for the customer field.
  std::optional<std::pair<std::string, std::string>> customer(const std::string& customer_key);
  // The name of a beneficiary; empty when there is none of that key.
  std::string name(const std::string& key);
  // Inserts when `key` is empty (key and code from the typed code), else rewrites the row of
  // `key` but its key and code. Returns the key written; empty when no row was written.
  std::string save(const std::string& key, const Beneficiary& b);
  // True when the row was deleted; the server refuses a beneficiary with statement entries or
  // documents.
  bool remove(const std::string& key);
};

}  // namespace registers
