// The invoice console's filter: the state of its filter panel, with every key already read out of
// its list, turned into the search conditions of the console's queries. Every key, list entry,
// typed text and seller restriction reaches the statement as a bound parameter ("?" in the
// condition text), never as SQL text. The conditions name the tables of the outgoing document
// (aliased Fiou), its extension, movement type and customer, and, in their item-level form, the
// item row with its product and CFOP.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/value.h"
#include "platform/vb/datetime.h"

namespace invoicing::console {

// The page of the console's tab control: the document list, the item list, the analyses, or a
// page without a list.
enum class ConsolePage : int { Documents = 0, Items = 1, Analyses = 2, Other = 3 };

enum class PeriodDate { None, Issue, Exit, RealExit };
enum class ExWorks { All, Only, None };

// What the filter panel holds at the moment of a query. Positions count from 0 as in the lists;
// a position's key is only read when the position selects an entry.
struct FilterPanel {
  int branch_position = 0;  // 0 "<TODOS>"
  int branch_count = 0;     // entries in the branch list, "<TODOS>" included
  std::string branch;
  std::optional<vb::DateTime> period_start, period_end;
  PeriodDate period_date = PeriodDate::Issue;
  std::string status_text;  // the status list's text: "4 - IMPRESSA OU AUTORIZADA", "<TODOS>"
  int series_position = 0;
  std::string series;
  int terms_position = 0;  // 0 all, 1 without plan, 2 and up a plan
  std::string terms;
  bool addressees_are_suppliers = false;
  std::vector<std::string> addressees;
  bool seller_restricted = false;               // the user may see only some sellers' documents
  std::vector<std::string> seller_restriction;  // those sellers (none: no document)
  bool sellers_by_register = false;             // match the customer's sellers, not the document's
  std::vector<std::string> sellers;
  std::string note_number;    // as typed
  int movement_position = 0;  // 0 all, 1 sales, 2 returns, 3 both, 4 and up one type
  std::string movement_type;
  std::string product;
  std::string partial_description;
  std::string cfop;
  bool invoicing_cfops = false;
  std::vector<std::string> makers;
  int unit_position = 0;
  std::string unit;
  std::string sales_order;
  std::string voucher;
  int state_position = 0;
  std::string state;
  int customer_type_position = 0;
  std::string customer_type;
  std::vector<std::string> carriers;
  std::vector<std::string> vehicles;
  ExWorks ex_works = ExWorks::All;
  int product_type_position = 0;  // 0 all, 1 without type, 2 and up one type
  std::string product_type;
  ConsolePage page = ConsolePage::Documents;
};

// Groups of conditions a caller leaves out because it states them itself.
struct FilterOptions {
  bool skip_period = false;
  bool skip_movement = false;
  bool item_level = false;  // the product conditions' item form on a page without a list
  bool skip_makers = false;
};

// Search conditions joined by AND, without WHERE, each "?" standing for the next parameter.
struct Conditions {
  std::vector<std::string> parts;
  std::vector<db::Value> params;
  // The note number as the condition used it (zero-filled to ten), for the note box.
  std::string padded_note;

  bool empty() const { return parts.empty(); }
  std::string text() const;
  void add(std::string condition, std::vector<db::Value> values = {});
};

Conditions Montar_Filtro(const FilterPanel& panel, const FilterOptions& options = {});

// The keys of a seller restriction answered by the flow procedure as SQL literals separated by
// commas ("'01001', '01002'"), read back into plain keys so they can be bound.
std::vector<std::string> seller_restriction_keys(const std::string& literals);

// Keys bound as one text that the server splits back with string_to_array(?, chr(31)).
db::Value key_list(const std::vector<std::string>& keys);

// A statement whose "?" marks (outside quoted texts) become $1, $2 ... in order.
std::string numbered_statement(const std::string& sql);

// The document period's bounds: from the start day's first instant to before the day after
// the end day (the start day when no end is given).
std::pair<vb::DateTime, vb::DateTime> day_bounds(vb::DateTime start,
                                                 std::optional<vb::DateTime> end);

}  // namespace invoicing::console
