// The statements and the posting of the manual stock adjustment: the product and serial-number
// look-ups of its screen, the movement types it offers, and the posting of a list of
// adjustment lines as stock movements, all in one transaction that takes the posting locks of
// every product and warehouse of the list before it reads a balance.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/datetime.h"

namespace stock::adjustment {

// The four operations, by the captions stored in the lines.
inline constexpr const char* kAdd = "SOMAR";
inline constexpr const char* kSubtract = "SUBTRAIR";
inline constexpr const char* kSetAvailable = "AJUSTAR O DISPONÍVEL";
inline constexpr const char* kSetPhysical = "AJUSTAR O FÍSICO";

struct AdjustProduct {
  std::string key, code, description, unit, type;
  double minimum = 0;
};
std::optional<AdjustProduct> product_by_code(db::Connection& conn, const std::string& code);
std::optional<AdjustProduct> product_by_key(db::Connection& conn, const std::string& key);
// Whether the product has any lot.
bool has_lots(db::Connection& conn, const std::string& product);

// The warehouse balance of a serial (or lot) number: its product and warehouse; where the
// number lies in several, one with a balance first, then in key order of the warehouse.
struct SerialPlace {
  std::string product, code, description, warehouse, warehouse_description, number;
  double balance = 0;
};
std::optional<SerialPlace> serial_place(db::Connection& conn, const std::string& number);

struct MovementType {
  std::string key, code, description, kind;
};
// The active types that move stock and issue no fiscal document, in key order; with
// `transfers_only`, those marked for warehouse transfers.
std::vector<MovementType> adjustment_movement_types(db::Connection& conn,
                                                    bool transfers_only = false);

struct Line {
  std::string product, description;
  std::string warehouse;
  std::string operation;  // one of the four captions
  double quantity = 0;    // the quantity, or the target of a set operation
  double cost = 0;
  vb::DateTime date;
  std::string document, remark;
  std::string lot;     // "SOMAR" and "SUBTRAIR" only
  std::string expiry;  // "yyyy-MM-dd" of an entry lot, "" for none
};

struct Run {
  std::string entry_type, exit_type;
  bool date_is_now = false;   // "STOCK_LOCK_RETR": every movement at the moment of posting
  bool exact_time = false;    // the line's date and time as given (else its day at server time)
  bool skip_negative = true;  // skip what would go negative; else the engine refuses it whole
};

struct Result {
  bool negative_allowed = false;  // the exit type may leave the stock negative
  int posted = 0;
  int skipped = 0;  // lines that would have left the stock negative
};

// Posts the lines in list order in one transaction on the session's connection. A line whose
// exit would take more than the available quantity, or whose result would leave the physical
// quantity below zero, is skipped when the exit type does not allow negative stock. A
// movement the engine refuses raises std::runtime_error naming the product, and nothing of
// the list is posted.
Result post_adjustment(const std::vector<Line>& lines, const Run& run);

// The kardex memo of a line: the remark, the operation and, for a set operation, the target.
std::string kardex_memo(const Line& line);

// Whether the user's key is one of the keys listed in the setting (any separator, any case).
bool listed_supervisor(const std::string& setting, const std::string& user);

// The product's NCM ("" when none or no such product).
std::string product_ncm(db::Connection& conn, const std::string& product_key);

}  // namespace stock::adjustment
