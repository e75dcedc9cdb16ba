// The import-cost lines of an outgoing document (one installation's CSV of imported parts and
// their expenses), their links to the document's items, and the recalculation that turns them
// into the unit costs of the items' kardex movements.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace custom::import_cost {

// One line of the file, fields 1 to 12 as read (numbers as their texts).
struct FileLine {
  std::string manufacturer, invoice, quantity, part_number, description, fob, freight_agent,
      storage, grh, siscoserv, clearance, total;
};
// The file's lines, the header dropped, read one at a time after the file was measured against
// the limit of imported files (8-bit text). A line with fewer than twelve fields, or a number
// field (quantity and amounts: digits whose right-most "," or "." is the decimal mark, never
// negative nor empty) that is not one, raises std::runtime_error naming the line and column.
std::vector<FileLine> read_file(const std::filesystem::path& path);

// Replaces the document's lines with the file's, unlinked, in one transaction.
void replace_lines(db::Connection& conn, const std::string& fiou,
                   const std::vector<FileLine>& lines);

// The document's lines with their linked items, in the file's order, as the form's grid shows
// them (columns: item key, item sequence, item code, line id, manufacturer, invoice, quantity,
// item quantity, part number, description, FOB, freight agent, storage, GRH, SISCOSERV,
// clearance, grand total).
db::Recordset lines(db::Connection& conn, const std::string& fiou);

// The one item of the document whose product the document's supplier lists under the part
// number; none when no item or several are.
struct Item {
  std::string key, code;
  double sequence = 0, quantity = 0;
};
std::optional<Item> item_by_part_number(db::Connection& conn, const std::string& fiou,
                                        const std::string& part_number);
std::optional<Item> item(db::Connection& conn, const std::string& fiot);
// The document's items no line links to, by sequence, for the hand link.
db::Recordset free_items(db::Connection& conn, const std::string& fiou);
// Links the line to the item (empty: unlinks it).
void link(db::Connection& conn, long long line_id, const std::string& fiot);

// What the recalculation of one line works with.
struct CostLine {
  std::string item;
  double freight_agent = 0, storage = 0, grh = 0, siscoserv = 0, clearance = 0, total = 0;
};
struct Outcome {
  bool done = false;
  std::string error;
};
// Writes each linked item's unit cost on its kardex movement, replays the product's kardex in
// its warehouse from the movement and records an event with the formula, all in one
// transaction framed by a start and an end event; on a failure nothing is changed and an error
// event says why.
Outcome recalculate(const std::string& fiou, const std::vector<CostLine>& lines);

}  // namespace custom::import_cost
