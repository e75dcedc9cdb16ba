// The named price lists (`Produto_Lista_Preco`) and their items (`Produto_Lista_Preco_Item`):
// numbering, creation, the making of room for a branch's list under its old number, and the
// bulk fills. Named lists are numbered from 11 up, since 1 to 10 are the product's numbered
// prices. Every routine runs inside the caller's transaction; the numbering holds its lock
// until that transaction ends, so two runs never take one number.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/vb/currency.h"

namespace sales::price_lists {

// The form whose record rights allow list runs.
inline constexpr const char* kForm = "frmDravo_Lista_Preco";
// Refuses (AccessDenied) a user who may not change the price lists.
void require_list_right();

// The next number of a named list: the highest above 10 plus one, 11 for the first.
long next_list_number();

struct NewList {
  std::optional<long> number;  // none: the next number
  std::string name, branch;
  int replaced = 0;         // the numbered list it stands for within its branch
  std::string observation;  // written as it is
};
// Inserts the list row, valid from now and open-ended, created by the session's user; its
// number.
long Criar_Lista_Preco(const NewList& list);

// Deletes the branch's list that stands for numbered list `replaced` with its items and
// returns its number to be used again, so what points to it keeps pointing to the new list;
// the next number when the branch has none.
long Preparar_Lista_Filial(int replaced, const std::string& branch);

// Fills the list with every active product at price 0.
void fill_with_active_products(long list);
// Copies every item of `source` into `target` at its price raised by `percent`; with
// `two_decimals` the price is rounded to cents (halves away from zero).
void derive_list(long target, long source, vb::Currency percent, bool two_decimals);
// Sets one product's price in the list; false when the list has no item of it.
bool set_item_price(long list, const std::string& product_key, vb::Currency price);
// Sets the product's price in each of the lists, in one statement; lists without an item of it
// are left alone.
void set_item_prices(const std::string& product_key,
                     const std::vector<std::pair<long, vb::Currency>>& prices);
// The number of the branch's list standing for numbered list `replaced`, when there is one.
std::optional<long> branch_list(int replaced, const std::string& branch);

// The numbered sale prices 1 to 6 of `Product`, which the list runs write.
// Sets prices 1 to 6 of every product to 0 (lists 7 to 10 are left alone).
void reset_numbered_prices();
// Finds products by their code as the imports read it: trimmed, letter case ignored, the
// first product by key when several share a code. Reads every code once.
class ProductCodes {
 public:
  ProductCodes();
  // The product's key; empty when none.
  std::string find(const std::string& code) const;

 private:
  std::unordered_map<std::string, std::string> keys_;
};
// Writes numbered prices `first` .. `first + prices.size() - 1` of the product.
void set_numbered_prices(const std::string& product_key, int first,
                         const std::vector<vb::Currency>& prices);
// Sets numbered price `list` (1 to 5) of every product to its price `source` raised by
// `percent`: rounded to cents (halves away from zero) or kept at the column's four decimals.
enum class Cents { Rounded, Kept };
void derive_numbered_price(int list, int source, vb::Currency percent, Cents cents);

// An item of a branch's list with what its derivation from price 5 reads of the product.
struct BaseItem {
  std::string product, code, description, origin;   // code and origin trimmed
  vb::Currency ipi_rate, price5, replacement_cost;  // `prod_defa_tax2`, `prod_buy__pric`
};
// The list's items, by product key.
std::vector<BaseItem> base_list_items(long list);
// Sets one product's price and note in the list.
void set_item_price_noted(long list, const std::string& product_key, vb::Currency price,
                          const std::string& note);
// The list's name (`prolp_nome`); empty for no list.
std::string list_name(long list);
// The active sale movement types as "code - description", by description.
std::vector<std::string> sale_movement_types();

// A branch's list name: the branch code, its state, the suffix, " | " and the description of
// the numbered list it stands for.
std::string branch_list_name(const std::string& branch, const std::string& state_and_suffix,
                             const std::string& description);
// The state (`site_stat`) and short name (`site_alia`) of a branch; empty when unknown.
std::string branch_state(const std::string& branch);
std::string branch_alias(const std::string& branch);

}  // namespace sales::price_lists
