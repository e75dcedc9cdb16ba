// The IBS and CBS inputs of every item of an outgoing document: whether each tax is computed,
// the situation code and classification (the movement type's for every item, else each
// product's own), and what the classification says: the codes of the regular-taxation group
// (always the product's own) and the rate reductions. The item computes the amounts.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fiscal/item_tax/Cls_NotaFiscal_Item.h"
#include "fiscal/item_tax/item_tax_document.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"

namespace fiscal::nf {

// A product's own IBS/CBS codes, as text ("" when none).
struct ProductIbsCbs {
  std::string cst;
  std::string class_trib;
};

// What a classification row says; a classification without a row says no group and 0, 0.
struct ClassTribRow {
  bool regular_group = false;
  double pRedIBS = 0;  // read with two decimals, cut
  double pRedCBS = 0;
};

// The look-ups of the step, each key read once per document. `load_products` and
// `load_classifications` read many keys with one query; a key not loaded is read on its own.
class IbsCbsRegisters {
 public:
  // With the items' document, the products' codes come from the rows it read for the items.
  explicit IbsCbsRegisters(db::Connection& connection, ItemTaxDocument* document = nullptr)
      : connection_(&connection), document_(document) {}

  void load_products(const std::vector<std::string>& prod_pkeys);
  void load_classifications(const std::vector<std::string>& class_tribs);
  ProductIbsCbs product(const std::string& prod_pkey);
  ClassTribRow classification(const std::string& class_trib);
  // How many queries the look-ups have sent.
  long queries() const { return queries_; }

 private:
  db::Connection* connection_;
  ItemTaxDocument* document_;
  std::map<std::string, ProductIbsCbs> products_;
  std::map<std::string, ClassTribRow> classes_;
  long queries_ = 0;
};

// The movement type's switches and codes, read once. A Null switch raises Invalid use of Null
// (94) when it is read, ending the calculation.
struct MovementIbsCbs {
  std::string calc_ibs;  // "True" or "False"
  std::string calc_cbs;
  std::string cst;  // trimmed; "" lets each item take its product's
  std::string class_trib;

  static MovementIbsCbs of(const db::Recordset& moty);
};

// Sets the item's IBS/CBS inputs. With no classification the regular-taxation codes and the
// reductions keep what the item held.
void classify_ibscbs(Cls_NotaFiscal_Item& item, const MovementIbsCbs& moty,
                     IbsCbsRegisters& registers);

}  // namespace fiscal::nf
