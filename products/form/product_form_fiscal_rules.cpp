#include "products/form/product_form_fiscal_rules.h"

#include <array>
#include <utility>

#include "core/forms/brazilian_states.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "platform/vb/variant.h"

namespace products {

std::vector<std::string> fiscal_history_usage_entries() {
  std::vector<std::string> entries{"SEMPRE", "DENTRO DO ESTADO", "FORA DO ESTADO"};
  for (std::string& state : core::BrazilianStateEntries(core::Abroad::Offered)) {
    entries.push_back(std::move(state));
  }
  return entries;
}

std::string usage_code_of_entry(std::string_view entry) {
  if (entry == "SEMPRE") return "S";
  if (entry == "DENTRO DO ESTADO") return "D";
  if (entry == "FORA DO ESTADO") return "F";
  return vb::UCase(vb::Left(entry, 2));
}

std::string usage_grid_text(std::string_view usage) {
  const std::string code = vb::UCase(vb::Trim(usage));
  if (code == "S") return "SEMPRE";
  if (code == "D") return "NO ESTADO";
  if (code == "F") return "FORA DO ESTADO";
  return code;
}

std::string usage_code_of_grid_text(std::string_view text) {
  const std::string upper = vb::UCase(text);
  if (upper == "SEMPRE") return "S";
  if (upper == "NO ESTADO") return "D";
  if (upper == "FORA DO ESTADO") return "F";
  return vb::Trim(vb::Left(upper, 2));
}

std::string percent_or_na(const std::optional<double>& value) {
  if (!value) return "N/A";
  return vb::CStr(vb::Variant(*value)) + "%";
}

std::vector<std::string> fiscal_history_row_texts(const FiscalHistoryView& history,
                                                  std::string_view usage,
                                                  std::string_view movement_key) {
  std::vector<std::string> cells(10);
  cells[0] = usage_grid_text(usage);
  cells[1] = history.code;
  cells[2] = vb::Trim(history.name);
  cells[3] = vb::Trim(history.text);

  const std::string alternative = vb::Trim(history.cfop_alternative);
  const std::string outside = vb::Trim(history.cfop_outside);
  if (!alternative.empty() && !outside.empty())
    cells[4] = alternative + "/" + outside;
  else if (!alternative.empty())
    cells[4] = alternative;
  else if (!outside.empty())
    cells[4] = outside;
  else
    cells[4] = "N/A";

  std::string situation = history.situation_a ? "A:" + *history.situation_a + " " : "A:N/A ";
  situation += history.situation_b ? "B:" + *history.situation_b : "B:N/A";
  cells[5] = vb::Trim(situation);

  cells[6] = percent_or_na(history.icms_base);
  cells[7] = percent_or_na(history.icms_rate);
  const std::string movement = vb::Trim(movement_key);
  cells[8] = movement.empty() ? std::string() : vb::Mid(movement, 3);
  cells[9] = std::to_string(history.id);
  return cells;
}

ContributionCstRule contribution_cst_rule(std::string_view entry) {
  const std::string code = vb::Left(entry, 2);
  if (code == "03") return ContributionCstRule::Refuse;
  if (code == "04" || code == "06" || code == "07" || code == "08" || code == "09")
    return ContributionCstRule::ZeroAndDisableRate;
  return ContributionCstRule::KeepRate;
}

bool ipi_cst_accepted(std::string_view entry) {
  const std::string code = vb::Trim(vb::Left(entry, 2));
  if (code.empty() || code.find_first_not_of("0123456789") != std::string::npos) return false;
  return std::stoi(code) >= 50;
}

namespace {

// The fuel codes in the order of their descriptions; a description not given here shows the
// code alone.
constexpr std::array<std::pair<const char*, const char*>, 170> kFuelCodes{{
    {"810201001", "ÁLCOOL METÍLICO"},
    {"820101001", "BIODIESEL B100"},
    {"820101010", ""},
    {"610101009", ""},
    {"210202003", ""},
    {"210202001", ""},
    {"210202002", ""},
    {"620501002", ""},
    {"620501001", ""},
    {"610101005", "CILINDRO i"},
    {"610101006", "CILINDRO II"},
    {"620601003", ""},
    {"340101002", ""},
    {"560101002", ""},
    {"820101026", ""},
    {"820101032", ""},
    {"820101027", ""},
    {"820101004", ""},
    {"820101005", ""},
    {"820101022", ""},
    {"820101014", ""},
    {"820101006", ""},
    {"820101031", ""},
    {"820101030", ""},
    {"820101016", ""},
    {"820101015", ""},
    {"820101025", ""},
    {"820101007", ""},
    {"820101002", ""},
    {"820101009", ""},
    {"820101008", ""},
    {"820101017", ""},
    {"820101018", ""},
    {"820101019", ""},
    {"820101020", ""},
    {"820101021", ""},
    {"420201001", "DMA -MGO"},
    {"420201003", "DMB -MDO"},
    {"620101002", ""},
    {"620101007", ""},
    {"210301001", ""},
    {"810102001", ""},
    {"810102004", ""},
    {"810102002", ""},
    {"810102003", ""},
    {"810101002", ""},
    {"810101001", ""},
    {"810101003", ""},
    {"210301002", ""},
    {"210302004", ""},
    {"210101001", ""},
    {"210302003", ""},
    {"210302002", ""},
    {"210204001", ""},
    {"220101003", ""},
    {"220101004", ""},
    {"220101002", ""},
    {"220101001", ""},
    {"220101005", ""},
    {"220101006", ""},
    {"520101001", ""},
    {"320101001", ""},
    {"320101003", ""},
    {"320101002", ""},
    {"320103001", ""},
    {"320102002", ""},
    {"320102001", ""},
    {"320102004", ""},
    {"320102003", ""},
    {"320201001", ""},
    {"320201002", ""},
    {"220102001", "GASOLINA NATURAL (C5+)"},
    {"320301002", ""},
    {"210203001", "GLP"},
    {"210203002", ""},
    {"650101001", ""},
    {"620101001", ""},
    {"610201001", ""},
    {"610201002", ""},
    {"610201003", ""},
    {"620101004", ""},
    {"620101005", ""},
    {"220102002", ""},
    {"640201001", ""},
    {"640101001", ""},
    {"620502001", ""},
    {"610101002", ""},
    {"610401002", ""},
    {"610101003", ""},
    {"610401003", ""},
    {"610101004", ""},
    {"610401004", ""},
    {"510101003", ""},
    {"510101001", ""},
    {"510101002", ""},
    {"510102003", ""},
    {"510102001", ""},
    {"510102002", ""},
    {"510201001", ""},
    {"510201002", ""},
    {"510201003", ""},
    {"510301003", ""},
    {"560101001", ""},
    {"420105001", ""},
    {"420101005", ""},
    {"420101004", ""},
    {"420101003", ""},
    {"420102006", ""},
    {"420102005", ""},
    {"420102004", ""},
    {"420102003", ""},
    {"420104001", ""},
    {"820101033", ""},
    {"820101034", ""},
    {"820101011", ""},
    {"820101003", ""},
    {"820101028", ""},
    {"820101029", ""},
    {"820101013", ""},
    {"820101012", ""},
    {"420301003", ""},
    {"420201002", ""},
    {"420202001", ""},
    {"420301001", ""},
    {"610601001", ""},
    {"610701001", ""},
    {"510301002", ""},
    {"620601001", ""},
    {"660101001", "ÓLEOS LUB. PARAF E GRAXAS INTERMEDIÁRIOS"},
    {"620401001", ""},
    {"620301001", ""},
    {"620201001", ""},
    {"630101001", ""},
    {"320301001", ""},
    {"320103002", ""},
    {"650101002", ""},
    {"640401001", ""},
    {"810201002", ""},
    {"340101003", ""},
    {"560101003", ""},
    {"210302001", ""},
    {"210204002", ""},
    {"610201004", ""},
    {"510301001", ""},
    {"420301002", ""},
    {"620601004", ""},
    {"620505001", ""},
    {"610501001", ""},
    {"620101008", ""},
    {"610101010", ""},
    {"610302001", ""},
    {"610301001", ""},
    {"620101003", ""},
    {"210201001", ""},
    {"210201002", ""},
    {"210201003", ""},
    {"620601002", ""},
    {"550101001", "RESÍDUO AROMÁTICO(RARO)"},
    {"550101005", ""},
    {"550101002", ""},
    {"550101003", ""},
    {"550101004", "RESÍDUO DE VÁCUO DE ALTO TEOR DE ENXOGRE"},
    {"610101001", ""},
    {"610401001", ""},
    {"620101006", "TÊXTIL / AMACIANTE DE FIBRAS"},
    {"620504001", ""},
    {"620503001", ""},
    {"610101007", ""},
    {"610101008", ""},
    {"640301001", "VASELINA"},
}};

}  // namespace

const std::vector<std::string>& anp_fuel_entries() {
  static const std::vector<std::string> entries = [] {
    std::vector<std::string> list{"<NÃO SE APLICA>"};
    for (const auto& [code, description] : kFuelCodes)
      list.push_back(*description ? std::string(code) + " - " + description : std::string(code));
    return list;
  }();
  return entries;
}

std::optional<int> anp_entry_index(std::string_view stored_code) {
  const std::string code = vb::Trim(stored_code);
  if (code.empty()) return 0;
  const auto& entries = anp_fuel_entries();
  for (std::size_t i = 1; i < entries.size(); ++i)
    if (vb::Left(entries[i], 9) == code) return static_cast<int>(i);
  return std::nullopt;
}

}  // namespace products
