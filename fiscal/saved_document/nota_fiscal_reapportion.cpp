#include "fiscal/saved_document/nota_fiscal_reapportion.h"

#include <algorithm>
#include <vector>

#include "core/data/Cls_Record.h"
#include "core/data/marn_generic_data.h"
#include "core/data/recordset_fields.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/invoice_model/nota_fiscal_apportion.h"
#include "fiscal/saved_document/nota_fiscal_document_store.h"

namespace fiscal::nf {

namespace {

// The shared apportionment rule (fiscal/invoice_model/nota_fiscal_apportion.h) over the exact item
// values.
std::vector<vb::Currency> shares_of(const std::vector<ShareInput>& items, vb::Currency base,
                                    vb::Currency amount) {
  std::vector<TaxDecimal> values;
  values.reserve(items.size());
  for (const ShareInput& item : items) values.push_back(item.value);
  return apportion(values, base, amount);
}

}  // namespace

std::optional<std::vector<ItemShares>> item_shares(const std::vector<ShareInput>& items,
                                                   vb::Currency base, vb::Currency freight,
                                                   vb::Currency discount, vb::Currency expenses) {
  const vb::Currency zero;
  if (items.empty() || base <= zero) return std::nullopt;
  if (freight <= zero && discount <= zero && expenses <= zero) return std::nullopt;
  const auto freight_shares = shares_of(items, base, freight);
  const auto discount_shares = shares_of(items, base, discount);
  const auto expense_shares = shares_of(items, base, expenses);
  std::vector<ItemShares> shares(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    shares[i].freight = freight_shares[i];
    shares[i].discount = std::max(discount_shares[i] + items[i].relief, zero);
    shares[i].expenses = expense_shares[i];
  }
  return shares;
}

void add_share_columns(Cls_Record& r, const ItemShares& s) {
  r.Fd("fiot_frete_rateado_valor", db::Value(s.freight), Cls_Record::kCurrency);
  r.Fd("fiot_desconto_rateado_valor", db::Value(s.discount), Cls_Record::kCurrency);
  r.Fd("fiot_desp_acc_rateado_valor", db::Value(s.expenses), Cls_Record::kCurrency);
}

void recalcular_rateios(const std::string& fiou_pkey) {
  db::Recordset items = Marn_Generic::ExecuteSQL(
      "SELECT fiot_pkey, fiot_qty, fiot_unit_pric, fiot_desoneracao_icms, fiot_desoneracao_pis,"
      " fiot_desoneracao_cofins FROM Fiscal_Document_Out_Item"
      " JOIN Product ON fiot_prod_fkey = prod_pkey WHERE fiot_fiou_fkey = $1"
      " ORDER BY fiot_sequ NULLS FIRST, fiot_pkey",
      {db::Value(fiou_pkey)});
  if (items.EOF_()) return;
  db::Recordset head = Marn_Generic::ExecuteSQL(
      "SELECT fiou_prod_valu + fiou_serv_valu AS base, fiou_tran_valu, fiou_disc_valu,"
      " fiou_desp_acce FROM Fiscal_Document_Out WHERE fiou_pkey = $1",
      {db::Value(fiou_pkey)});
  if (head.EOF_()) return;
  std::vector<std::string> keys;
  std::vector<ShareInput> inputs;
  for (; !items.EOF_(); items.MoveNext()) {
    keys.push_back(core::text_of(items, "fiot_pkey"));
    inputs.push_back(
        {TaxDecimal(money_of(items, "fiot_unit_pric")) * TaxDecimal(money_of(items, "fiot_qty")),
         money_of(items, "fiot_desoneracao_icms") + money_of(items, "fiot_desoneracao_pis") +
             money_of(items, "fiot_desoneracao_cofins")});
  }
  const auto shares =
      item_shares(inputs, money_of(head, "base"), money_of(head, "fiou_tran_valu"),
                  money_of(head, "fiou_disc_valu"), money_of(head, "fiou_desp_acce"));
  if (!shares) return;
  // One update per item, a hundred items to a round trip.
  std::string batch;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    Cls_Record r;
    r.Edit("Fiscal_Document_Out_Item", {{"fiot_pkey", db::Value(keys[i])}});
    add_share_columns(r, (*shares)[i]);
    r.CreateSQL();
    batch += r.SQL() + ";\n";
    if ((i + 1) % 100 == 0 || i + 1 == keys.size()) {
      Marn_Generic::ExecuteSQL(batch, nullptr, Marn_Generic::adExecuteNoRecords);
      batch.clear();
    }
  }
}

void reordenar_items_por_descricao(const std::string& fiou_pkey) {
  Marn_Generic::ExecuteSQL(
      "UPDATE Fiscal_Document_Out_Item SET fiot_sequ = dbo.Fc_QIX_Zero(o.position::text, 4)"
      " FROM (SELECT fiot_pkey AS item, ROW_NUMBER() OVER (ORDER BY"
      " lower(fiot_prod_desc::text) COLLATE \"pt-BR-x-icu\" NULLS FIRST,"
      " fiot_sequ NULLS FIRST, fiot_pkey) AS position"
      " FROM Fiscal_Document_Out_Item WHERE fiot_fiou_fkey = $1) o"
      " WHERE fiot_pkey = o.item",
      {db::Value(fiou_pkey)}, nullptr, Marn_Generic::adExecuteNoRecords);
}

}  // namespace fiscal::nf

namespace fiscal {

void Cls_NotaFiscal::Recalcular_Rateios(const std::string& sFiou_Pkey) {
  nf::recalcular_rateios(sFiou_Pkey);
}

void Cls_NotaFiscal::Reordenar_Items_por_Descricao(const std::string& sFiou_Pkey) {
  nf::reordenar_items_por_descricao(sFiou_Pkey);
}

}  // namespace fiscal
