// mod_OP: the checks that guard actions on production orders and schedules (inactive
// components, picking in progress), the manufacturing lead-time rows (their grid and chart are
// in mod_OP_screen.h) and the explosion of a technical sheet into the needs work table. The checks
// show what stands in the way in the generic list window, modally, before any transaction is opened
// by their callers.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace db {
class Recordset;
}  // namespace db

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
// The rows of the lead-time grid of the products, in the grid's order (kind, description),
// with each row's final lead time: a summed product counts whole, of the overlapping ones only
// the first with the longest time counts. Empty for an empty key list.
std::vector<LeadTimeRow> Lead_Time_Rows(const std::vector<std::string>& product_keys);

// How the checks above show what stands in the way: the rows of `rs` in the generic list
// window, modally, captioned, with the columns' widths (the last one right-aligned with
// `right_last`). The production area's screens install it at the program's start.
struct CheckLists {
  std::function<void(const std::string& caption, const db::Recordset& rs,
                     const std::vector<int>& widths, bool right_last)>
      show_list;
};
CheckLists& check_lists();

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
