// The product card's fiscal rules over plain values: how a fiscal-history link's usage is
// chosen, shown and stored, the texts of a link's grid row, which tax situation codes of PIS,
// COFINS and IPI the system accepts, and the fixed list of the ANP fuel codes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "products/store/product_fiscal_store.h"

namespace products {

// The 31 entries of "Quando Usar", in their order: when always, inside or outside the state,
// then each state (read from the session's database) and abroad.
std::vector<std::string> fiscal_history_usage_entries();

// The stored usage ("S", "D", "F", a state's code or "EX") of an entry of "Quando Usar".
std::string usage_code_of_entry(std::string_view entry);
// The grid's text of a stored usage: "SEMPRE", "NO ESTADO", "FORA DO ESTADO" or the code.
std::string usage_grid_text(std::string_view usage);
// The stored usage of a grid's text (the inverse of usage_grid_text).
std::string usage_code_of_grid_text(std::string_view text);

// The ten texts of a link's grid row ("Quando Usar" … "hifs_pkey"); `movement_key` is the full
// movement type key or empty.
std::vector<std::string> fiscal_history_row_texts(const FiscalHistoryView& history,
                                                  std::string_view usage,
                                                  std::string_view movement_key);

// A percentage column: the number in the regional format and "%", or "N/A".
std::string percent_or_na(const std::optional<double>& value);

// What choosing a PIS or COFINS tax situation does to its rate field.
enum class ContributionCstRule { KeepRate, ZeroAndDisableRate, Refuse };
ContributionCstRule contribution_cst_rule(std::string_view entry);
// An IPI tax situation is accepted only as an output code (50 and above).
bool ipi_cst_accepted(std::string_view entry);

// The entries of "Código do Combustível da ANP:": "<NÃO SE APLICA>" and the 170 fuel codes.
const std::vector<std::string>& anp_fuel_entries();
// The index of the entry of a stored fuel code; 0 ("<NÃO SE APLICA>") for an empty code and
// nullopt for a code that is not in the list.
std::optional<int> anp_entry_index(std::string_view stored_code);

}  // namespace products
