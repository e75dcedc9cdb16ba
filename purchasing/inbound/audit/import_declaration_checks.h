// The checks of one import declaration as its entry dialogs take it, before it is kept: every
// failed rule gives its message, in the order the dialogs list them together.
#pragma once

#include <string>
#include <vector>

namespace purchasing::import {

// A declaration as typed: texts trimmed, "" for a list with no entry chosen.
struct DeclarationEntry {
  std::string number, exporter, place, state, route, import_form, buyer_state;
  std::string buyer_cnpj;  // as typed, mask included
  bool registered = false, cleared = false;
  double afrmm = 0;  // cut to two decimals
  int additions = 0;
};

std::vector<std::string> declaration_findings(const DeclarationEntry& d);

// The message refusing an addition typed with this manufacturer code and number (the whole
// part of the number typed); "" when it may be added.
std::string addition_finding(const std::string& maker, double number);

}  // namespace purchasing::import
