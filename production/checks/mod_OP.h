// mod_OP: the checks that guard actions on production orders and schedules (inactive
// components, picking in progress), the manufacturing lead-time grid and the explosion of a
// technical sheet into the needs work table. The checks show what stands in the way in the
// generic list window, modally, before any transaction is opened by their callers.
#pragma once

#include <string>
#include <vector>

namespace ui {
class Chart;
class ReportControl;
}  // namespace ui

namespace production::mod_OP {

// True when none of the order's components and no product of its product's technical-sheet
// tree is inactive.
bool Validar_Componentes_Ativos(const std::string& sPror_Pkey);
// True when the product's technical-sheet tree (the product included) holds no inactive
// product; otherwise lists them and returns False.
bool Show_Produtos_Inativos(const std::string& sProd_Pkey);
// True when no component of the schedule has picked quantity not yet written off; otherwise
// lists them and returns False.
bool Validar_Picking_Em_Andamento(const std::string& sProm_Pkey);

// One row of the lead-time grid.
struct LeadTimeRow {
  std::string codigo, descricao;
  double ltf = 0;
  std::string tipo;  // "Soma", "Sobreposição" or "??ERRO??"
  double ltf_final = 0;
  std::string prod_pkey;
};
// Fills the grid with one row per product and the footer with the total lead time, then draws
// the chart from it; returns the rows as computed (empty, with the grid and the chart left
// alone, for an empty key list). The axis title is the description of the product whose lead
// time is shown.
std::vector<LeadTimeRow> Fill_Lead_Time_Grid(const std::vector<std::string>& product_keys,
                                             ui::ReportControl& grid, ui::Chart& chart,
                                             const std::string& axis_title);
// Draws the grid's rows as a time chart: the overlapping products as bars from day 0, the
// summed ones one after another from the longest overlap, marked by a constant line; rows of
// an unknown kind are not drawn.
void Fill_Lead_Time_Chart(ui::ReportControl& grid, ui::Chart& chart, const std::string& axis_title);

// Writes the needs of `qtde` of the product into Report_Ficha_Tecnica_Componentes under the
// session's login id: one row for the product, or with `recursive` one row per leaf of its
// sheet tree. A sheet that leads back to one being exploded on the same path raises.
void Explode_Ficha_Tecnica_Report(const std::string& sProd_Pkey, double dQtde,
                                  const std::string& sPrmo_Pkey, bool bRecursive,
                                  const std::string& sMemo);

// Shows, modally, what the orders need (their direct components, or with `recursive` the
// products at the bottom of their technical sheets) in the capacity and material-need form
// its area installs; without that form, says so.
void Show_Capacidade_Necessidade(const std::vector<std::string>& orders, bool recursive);

}  // namespace production::mod_OP
