// The reservation of one new line of a saved order (internal to the order's save).
#pragma once

#include <string>
#include <vector>

#include "platform/vb/datetime.h"

namespace sales {

struct SaveContext;

// What the reservation of one new line needs.
struct LineReservation {
  std::string product;
  double quantity = 0;  // Qty_Total less what was invoiced
  std::string serial;
  std::string line_key;
  vb::DateTime planned_date;  // the factory date, else the delivery date
  std::string warehouse;
  std::string requisition_memo;
  std::string project;
  int sequence = 0;
};

// Reserves the line's quantity; on a shortage, the rest by the product's shortage action
// (negative stock, a purchase requisition or a production order for the missing part). False
// when it could not; `error` then holds the failure's number and text, when one was raised.
bool Empenhar_Item(SaveContext& ctx, const LineReservation& line, std::string& error);
// Empenhar_Item for every line, the stock written in one batch after all are planned; false
// as soon as one line could not be reserved (nothing of the batch is then to be kept).
bool Empenhar_Itens(SaveContext& ctx, const std::vector<LineReservation>& lines,
                    std::string& error);

}  // namespace sales
