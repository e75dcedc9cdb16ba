#include "sales/price_lists/price_list_derivation.h"

#include <memory>
#include <vector>

#include "core/data/marn_generic_transaction.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "sales/price_lists/price_list_store.h"

namespace sales::price_lists {

namespace {

constexpr const char* kBranches[] = {"007", "006", "005", "004"};
constexpr const char* kIssuingBranch = "002";

struct ItemTaxes {
  vb::Currency ipi, st;
};

// The IPI and ICMS-ST of one unit of the product at the replacement cost raised by the
// percentage, sold from the issuing branch to the state under the movement type.
ItemTaxes taxes_of(const BaseItem& item, const Derivation& d, const std::string& state) {
  fiscal::Cls_NotaFiscal doc;
  doc.Moty_Pkey(d.movement_key);
  doc.Estado_Destino(state);
  doc.Pais_Destino("BRASIL");
  auto line = std::make_shared<fiscal::Cls_NotaFiscal_Item>(doc.Item_Document());
  line->Prod_Pkey(item.product);
  line->IPI_Aliquota(item.ipi_rate);
  line->ISS_Aliquota(vb::Currency());
  line->Quantidade(vb::Currency::from_units(1));
  const vb::Currency unit =
      item.replacement_cost *
      (vb::Currency::from_units(1) + d.cost_percent / vb::Currency::from_units(100));
  line->Unitario(vb::round_by_rule(unit, 2, vb::RoundingRule::HalfEven).to_double());
  line->Situacao_Tributaria_A(item.origin);
  doc.Add_Item(line);
  doc.CalculateBuffer(true, false, "", {}, true, kIssuingBranch);
  const auto& calculated = doc.Item(1);
  return {calculated->IPI_Valor(), calculated->ICMS_Valor_Subst_Tributaria()};
}

std::string currency(vb::Currency v) { return vb::Format(vb::Variant(v), "CURRENCY"); }

std::string status_of(size_t i, const std::string& branch) {
  return "Filial " + std::to_string(i + 1) + " de " + std::to_string(std::size(kBranches)) + " - " +
         branch_alias(branch);
}

// The branch's list standing for numbered list `m`, rebuilt under its number.
long rebuild(const std::string& branch, const std::string& state, int m,
             const std::string& description, const std::string& observation) {
  const long number = Preparar_Lista_Filial(m, branch);
  Criar_Lista_Preco({.number = number,
                     .name = branch_list_name(branch, state, description),
                     .branch = branch,
                     .replaced = m,
                     .observation = observation});
  return number;
}

// The list standing for 5: every active product at price 5 plus its IPI and ICMS-ST; false
// when it has no items. An ICMS-ST of zero or less adds nothing, as the item's note shows.
bool fill_base_list(long list, const std::string& state, const Derivation& d,
                    const std::string& status, const DerivationProgress& progress) {
  fill_with_active_products(list);
  const std::vector<BaseItem> items = base_list_items(list);
  const int total = static_cast<int>(items.size());
  for (int n = 0; n < total; ++n) {
    const BaseItem& item = items[n];
    progress(status, item.code + " - " + item.description, n + 1, total);
    const ItemTaxes t = taxes_of(item, d, state);
    const vb::Currency st = t.st > vb::Currency() ? t.st : vb::Currency();
    set_item_price_noted(list, item.product, item.price5 + t.ipi + st,
                         "Lista 5: " + currency(item.price5) + " | IPI: " + currency(t.ipi) +
                             " | ICMS-ST: " + currency(st));
  }
  return total > 0;
}

}  // namespace

void derive_branch_lists(const Derivation& d, const ListDescriptions& descriptions,
                         const DerivationProgress& progress) {
  require_list_right();
  Marn_Generic::TransactionScope tx("frmDravo_Lista_Preco.cmdPreco_Click()");
  for (int k = 4; k >= 1; --k) derive_numbered_price(k, 5, d.markups[k - 1], Cents::Kept);
  for (size_t i = 0; i < std::size(kBranches); ++i) {
    const std::string branch = kBranches[i];
    const std::string state = branch_state(branch);
    const std::string status = status_of(i, branch);
    progress(status, "", 0, 1);
    const long base = rebuild(branch, state, 5, descriptions[4], descriptions[4]);
    // A branch without active products keeps its lists 4 to 1.
    if (!fill_base_list(base, state, d, status, progress)) continue;
    const std::string base_name = list_name(base);
    for (int k = 4; k >= 1; --k) {
      progress(status + " - Gerando Lista " + std::to_string(k), "", 0, 1);
      const long list = rebuild(branch, state, k, descriptions[k - 1], base_name);
      derive_list(list, base, d.markups[k - 1], false);
    }
  }
  tx.commit();
}

}  // namespace sales::price_lists
