// Stock reservations: a quantity of a product, serial and warehouse held for exactly one origin
// (card, checklist, sales-order item, production-order line or service-order item). The
// operations write Stock_Lock only; the server moves the balance row's free and reserved
// quantities with every write of a reservation. They run on the session's connection inside
// the caller's transaction, trap nothing and never ask the user anything.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/collection.h"
#include "platform/vb/currency.h"

namespace stock {

// The origin of a reservation; the first non-empty one (trimmed) in this order counts.
struct ReservationOrigin {
  std::string sCard_Pkey;
  std::string sClci_Pkey;
  std::string sSeli_Pkey;
  std::string sPoit_Pkey;
  std::string sOsit_Pkey;
};

// One reservation of a batch: Add_Lock's arguments, the serial it writes back and its result.
struct LockRequest {
  std::string sProd_Pkey;
  double dQtde = 0;
  std::string sSeri_Numb;  // an empty serial becomes "0", as Add_Lock writes it back
  ReservationOrigin origin;
  std::string sAlmx_Pkey;
  bool bReserved = false;  // what Add_Lock would have returned
};

// One reservation a batch releases: Clear_Lock's arguments, serial "0".
struct LockRelease {
  std::string sProd_Pkey;
  ReservationOrigin origin;
  std::string sAlmx_Pkey;  // empty: every warehouse
};

class Stock_Reservations {
 public:
  // Reserves dQtde for the origin, adding to the origin's row when it has one. An empty serial
  // becomes "0" (written back) and its balance row is created when missing. True also for
  // services and direct-sale products, which reserve nothing; false, with nothing written,
  // when no balance row can hold the reservation. A negative or non-finite quantity raises.
  bool Add_Lock(const std::string& sProd_Pkey, double dQtde, std::string& sSeri_Numb,
                const std::string& sCard_Pkey, const std::string& sClci_Pkey,
                const std::string& sSeli_Pkey, const std::string& sPoit_Pkey,
                const std::string& sAlmx_Pkey, const std::string& sOsit_Pkey);
  // Add_Lock for every request, with the same rows and results as calls one after the other in
  // the requests' order (requests of one origin on one balance row add up), in a fixed number
  // of statements: the posting locks of every product and warehouse are taken at once, in
  // their sorted order. A negative or non-finite quantity raises before anything is written.
  void Add_Locks(std::vector<LockRequest>& requests);
  // Sets the origin's reservation to 0 in the warehouse, or in every warehouse when the key is
  // empty. False only when a warehouse was given, the product has a balance row there and the
  // origin holds no reservation on it.
  bool Clear_Lock(const std::string& sProd_Pkey, std::string& sSeri_Numb,
                  const std::string& sCard_Pkey, const std::string& sClci_Pkey,
                  const std::string& sSeli_Pkey, const std::string& sPoit_Pkey,
                  const std::string& sOsit_Pkey, const std::string& sAlmx_Pkey);
  // Clear_Lock of serial "0" for every release, with the same rows as calls one after the
  // other, in a fixed number of statements: the posting locks of every product and warehouse
  // are taken at once, in their sorted order.
  void Clear_Locks(const std::vector<LockRelease>& releases);
  // What the sales order already holds of the product in the warehouse: the reservation of
  // its first item of that product and warehouse that has no serial and is not in the
  // collection (the items the caller has handled already) or, with an empty collection, that
  // has the serial given (no serial when none is given). 0 when no item matches or it holds
  // nothing. An absent collection is made empty in the caller's variable.
  vb::Currency GetLock_Qty_SellOrder_Specific(
      const std::string& sVivi_Pkey, const std::string& sProd_Pkey, const std::string& sSeri_Numb,
      const std::string& sAlmx_Pkey, std::optional<vb::CollectionOf<std::string>>& colSeli_Pkey);
  // What one sales-order item holds (its first reservation row); 0 for an empty key.
  double GetLock_Qty_SellOrder_Iten_Specific(const std::string& sSeli_Pkey,
                                             const std::string& sProd_Pkey,
                                             const std::string& sAlmx_Pkey);
};

}  // namespace stock
