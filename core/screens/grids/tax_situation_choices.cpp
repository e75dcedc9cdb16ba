#include "core/screens/grids/tax_situation_choices.h"

#include <utility>

namespace core {

namespace {

template <size_t N>
void add_choices(ui::ReportColumn& column, const std::pair<int, const char*> (&choices)[N]) {
  for (const auto& [value, caption] : choices) column.AddConstraint(value, caption);
  column.SetConstraintEdit(true);
  column.SetComboButton(true);
}

}  // namespace

void add_origin_choices(ui::ReportColumn& column) {
  static const std::pair<int, const char*> choices[] = {
      {0, "0-NACIONAL"},
      {1, "1-ESTRANGEIRA - IMPORTAÇÃO DIRETA"},
      {2, "2-ESTRANGEIRA - ADQUIRIDA NO MERCADO INTERNO"}};
  add_choices(column, choices);
}

void add_icms_situation_choices(ui::ReportColumn& column) {
  static const std::pair<int, const char*> choices[] = {
      {0, "00-TRIBUTADA INTEGRALMENTE"},
      {10, "10-TRIBUTADA E COM COBRANCA DO ICMS POR SUBSTITUICAO TRIBUTARIAS"},
      {20, "20-COM REDUCAO DE BASE DE CALCULO"},
      {30, "30-ISENTA OU NAO TRIBUTADA E COM COBRANCA DO ICMS POR SUBSTITUICAO TRIBUTARIA"},
      {40, "40-ISENTA"},
      {41, "41-NAO TRIBUTADA"},
      {50, "50-SUSPENSAO"},
      {51, "51-DEFERIMENTO"},
      {60, "60-ICMS COBRADO ANTERIORMENTE POR SUBSTITUICAO TRIBUTARIA"},
      {70, "70-COM REDUCAO DE BASE DE CALCULO E COBRANCA DO ICMS POR SUBSTITUICAO TRIBUTARIA"},
      {90, "90-OUTRAS"}};
  add_choices(column, choices);
}

}  // namespace core
