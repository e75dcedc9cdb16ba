#include "fiscal/nota_fiscal_reapportion.h"

#include <vector>

#include "core/Cls_Record.h"
#include "core/marn_generic_data.h"
#include "core/recordset_fields.h"
#include "fiscal/Cls_NotaFiscal.h"
#include "fiscal/nota_fiscal_apportion.h"
#include "fiscal/nota_fiscal_document_store.h"

namespace fiscal::nf {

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
  const vb::Currency zero;
  const vb::Currency base = money_of(head, "base");
  if (base <= zero) return;
  const vb::Currency freight = money_of(head, "fiou_tran_valu");
  const vb::Currency discount = money_of(head, "fiou_disc_valu");
  const vb::Currency expenses = money_of(head, "fiou_desp_acce");
  if (freight <= zero && discount <= zero && expenses <= zero) return;

  std::vector<std::string> keys;
  std::vector<vb::Currency> values, relief;
  for (; !items.EOF_(); items.MoveNext()) {
    keys.push_back(core::text_of(items, "fiot_pkey"));
    values.push_back(money_of(items, "fiot_unit_pric") * money_of(items, "fiot_qty"));
    relief.push_back(money_of(items, "fiot_desoneracao_icms") +
                     money_of(items, "fiot_desoneracao_pis") +
                     money_of(items, "fiot_desoneracao_cofins"));
  }
  const auto freight_shares = apportion(values, base, freight);
  const auto discount_shares = apportion(values, base, discount);
  const auto expense_shares = apportion(values, base, expenses);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    vb::Currency discount_total = discount_shares[i] + relief[i];
    if (discount_total <= zero) discount_total = zero;
    Cls_Record r;
    r.Edit("Fiscal_Document_Out_Item", {{"fiot_pkey", db::Value(keys[i])}});
    r.Fd("fiot_frete_rateado_valor", db::Value(freight_shares[i]), Cls_Record::kCurrency);
    r.Fd("fiot_desconto_rateado_valor", db::Value(discount_total), Cls_Record::kCurrency);
    r.Fd("fiot_desp_acc_rateado_valor", db::Value(expense_shares[i]), Cls_Record::kCurrency);
    r.CreateSQL();
    Marn_Generic::ExecuteSQL(r.SQL(), nullptr, Marn_Generic::adExecuteNoRecords);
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
