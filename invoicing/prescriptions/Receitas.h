// Receitas: the agronomic prescription record and its rules. A prescription is born awaiting
// print ("2") for an invoice item or by hand, takes its ART number and its two sequences at its
// first save, is printed ("4") and may be cancelled ("6"); cancelling keeps the ART used.
#pragma once

#include <string>

#include "invoicing/prescriptions/prescription_store.h"

namespace invoicing::prescriptions {

inline constexpr const char* kNoArt =
    "Não será possível salvar a receita, pois não há nenhuma ART disponível para o Responsável "
    "selecionado!";

class Receitas {
 public:
  // Completes the prescription in one transaction, numbering it on its first save. False when
  // the agronomist has no ART with room (the message shown after the rollback) or on an error
  // (through the shared error handler); nothing is written then.
  static bool Salvar(const std::string& key, const Completion& completion,
                     const std::string& source);
};

}  // namespace invoicing::prescriptions
