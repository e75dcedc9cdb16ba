// The Brazilian states as every list of the program offers them, read from State_Province,
// where the schema seeds them once: the two-letter code and the name, in the lists' order.
// "EX" (abroad) is not a state; the lists that offer it ask for it last.
#pragma once

#include <string>
#include <vector>

namespace core {

struct BrazilianState {
  std::string code;  // "SP"
  std::string name;  // "São Paulo"
};

enum class Abroad { Omitted, Offered };

// The 27 states of the session's database.
std::vector<BrazilianState> BrazilianStates();
// "AC - Acre", ..., with "EX - Exterior" last when abroad is offered.
std::vector<std::string> BrazilianStateEntries(Abroad abroad);
// "AC", ..., with "EX" last when abroad is offered.
std::vector<std::string> BrazilianStateCodes(Abroad abroad);

}  // namespace core
