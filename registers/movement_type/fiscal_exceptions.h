// The fiscal exceptions of a movement type (`Moviment_Type_Exception`) and the one rule that
// picks the exception an item of a document takes. The movement type register edits them; the
// invoice model reads them for each item it calculates, through the same routines, so that the
// register and the documents never disagree on which exception applies.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace registers {

// One stored exception. Texts are kept trimmed; an empty condition admits every item.
struct FiscalException {
  int hifs_id = 0;            // the fiscal history applied
  std::string uf;             // "S" always, "D" within the state, "F" outside it, or a state
  std::string sn;             // recipient in the Simples Nacional: "S", "N", "I" either
  std::string cf;             // sale to a non-contributor of ICMS: "S", "N", "I" either
  std::string pf;             // manufactured product: "S", "N", "I" either
  std::string ncm;            // eight digits, or empty
  std::string filial;         // a branch's site_code, or empty for every branch
  std::string origem;         // the item's origin code, or empty
  std::string diferenciador;  // the product's fiscal differentiator, or empty
};

// What an exception is matched against: the document and one of its items.
struct ExceptionItem {
  std::string origin_state;        // the issuer's state ("SP")
  std::string destination_state;   // the recipient's state, "EX" abroad
  bool recipient_simples = false;  // recipient in the Simples Nacional
  // The recipient is not an ICMS contributor, or the movement type forces the sale as one.
  bool non_contributor = false;
  bool manufactured = false;  // the product is manufactured
  std::string ncm;            // the product's NCM
  std::string origem;         // the item's origin code
  std::string diferenciador;  // the product's fiscal differentiator
  std::string branch;         // the issuing branch's site_code
};

// Whether the exception's conditions admit the item.
bool exception_applies(const FiscalException& exception, const ExceptionItem& item);

// The exception the item takes among a type's exceptions: the applicable ones ranked by the
// length of the state condition (a state code before "S", "D" and "F"), then of the NCM, the
// origin and the differentiator, each longer first; among equals the earlier in `candidates`.
// Empty when none applies.
std::optional<FiscalException> best_exception(std::span<const FiscalException> candidates,
                                              const ExceptionItem& item);

// Every exception of the movement type, in the order of their keys (one indexed read), for a
// document to rank its items against without a query per item.
std::vector<FiscalException> load_exceptions(db::Connection& connection,
                                             std::string_view moviment_type_key);

// Whether an NCM typed for an exception is acceptable: empty, or exactly eight digits.
bool valid_exception_ncm(std::string_view ncm);

}  // namespace registers
