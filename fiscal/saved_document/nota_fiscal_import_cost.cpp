#include "fiscal/saved_document/nota_fiscal_import_cost.h"

#include <map>
#include <string>
#include <vector>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "platform/vb/error.h"
#include "platform/vb/rounding.h"
#include "products/pricing/Cls_Product.h"
#include "products/store/product_record_store.h"
#include "stock/posting/Cls_Stock.h"
#include "stock/posting/stock_store.h"

namespace fiscal {
namespace {

constexpr const char* kSource = "Cls_NotaFiscal.Recalcular_Custo_Importacao()";

double number(const db::Value& v) { return v.is_null() || v.is_empty() ? 0 : v.to_double(); }

struct ImportItem {
  std::string product, warehouse, kardex;
  double total = 0, icms = 0, duty = 0, quantity = 0;
};

}  // namespace

double import_unit_cost(double total, double icms, double duty, double quantity,
                        double products_value, double expenses) {
  return (total - icms + total / products_value * expenses + duty) / quantity;
}

void Cls_NotaFiscal::Recalcular_Custo_Importacao(const std::string& sFiou_Pkey,
                                                 bool bAtualizar_Custo_Reposicao) {
  db::Connection& conn = Session().Connection();
  double products_value = 0, expenses = 0;
  {
    db::Recordset rs = conn.open(
        "SELECT fiou_prod_valu, fiou_desp_acce FROM Fiscal_Document_Out WHERE fiou_pkey = $1",
        {db::Value(sFiou_Pkey)});
    if (!rs.EOF_()) {
      products_value = number(rs.Fields(0).Value());
      expenses = number(rs.Fields(1).Value());
    }
  }
  std::vector<ImportItem> items;
  {
    // The items whose kardex row exists, with its warehouse from the stock engine.
    db::Recordset rs = conn.open(
        "SELECT i.fiot_ii_valor, i.fiot_icms_valor, i.fiot_qty, i.fiot_prod_fkey, "
        "voq_digit_number(btrim(i.fiot_kard_fkey::text))::bigint::text, "
        "i.fiot_qty * i.fiot_unit_pric AS total_produto "
        "FROM Fiscal_Document_Out_Item i WHERE i.fiot_fiou_fkey = $1 "
        "AND voq_digit_number(btrim(i.fiot_kard_fkey::text)) IS NOT NULL ORDER BY i.fiot_pkey",
        {db::Value(sFiou_Pkey)});
    std::vector<ImportItem> listed;
    std::vector<std::string> kardex_keys;
    for (; !rs.EOF_(); rs.MoveNext()) {
      ImportItem item;
      item.duty = number(rs.Fields(0).Value());
      item.icms = number(rs.Fields(1).Value());
      item.quantity = number(rs.Fields(2).Value());
      item.product = core::text_of(rs, 3);
      item.kardex = core::text_of(rs, 4);
      item.total = number(rs.Fields(5).Value());
      kardex_keys.push_back(item.kardex);
      listed.push_back(std::move(item));
    }
    const std::map<std::string, std::string> warehouses =
        stock::kardex_warehouses(conn, kardex_keys);
    for (ImportItem& item : listed) {
      const auto found = warehouses.find(item.kardex);
      if (found == warehouses.end()) continue;
      item.warehouse = found->second;
      items.push_back(std::move(item));
    }
  }
  if (items.empty()) return;
  if (products_value == 0) {
    throw vb::RuntimeError(kImportCostRefused,
                           "O valor dos produtos da nota fiscal é zero: o custo de importação "
                           "não pode ser rateado.",
                           kSource);
  }
  for (const ImportItem& item : items) {
    if (item.quantity == 0) {
      throw vb::RuntimeError(kImportCostRefused,
                             "O produto " + item.product +
                                 " está na nota fiscal com quantidade zero: o custo de "
                                 "importação não pode ser calculado.",
                             kSource);
    }
  }

  Marn_Generic::TransactionScope tx(kSource);
  for (const ImportItem& item : items) {
    const double cost = vb::round_half_away(
        import_unit_cost(item.total, item.icms, item.duty, item.quantity, products_value, expenses),
        4);
    stock::set_kardex_cost(conn, item.kardex, cost);
    // The replay starts on the last day with a movement of the product before the entry's day.
    const vb::DateTime reference = stock::replay_start_before(conn, item.kardex, item.product);
    stock::Cls_Stock().Recalculate_Kardex(item.product, reference, item.warehouse);
    if (bAtualizar_Custo_Reposicao) {
      products::set_replacement_cost(conn, item.product, cost);
      std::string source = "Cálculo de Custo de Importação";
      products::Cls_Product().Gerar_Log_Custo_Reposicao(
          item.product, cost, source, "Cls_Nota_Fiscal.Recalcular_Custo_Importacao()");
    }
  }
  tx.commit();
}

}  // namespace fiscal
