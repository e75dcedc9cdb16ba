// What a recalculated outgoing document writes back to its saved rows: each item's tax columns
// (with its shares, or its transparency values zeroed), the header's totals, nature of
// operation, memo, place codes and emission fields, the extension row's DIFAL totals, and the
// other-tax rows. Values are written as Cls_Record's kinds write them (the items' rows of a
// document bound, in one statement); everything runs inside the recalculation's transaction.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "fiscal/saved_document/nota_fiscal_document_store.h"
#include "fiscal/saved_document/nota_fiscal_reapportion.h"

namespace fiscal {
class Cls_NotaFiscal;
class Cls_NotaFiscal_Item;
}  // namespace fiscal

namespace fiscal::nf {

// The update of the item's row (by `fiot_pkey`) with its 60 computed tax columns, its
// apportioned shares when given, and its transparency values zeroed with `zero_transparency`.
std::string item_update_sql(Cls_NotaFiscal_Item& item, const ItemShares* shares = nullptr,
                            bool zero_transparency = false);

// Every item's row update (with its shares, when `shares` holds one per item, and its
// transparency values zeroed with `zero_transparency`) as one statement with the values bound,
// then the items' IBS/CBS rows deleted and, with `write_ibscbs`, inserted, a statement each.
void write_items(Cls_NotaFiscal& model, bool write_ibscbs,
                 const std::vector<ItemShares>* shares = nullptr, bool zero_transparency = false);

// The nature-of-operation text from the CFOPs just written to the document's items: the
// movement type's CFOP description when an item uses one of its CFOPs, then "/" and each other
// distinct item CFOP description not already in the text (ignoring case).
std::string nature_of_operation(const std::string& fiou_pkey);

// How the header's memo columns are written.
struct MemoTexts {
  bool write = false;  // both columns are written, an empty one as empty text
  std::string memo1, memo2;
};

// The write-back of the saved header: totals of `model`, the nature text (when not
// empty, cut to 255 characters), the memo (when `memo.write`), the IBGE and BACEN codes and the
// validated NF-e emission type and environment; `seri_modelo` is the series' model when the
// caller has read it.
void write_header(const SavedDocument& saved, Cls_NotaFiscal& model, const MemoTexts& memo,
                  const std::optional<std::string>& seri_modelo = std::nullopt);

// `seri_modelo` of the document's series, trimmed.
std::string series_model(const std::string& seri_pkey);
// Its statement, to be sent with others (db::Connection::open_together), and the model read
// from that statement's recordset.
db::Connection::Read series_model_read(const std::string& seri_pkey);
std::string series_model_of(const db::Recordset& rs);

// The extension row's DIFAL totals, final-consumer indicator and substitute's registration.
void write_extension_totals(const SavedDocument& saved, Cls_NotaFiscal& model,
                            const std::string& seri_modelo, bool customer_final_consumer,
                            int moty_nfe_indFinal);

// Every other-tax row of the document replaced by the model's other taxes.
void write_other_taxes(const std::string& fiou_pkey, Cls_NotaFiscal& model);

}  // namespace fiscal::nf
