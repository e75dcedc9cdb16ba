// How the calculation of an outgoing document chooses an item's tax situation codes and its
// IPI, PIS and COFINS rates among the registers: the movement type's fiscal history, the item's
// exception record, (for two codes) the movement type itself, the product's fiscal histories and
// the product's own columns, in that order. Codes fall back to what the item already holds;
// rates always get a value. Every rate or percentage of a register is read the same way.
#pragma once

#include <string>

#include "fiscal/invoice_model/nota_fiscal_product_history.h"
#include "fiscal/item_tax/Cls_NotaFiscal_Item.h"
#include "platform/db/recordset.h"
#include "platform/db/value.h"
#include "platform/vb/currency.h"

namespace fiscal {
class Cls_NotaFiscal;
struct CalculationFrame;
}  // namespace fiscal

namespace fiscal::nf {

// A rate or percentage of a register or an exception text: SqlNumber's reading with two
// decimals, further decimals cut (7.125 reads 7.12, "7,6" 7.60, "1.234,5" 1234.50); empty, Null
// and a missing row read 0.
vb::Currency register_rate(const db::Value& value);
vb::Currency register_rate(const std::string& text);

// What the resolution of one item consults.
struct ItemSources {
  const db::Recordset* moty_history = nullptr;  // the movement type's fiscal history, if any
  const db::Recordset* moty_row = nullptr;      // the movement type row
  const ProductFiscal* product = nullptr;       // the item's product and its histories
  bool interstate = false;                      // how the product's histories are asked
  std::string destination_state;                // Estado_Destino as the document holds it
};

enum class TaxCode { CstA, CstB, Csosn, CstIpi, CstPis, CstCofins };
enum class TaxRate { Ipi, Pis, Cofins };

// The code the item gets: the movement type's fiscal history when its column is not null (a
// blank counts), else the exception field as written, else (only with `with_moty_step`, for
// CST B and CSOSN) the movement type's column, else the product's histories, else `current`
// when it is not blank, else the product's column.
std::string resolve_code(TaxCode code, const ItemSources& sources,
                         const Cls_NotaFiscal_Item_Ex& exception, const std::string& current,
                         bool with_moty_step);

// The rate the item gets. Without a fiscal history of the movement type: the exception's rate,
// else the product's histories, else the product's column. With one: its column when not null,
// else the product's column (neither the exception nor the product's histories are asked).
vb::Currency resolve_rate(TaxRate rate, const ItemSources& sources,
                          const Cls_NotaFiscal_Item_Ex& exception);

// The sources of one item in a calculation: the frame's movement type row and fiscal history,
// the item's product through the frame's cache (read on first use) and the destination state.
ItemSources item_sources(Cls_NotaFiscal& doc, CalculationFrame& frame,
                         const Cls_NotaFiscal_Item& item, bool interstate);

// Whether the operation is interstate for a code (the states differ as stored) or for a rate
// (they differ once the destination is upper-cased).
bool interstate_for_code(const Cls_NotaFiscal& doc);
bool interstate_for_rate(const Cls_NotaFiscal& doc);

// A switch of the movement type row that counts as off only when it holds false (NULL is on).
bool moty_switch_null_on(const CalculationFrame& frame, const char* column);

}  // namespace fiscal::nf
