// Reservation audits: reservation rows checked against what their origins still need and
// rewritten through the reservation operations (sales-order items) or the production order
// core (production lines). Runs on the session's connection in the caller's transaction, if
// any, and opens none of its own: each correction is stored as it is made. Nothing here asks
// the user anything; the walks hand their progress to the caller (the screens show it in a
// label and a bar: stock/screens/reservation/reservation_audit_screen.h).
#pragma once

#include <functional>
#include <string>

namespace stock {

// The production order core's re-reservation of a production order's component lines (every
// line when the line key is empty). The production area installs it in the session; without
// it, an audit that meets a production reservation or order raises.
struct ProductionReservationServices {
  std::function<void(const std::string& sPror_Pkey, const std::string& sPoit_Pkey)> Ajustar_Empenho;
};
ProductionReservationServices& production_reservation_services();

// Where a walk shows its progress: a caption, and a bar over a number of steps (from 0 again
// when `reset`) moved to each step. Any member may be empty. After each step the screen
// repaints.
struct AuditProgress {
  std::function<void(const std::string& text)> caption;
  std::function<void(double max, bool reset)> start;
  std::function<void(double value)> value;
};

// A service's reservations are all set to 0; a production line is re-reserved by the
// production order core; a sales-order item's reservation is set to what the item still has
// to deliver (released when nothing). Card, checklist and service-order rows are left alone,
// and so is a key, item or line that no longer exists.
void Clear_Lost_Lock(const std::string& sStol_Pkey);

// Every reservation of a production line through Clear_Lost_Lock, then the picking-complete
// mark of every order with an invoiced or cancelled picking and no reservation row left on
// any line. The progress goes to `progress` and to the main window's status text.
void Auditar_Empenhos(const AuditProgress& progress);

// Every open sales-order item: released when its order's type moves no stock or its quantity
// is negative; otherwise, when what the product holds reserved in the item's warehouse differs
// from the item's pending quantity, released and reserved again for that quantity (nothing is
// reserved for a direct-sale product).
void SellOrder_Lock_Audit(const AuditProgress& progress);

// Every production order with a quantity still to produce and its picking not complete is
// re-reserved by the production order core, all its lines at once.
void OP_Lock_Audit(const AuditProgress& progress);

}  // namespace stock
