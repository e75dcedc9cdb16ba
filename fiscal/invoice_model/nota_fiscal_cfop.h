// The CFOP of every item of an outgoing document, from four sources in rising precedence: the
// movement type's columns, the product's fiscal histories (sales only), the movement type's
// fiscal history and the item's exception. A later source replaces what an earlier one chose;
// a CFOP that no source sets is what the caller gave the item. Also the list of the CFOPs of a
// saved document.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "fiscal/item_tax/Cls_NotaFiscal_Item.h"
#include "platform/db/recordset.h"

namespace fiscal::nf {

// Where the document goes, by the tests every closing step uses.
struct Destination {
  std::string state;  // the destination state, upper-cased
  bool within_state;  // ... equal to the origin state
  bool abroad;        // the country is not exactly "BRASIL" (an empty one counts as abroad)

  static Destination of(const std::string& estado_destino, const std::string& uf_origem,
                        const std::string& pais_destino);
};

// The movement type's CFOP columns, trimmed; Null reads as empty.
struct MovementCfop {
  bool venda = false;
  std::string cfop_code, cfop_oust, cfop_ouco, cfop2_code;

  static MovementCfop of(const db::Recordset& moty);
};

// The CFOP columns of a fiscal history, and the use (prhi_uso) it is linked with to a product.
struct HistoryCfop {
  std::string hifs_id;
  std::string uso;
  std::string alternativo, desc;  // within the state
  std::string outs, outs_desc;    // to another state
};

// The movement type's CFOP of an item: the column for abroad, within the state or another
// state; with `services` a service item takes the destination digit (7, 5 or 6) followed by
// the services CFOP from its second character on. The description becomes empty.
void movement_cfop(Cls_NotaFiscal_Item& item, const MovementCfop& moty, const Destination& to,
                   bool services);

// Steps from the movement type and the product's histories, for one item: not a sale, or no
// histories, takes the movement type's CFOP. Otherwise each history that fits the destination
// adds its memo entry (through `add_memo`) and may give its CFOP; the last one that gives a CFOP
// wins, and an item left without a CFOP takes the movement type's column (without the services
// rule).
void product_history_cfop(Cls_NotaFiscal_Item& item, const MovementCfop& moty,
                          const Destination& to, const std::vector<HistoryCfop>& histories,
                          const std::function<void(const std::string&)>& add_memo);

// The movement type's fiscal history, when it has a CFOP for the destination's side.
void movement_history_cfop(Cls_NotaFiscal_Item& item, const HistoryCfop& history,
                           const Destination& to);

// The item's exception, taken as written (untrimmed), when it has a CFOP for that side.
void exception_cfop(Cls_NotaFiscal_Item& item, const Destination& to);

// The distinct CFOPs of a saved document's items, in order, joined with "/"; the document's own
// CFOP when the items give none; "" for a key without a document.
std::string Get_CFOP_String(const std::string& sFiou_Pkey);

}  // namespace fiscal::nf
