// The cancellation of an outgoing fiscal document: the stock of every item comes back through
// reversal kardex rows, its lot movements go, the quantities it billed are given back to
// purchase-order, sales-order and voucher items (with their reservations rebuilt), its
// receivables go with their movements and replacement titles, and the document is marked
// cancelled (status "6"). A refusal writes nothing.
#pragma once

#include <functional>
#include <string>

namespace stock {

// Services of the areas above the stock engine that the cancellation calls, for the rows
// those areas own; they install themselves in the session. Without one, a document that needs
// it raises before anything is written.
struct OutgoingCancellationServices {
  std::function<bool(const std::string& sFiou_Pkey, bool bCloud)> cancel_cfe_sat;
  std::function<bool(const std::string& sOser_Pkey)> empenhar;
  // Finance: the document's receivables go, with their movements and replacement titles.
  std::function<void(const std::string& sFiou_Pkey)> undo_receivables;
  // Sales: the quantities the document billed go back to its order items, whose reservations
  // are rebuilt when the document's type moves stock; the first order's key is written back.
  std::function<void(const std::string& sFiou_Pkey, bool bMoves_Stock, std::string& sVivi_PKey)>
      give_back_sell_orders;
};
OutgoingCancellationServices& outgoing_cancellation_services();

// True when the undo ran to its end; false when refused (a receivable already in a CNAB file:
// the user saw why), when the document's movement type is missing, when the CF-e SAT
// cancellation failed, or when the undo failed (told to the user, nothing saved). With
// bUseTransaction the undo is one unit of work (DoTransaction: a deadlock undoes and repeats
// it); with it false the caller's transaction holds the writes and a failure raises. Either
// way the posting locks of every product it moves come first, before any balance row.
// The document's row is locked and its status read again inside the undoing transaction: a
// document another workstation cancelled meanwhile is refused (false) with nothing written.
// The CNAB refusal and that one are shown only while no transaction is open; inside a
// caller's transaction they are kept in Document_Out_Cancel_Aviso for the caller to show once
// its transaction ends.
bool Document_Out_Cancel(std::string& sFiou_Pkey, bool& bUseTransaction, bool& bReturn_SellOrder,
                         std::string& sVivi_PKey);

// The refusal of the session's last Document_Out_Cancel that an open transaction kept from
// being shown; empty when there is none.
const std::string& Document_Out_Cancel_Aviso();

}  // namespace stock
