// ItemTaxDocument: what the items of one fiscal document share while their taxes are computed:
// the connection, and the facts they look up, each read once for the document and kept for all
// its items: interstate rate pairs, the products' fiscal columns, the three PIS/COFINS base
// settings, the branch's ICMS switch, the server's year and the formulas' versions. Items of
// one document hold one instance; an item made on its own gets one of its own.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "fiscal/item_tax/item_tax_formulas.h"
#include "platform/db/value.h"
#include "platform/vb/currency.h"

namespace db {
class Connection;
}

namespace fiscal {

// The product columns the item tax model reads.
struct ItemTaxProduct {
  std::string fisc_clas;  // prod_fisc_clas, trimmed
  bool service = false;   // prod_service
  double defa_tax1 = 0;   // prod_defa_tax1
  double aliquota_pis = 0;
  double aliquota_cofins = 0;
};

// The further product columns the document's calculation reads past the item model's (its
// set-up and the IBS/CBS classification), read by the same statement.
struct DocumentProductRow {
  std::string fisc_clas;      // prod_fisc_clas, trimmed
  bool fabricado = false;     // prod_fabricado (NULL, empty and 0 false)
  std::string diferenciador;  // prod_diferenciador_fiscal, trimmed
  db::Value perc_iva;         // prod_perc_iva as stored
  std::string ibscbs_cst;     // prod_IBSCBS_cstic_id as stored, NULL as ""
  std::string ibscbs_class;   // prod_IBSCBS_cClassTrib as stored, NULL as ""
};

struct InterstateRates {
  double icms = 0;
  double fcp = 0;
};

// How a destination state computes the DIFAL of a sale to a buyer who is not an ICMS
// contributor (DIFAL_Base_UF): the single base, the double base, or a state the table does not
// know (no row, or a value no method has).
// The DIFAL method of a destination state (DIFAL_Base_UF.dfuf_base_dupla 0, 1, 2): the single
// base; the double base with the whole internal rate less the origin's ICMS; the double base with
// the difference between the internal and the interstate rates on it.
enum class DifalBase { Single, Double, DoubleRateDifference, Unknown };

class ItemTaxDocument {
 public:
  // On the session's connection.
  ItemTaxDocument();
  explicit ItemTaxDocument(db::Connection& connection);
  ~ItemTaxDocument();

  db::Connection& connection() { return *connection_; }

  // The product's row; nullopt when there is none. A NULL service flag raises an error.
  const std::optional<ItemTaxProduct>& product(const std::string& prod_pkey);
  // Reads the rows of every key not read yet with one query (a document's items at once),
  // with the columns product_row gives.
  void load_products(const std::vector<std::string>& prod_pkeys);
  // Takes the product's row from a read its caller already made (a form that reads its lines'
  // products once for several users): `columns` by lower-case name as load_products reads
  // them, nullptr for a key without a product. A key already known is kept as it was.
  void put_product(const std::string& prod_pkey,
                   const std::map<std::string, db::Value, std::less<>>* columns);
  // The further columns of the product (keys without regard to case), its row read with
  // load_products when it was not yet; nullptr for a key without a product.
  const DocumentProductRow* product_row(const std::string& prod_pkey);
  // Load_Aliquota_Interestadual for the pair and NCM digits, once per document.
  InterstateRates rates(const std::string& uf_origem, const std::string& uf_destino,
                        const std::string& ncm);
  // GetSetting(key) is "1", for the three base settings of PIS and COFINS.
  bool setting_on(const std::string& key);
  // `site_icms_simples` of the branch whose `site_code` is `filial`.
  bool site_icms_simples(const std::string& filial);
  // The same flag from a read of the site's row its caller already made.
  void put_site_icms_simples(const std::string& filial, bool on) { sites_[filial] = on; }
  int server_year();
  // The destination state's DIFAL method for a non-contributor (DIFAL_Base_UF); the whole table
  // is read once per document.
  DifalBase difal_base(const std::string& uf_destino);
  std::string formula_version(const std::string& formula_id);
  // The session's runner; raises a clear error when none is installed.
  ItemFormulaRunner& formulas(const std::string& formula_id);

  // How many statements this document has sent (the benchmark's round trips).
  long queries() const { return queries_; }

 private:
  // The product columns as load_products reads them, in its SELECT list's order after the key.
  struct ProductValues {
    db::Value fisc_clas, service, defa_tax1, aliquota_pis, aliquota_cofins, fabricado,
        diferenciador, perc_iva, ibscbs_cst, ibscbs_class;
  };
  // Keeps the row for every key of `keys` (one product, the keys differing at most in case).
  void keep_row(const std::string& folded, const std::vector<std::string>& keys,
                const ProductValues& v);

  db::Connection* connection_;
  std::map<std::string, std::optional<ItemTaxProduct>> products_;
  // By the key lower-cased; keys read with no product hold nullopt.
  std::map<std::string, std::optional<DocumentProductRow>> rows_;
  std::map<std::tuple<std::string, std::string, std::string>, InterstateRates, std::less<>> rates_;
  std::map<std::string, bool> settings_;
  std::map<std::string, bool> sites_;
  std::optional<int> year_;
  std::optional<std::map<std::string, long, std::less<>>> difal_bases_;
  std::map<std::string, std::string> versions_;
  std::unique_ptr<ItemFormulaRunner> runner_;
  long queries_ = 0;
};

}  // namespace fiscal
