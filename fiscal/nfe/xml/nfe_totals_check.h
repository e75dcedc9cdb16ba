// The ICMSTot of an NF-e held against its items, as the tax authority holds it: every total the
// sum of the same field over the items (the goods values only of the items that count towards the
// total, indTot 1) and vNF the products less the discount plus the ST, FCP-ST, freight,
// insurance, other expenses, import tax, IPI and returned IPI. A document whose header differs
// from its items by a cent is refused by the authority, so it is stopped before it is sent.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fiscal::nfe::xml {

// One line per total that differs, in Portuguese, naming the field ("vNF (valor total da
// NF-e)") with the header's amount and the items' sum; empty when they agree or when `xml` is
// no NFe with an ICMSTot.
std::vector<std::string> totals_against_items(std::string_view xml);

}  // namespace fiscal::nfe::xml
