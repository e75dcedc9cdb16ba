// What the product browser reaches in areas built after it: the windows it opens on the
// selected product (documents, kardex, technical sheet, stock adjustment, packagings,
// extension fields), the batch forms it hands the marked products to, and the figures of its
// computed columns that other areas own. The program's start installs each one; a window of a
// feature this version does not have says so, naming it, and changes nothing.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"

namespace products::browser {

// The product of the grid's first selected row.
struct SelectedProduct {
  std::string key;          // prod_pkey
  std::string code;         // the trimmed bar code, as the grid shows it
  std::string description;  // as the grid shows it
};
using ProductWindow = std::function<void(const SelectedProduct&)>;
using ProductList = std::function<void(const std::vector<std::string>& keys)>;

// What the label form receives: the products in grid order, each with the quantity of labels
// (1, or its physical balance when the user asked for it), and the warehouse of the grid.
struct LabelRequest {
  std::vector<std::pair<std::string, double>> products;
  std::string warehouse;
};

// The ABC bands the user confirmed (percent of the total for classes A and B).
struct AbcBands {
  double a = 80;
  double b = 15;
};

struct ProductBrowserServices {
  // Windows of other areas opened beside the browser on the selected product, listing its
  // documents of every date.
  ProductWindow invoices;           // "Notas Emitidas"
  ProductWindow purchase_orders;    // "Pedidos de Compra"
  ProductWindow ordered_balance;    // "Visualizar Saldo Encomendado"
  ProductWindow vouchers;           // "Vales Emitidos"
  ProductWindow budgets;            // "Orçamentos Emitidos"
  ProductWindow sales_orders;       // "Pedidos Venda Emitidos"
  ProductWindow production_orders;  // "OP's Emitidas"
  ProductWindow technical_sheet;    // "Ficha Técnica" (an open sheet is reused)
  ProductWindow stock_adjustment;   // "Ajuste Manual de Estoque"
  // Modal forms on the selected product.
  ProductWindow packagings;        // "Produto x Embalagem"
  ProductWindow extension_fields;  // "Dicionário Personalizado"
  // Batch forms, shown modally with the products handed to them.
  ProductList mass_change;                          // "Alterar todos os Marcados"
  ProductList price_readjustment;                   // "Reajustar Preços e Custos"
  ProductList commercial_conditions;                // "Condiçoes Comerciais"
  std::function<void(const LabelRequest&)> labels;  // "Etiquetas"
  // The browser's own batch operations whose dialogs belong to other areas.
  ProductList sheet_consolidation;      // "Consolidar e Inativar"
  ProductWindow component_replacement;  // "Substituir Componente"
  // Figures of the computed columns: the quantity on order of each product (absent: none),
  // and the ABC bands the user confirms (none: the design bands A 80 %, B 15 %).
  std::function<std::map<std::string, vb::Currency>(const std::vector<std::string>& keys)>
      ordered_quantities;
  std::function<std::optional<AbcBands>()> abc_bands;
};

// The session's services.
ProductBrowserServices& product_browser_services();

}  // namespace products::browser
