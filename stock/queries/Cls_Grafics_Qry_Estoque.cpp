#include "stock/queries/Cls_Grafics_Qry_Estoque.h"

#include <regex>

#include "core/data/marn_generic_work.h"
#include "core/data/recordset_fields.h"
#include "core/forms/main_window_services.h"
#include "core/forms/marn_generic_forms.h"
#include "core/session/session_context.h"
#include "platform/ui/desktop.h"
#include "platform/ui/progress_bar.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "stock/posting/Cls_Stock.h"

namespace stock {

namespace {

// The filter's own $n placeholders moved past the parameters that come before it.
std::string shifted(const std::string& condition, std::size_t offset) {
  static const std::regex placeholder(R"(\$([0-9]+))");
  std::string out;
  auto last = condition.cbegin();
  for (std::sregex_iterator it(condition.begin(), condition.end(), placeholder), end; it != end;
       ++it) {
    out.append(last, condition.cbegin() + it->position());
    out += "$" + std::to_string(std::stoul((*it)[1].str()) + offset);
    last = condition.cbegin() + it->position() + it->length();
  }
  out.append(last, condition.cend());
  return out;
}

// A sort list of column names only, so that the text can never change what the query does.
void check_order(const std::string& order) {
  static const std::regex list(
      R"(^\s*[A-Za-z_][A-Za-z0-9_.]*(\s+(ASC|DESC|asc|desc))?(\s*,\s*[A-Za-z_][A-Za-z0-9_.]*(\s+(ASC|DESC|asc|desc))?)*\s*$)");
  if (!order.empty() && !std::regex_match(order, list))
    throw vb::RuntimeError(5, "Ordenação inválida para o balanço de produtos.",
                           "Cls_Grafics_Qry_Estoque.MontaGrid_Balanco()");
}

std::string standard(double value) { return vb::Format(db::Value(value), "STANDARD"); }

}  // namespace

void Cls_Grafics_Qry_Estoque::MontaGrid_Balanco(int eLayout, ui::FlexGrid& grid,
                                                const BalanceFilter& filter,
                                                const std::string& sOrderBy,
                                                const std::string& sAlmx_Pkey) {
  if (eLayout == 1 || eLayout == 2) check_order(sOrderBy);
  grid.SetVisible(false);
  if (eLayout == 1 || eLayout == 2) {
    db::Connection& conn = Session().Connection();
    const db::Value station(Session().Computer);
    conn.execute("DELETE FROM Report_Stock_Retroative_Position WHERE stre_comp_name = $1",
                 {station});
    std::vector<db::Value> params{station, db::Value(kDirectSaleFamily)};
    std::string insert =
        "INSERT INTO Report_Stock_Retroative_Position (stre_prod_fkey, stre_comp_name, stre_saldo,"
        " stre_reservado, stre_disponivel, stre_custo) SELECT Product.prod_pkey, $1,"
        " COALESCE(Stock.stoc_actu_qty, 0) + COALESCE(Stock.stoc_lock_qty, 0),"
        " COALESCE(Stock.stoc_lock_qty, 0), COALESCE(Stock.stoc_actu_qty, 0), 0"
        " FROM Stock INNER JOIN Product ON Product.prod_pkey = Stock.stoc_prod_fkey"
        " WHERE COALESCE(Product.prod_fal3_fkey, '') <> $2";
    if (!vb::Trim(filter.condition).empty()) {
      insert += " AND (" + shifted(filter.condition, params.size()) + ")";
      params.insert(params.end(), filter.params.begin(), filter.params.end());
    }
    conn.execute(insert, params);

    Marn_Generic::BeginWork("Gerando dados...");
    db::Recordset rs = conn.open(
        "SELECT prod_bar__code, prod_desc, fact_desc, prod_unit, stre_reservado, prod_buy__pric,"
        " stre_saldo, prod_prco_fkey, prod_prmo_fkey, stre_prod_fkey"
        " FROM Report_Stock_Retroative_Position"
        " INNER JOIN Product ON prod_pkey = stre_prod_fkey"
        " INNER JOIN Factory ON fact_pkey = prod_fact_fkey"
        " INNER JOIN FamilyL3 ON fal3_pkey = prod_fal3_fkey"
        " WHERE stre_comp_name = $1" +
            (sOrderBy.empty() ? std::string() : " ORDER BY " + sOrderBy),
        {station});

    grid.Clear();
    grid.SetCols(11);
    grid.SetRows(1);
    struct Header {
      const char* caption;
      int width;
      int alignment;
    };
    const Header headers[] = {
        {"Código", 1300, ui::flexAlignLeftCenter},     {"Produto", 2650, ui::flexAlignLeftCenter},
        {"Fabricante", 2300, ui::flexAlignLeftCenter}, {"UN", 350, ui::flexAlignCenterCenter},
        {"Custo", 900, ui::flexAlignRightCenter},      {"Saldo", 900, ui::flexAlignRightCenter},
        {"Total", 900, ui::flexAlignRightCenter},      {"Reserv.", 900, ui::flexAlignRightCenter},
        {"C", 300, ui::flexAlignCenterCenter},         {"M", 300, ui::flexAlignCenterCenter},
        {"Prod_Pkey", 0, ui::flexAlignLeftCenter}};
    for (int c = 0; c < 11; ++c) {
      Marn_Generic::SetGridHeader(grid, headers[c].caption, headers[c].width, c);
      grid.SetColAlignment(c, headers[c].alignment);
    }
    ui::ProgressBar* progress = nullptr;
    if (core::main_window() != nullptr) progress = core::main_window()->progress_bar();
    const long count = rs.RecordCount();
    if (progress != nullptr) {
      progress->SetValue(0);
      progress->SetMax(static_cast<double>(count + 1));
    }
    Cls_Stock engine;
    for (int done = 1; !rs.EOF_(); rs.MoveNext(), ++done) {
      const std::string product = core::text_of(rs, 9);
      double cost = 0;
      if (eLayout == 1) {
        const db::Value price = rs.Fields(5).Value();
        cost = price.is_null() ? 0 : price.to_double();
      } else {
        double last = 0;
        engine.GetCusto(product, sAlmx_Pkey, cost, last);
      }
      const db::Value saldo_value = rs.Fields(6).Value();
      const double saldo = saldo_value.is_null() ? 0 : saldo_value.to_double();
      const db::Value lock_value = rs.Fields(4).Value();
      Marn_Generic::SetGridCell(grid, core::trimmed(rs, 0), 0);
      Marn_Generic::SetGridCell(grid, core::trimmed(rs, 1), 1);
      Marn_Generic::SetGridCell(grid, core::trimmed(rs, 2), 2);
      Marn_Generic::SetGridCell(grid, core::trimmed(rs, 3), 3);
      Marn_Generic::SetGridCell(grid, standard(lock_value.is_null() ? 0 : lock_value.to_double()),
                                7);
      Marn_Generic::SetGridCell(grid, standard(cost), 4);
      Marn_Generic::SetGridCell(grid, standard(saldo), 5);
      Marn_Generic::SetGridCell(grid, standard(cost * saldo), 6);
      Marn_Generic::SetGridCell(grid, core::trimmed(rs, 7).empty() ? "" : "X", 8);
      Marn_Generic::SetGridCell(grid, core::trimmed(rs, 8).empty() ? "" : "X", 9);
      Marn_Generic::SetGridCell(grid, product, 10);
      if (progress != nullptr) progress->SetValue(done);
      ui::DoEvents();
    }
  }
  grid.SetVisible(true);
  Marn_Generic::EndWork();
}

}  // namespace stock
