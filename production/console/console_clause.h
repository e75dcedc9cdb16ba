// The production order console's filter clauses: what the filter panel and the appointment
// filter hold, turned into SQL conditions whose every value is a bound parameter. A tab's
// statement names the order Production_Order_Principal and the manufactured product
// Product_Pai; what a statement does not join (programmings, sales-order items, component lines,
// appointments) is reached through a subquery on the order, so every condition runs on every
// tab. Periods are whole days: from the start day's midnight up to, not including, the
// midnight after the end day.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/value.h"
#include "platform/vb/datetime.h"

namespace production::console {

// Conditions joined by AND; each "?" of a condition stands for its next value.
class Clause {
 public:
  void add(const std::string& condition, std::vector<db::Value> values = {});
  void append(const Clause& other);
  bool empty() const { return conditions_.empty(); }
  // The conditions joined by " AND ", the values numbered $first, $first + 1 ...
  std::string text(int first = 1) const;
  // The conditions joined by " AND " with their "?" kept, to nest in another condition.
  std::string pattern() const;
  const std::vector<db::Value>& params() const { return params_; }

 private:
  struct Condition {
    std::string text;
    size_t values = 0;
  };
  std::vector<Condition> conditions_;
  std::vector<db::Value> params_;
};

// The statements the clauses go into: what each joins decides how a condition is written.
enum class View {
  Synthetic,
  Analytic,
  Appointments,
  Programmings,
  AverageTime,  // appointments by activity and product (no sales-order item)
  LabourCost,   // orders against their invoices (no programming, appointment or product row)
};

// The console's filter panel.
struct OrderFilter {
  std::string order_number;    // txtOP, trimmed
  std::string classification;  // txtClassificacao: the classification begins with it
  std::string sales_order;     // txtNossoPedido, a LIKE pattern as typed
  std::string customer_order;  // txtPedidoCliente
  enum class Period { None, Issue, Delivery, Concluded } period = Period::None;
  std::optional<vb::DateTime> period_start, period_end;
  int position = 0;  // cboPosicao
  enum class Programmed { Both, Yes, No } programmed = Programmed::Both;
  std::vector<std::string> products;      // perProduto
  bool product_is_component = false;      // optProd_Componente
  bool grade_parent = false;              // optProduto_Pai_Grade
  std::vector<std::string> descriptions;  // cboProd_Descricao entries
  bool exclude_descriptions = false;      // optNaoExibir
  std::string followup_memo;              // txtMemoFollowUp, trimmed
  bool followup_only = false;             // chkExibirFollowuUp
  std::vector<std::string> factories;     // perFactory
  int type_index = 0;                     // cboTipoOP: 0 any, 1 none, above 1 `type`
  std::string type;
  int status_index = 0;  // cboStatusOP likewise
  std::string status;
  bool quarantine = false;  // chkQuarentena
  int routing = 0;          // cboRota: 0 both, 1 with, 2 without
};

// The appointment filter.
struct AppointmentFilter {
  std::optional<vb::DateTime> start, end;
  std::vector<std::string> equipments, technicians, activities;
  bool open_only = false;
};

Clause order_clause(const OrderFilter& filter, View view);
// Conditions on Production_Order_Moviment_Detail named without prefix; for the labour-cost
// consult, which joins no appointment, they are asked of the order's appointments.
Clause appointment_clause(const AppointmentFilter& filter, View view = View::Appointments);

// " WHERE " and the two clauses joined (nothing when both are empty), for `sql` that already
// holds `taken` parameters.
std::string where_text(const Clause& orders, const Clause& appointments, int taken = 0);
std::vector<db::Value> where_params(const Clause& orders, const Clause& appointments);

}  // namespace production::console
