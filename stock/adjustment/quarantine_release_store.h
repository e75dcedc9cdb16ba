// The statements of the quarantine release screen: the quarantine movement types, the lots of
// an inbound document's items and of a production order's postings with what of each is still
// in quarantine, and the release of one line, re-checked under the posting lock of its
// quarantine warehouse before the stock engine moves it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "products/labels/label_store.h"

namespace stock::quarantine_release {

struct MovementType {
  std::string key, text;
  bool exit = false, entry = false;
};
std::vector<MovementType> quarantine_movement_types(db::Connection& conn);

// One lot movement of a received item or of a production posting.
struct LotLine {
  std::string code, description, unit;  // of the item (inbound) or of the order's product
  std::string sequence;                 // production posting's sequence
  double document_quantity = 0;         // item quantity, or quantity produced
  std::string lot;
  double lot_quantity = 0;
  double unit_cost = 0;
  std::string item, movement, order, product, warehouse;  // keys; warehouse of the document
  double pending = 0;                                     // still in quarantine
  bool released = false;  // the lot left quarantine by a release already
};

struct InboundSearch {
  bool customer = false;  // the issuer is a customer, else a supplier
  std::string issuer;     // the party key (company code and code)
  std::string series, number, branch;
};
std::vector<LotLine> inbound_lots(db::Connection& conn, const InboundSearch& s);

// The order's product as "[code]-[description]" ("" when the order does not exist) and its
// lot lines in the order of their sequence.
std::string production_product(db::Connection& conn, const std::string& order_number);
std::vector<LotLine> production_lots(db::Connection& conn, const std::string& order_number);

// The party's description for an issuer key; "" when none.
std::string issuer_description(db::Connection& conn, bool customer, const std::string& key);

struct Release {
  std::string entry_type, exit_type, destination, document, released_by;
  double quantity = 0;
};
// Releases the line in one transaction: the quarantine warehouse that holds its lot, the
// pending quantity re-read under that warehouse's posting lock, then the stock engine's pair
// of movements and history row. False, with nothing written, when less is pending than asked.
bool release_line(const LotLine& line, const Release& r);

// The release history of an inbound item (else of a production posting, else all), oldest
// first: "Data", "Lote", "Qtde", "Usuário Login", "Usuário Autorização".
db::Recordset release_history(db::Connection& conn, const std::string& item,
                              const std::string& movement);

// The latest release of the line's lot (its pairing key) that still stands, "" when none.
std::string standing_release(db::Connection& conn, const LotLine& line);

struct Reversal {
  std::string reason, document, authorised_by;
};
// Reverses one release in one transaction: each of its two rows cancelled by a "C" row of
// the same type, warehouse, quantity, cost and lot (the engine's replay brings the balances
// back), and a history row of the quantity with its sign turned. False, with nothing written,
// when the release was reversed meanwhile.
bool reverse_release(const LotLine& line, const std::string& key, const Reversal& r);

// The memo of a reversal's rows.
std::string reversal_memo(const std::string& reason);

// What the release form shows of an inbound document: its code and type and its party.
struct InboundHeader {
  std::string code, supplier, customer, type;
};
std::optional<InboundHeader> inbound_header(db::Connection& conn, const std::string& key);
// The number of a production order ("" when none).
std::string production_order_number(db::Connection& conn, const std::string& key);

// The label work rows of a lot label print: blank positions 1 to start - 1 (none when start is
// 1 or less), then for each line with quantity out of quarantine (lot quantity minus pending)
// above 0 one label, or with `per_unit` that quantity rounded to a whole number (halves to
// even), numbered on from the blank positions.
std::vector<products::labels::LabelRow> label_rows(const std::vector<LotLine>& lines, long start,
                                                   bool per_unit);
// Replaces the session's rows of the label work table by `rows`, in one transaction.
void write_labels(db::Connection& conn, const std::string& session,
                  const std::vector<products::labels::LabelRow>& rows);

}  // namespace stock::quarantine_release
