#include "fiscal/invoice_model/nota_fiscal_withholding.h"

#include "core/data/recordset_fields.h"
#include "fiscal/item_tax/item_tax_decimal.h"
#include "platform/vb/strings.h"

namespace fiscal::nf {
namespace {

std::optional<vb::Currency> optional_amount(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  if (v.is_null() || v.is_empty()) return std::nullopt;
  return v.to_currency();
}

// base x rate / 100, to the cent with halves up.
vb::Currency percent_of(vb::Currency base, double rate) {
  return (TaxDecimal(base) * TaxDecimal::from_double(rate) / TaxDecimal(100))
      .round2()
      .to_currency();
}

}  // namespace

std::vector<TaxRegisterRow> read_other_tax_rows(db::Connection& connection,
                                                std::span<const db::Value> keys) {
  std::string list;
  for (const auto& key : keys) {
    const std::string text = key.text_or_empty();
    if (text.empty()) continue;
    if (!list.empty()) list += '\x1f';
    list += text;
  }
  std::vector<TaxRegisterRow> rows;
  if (list.empty()) return rows;
  db::Recordset rs = connection.open(
      "SELECT * FROM Tax WHERE taxd_pkey = ANY(string_to_array($1::text, chr(31))::citext[])"
      " ORDER BY taxd_pkey",
      {db::Value(list)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    TaxRegisterRow row;
    row.pkey = core::text_of(rs, "taxd_pkey");
    row.name = vb::Trim(rs.Fields("taxd_name").Value().to_text());
    row.hifs_id = core::trimmed(rs, "taxd_hifs_id");
    row.incide_servico = core::flag(rs, "taxd_incide_servico");
    row.incide_produto = core::flag(rs, "taxd_incide_produto");
    row.fonte_perc = rs.Fields("taxd_fonte_perc").Value().to_double();
    row.mes_perc = rs.Fields("taxd_mes_perc").Value().to_double();
    row.trimestre_perc = rs.Fields("taxd_trimestre_perc").Value().to_double();
    row.valor_acumulado = optional_amount(rs, "taxd_fonte_valor_acumulado");
    row.valor_minimo = optional_amount(rs, "taxd_fonte_valor_minimo");
    rows.push_back(std::move(row));
  }
  return rows;
}

Cls_NotaFiscal_Taxes other_tax(const TaxRegisterRow& row, vb::Currency total_servico,
                               vb::Currency total_produto) {
  Cls_NotaFiscal_Taxes tax;
  tax.Tax_Name = row.name;
  tax.Tax_Pkey = row.pkey;
  vb::Currency base;
  if (row.incide_servico) base = total_servico;
  if (row.incide_produto) base += total_produto;
  tax.Tax_Base_Calculo = base;
  tax.Tax_Fonte_Perc = row.fonte_perc;
  if (tax.Tax_Fonte_Perc > 0 && row.valor_acumulado && base >= *row.valor_acumulado) {
    tax.Tax_Fonte_Valor = percent_of(base, tax.Tax_Fonte_Perc);
    if (row.valor_minimo && tax.Tax_Fonte_Valor <= *row.valor_minimo) {
      tax.Tax_Fonte_Valor = vb::Currency();
    }
  }
  tax.Tax_Mensal_Perc = row.mes_perc;
  tax.Tax_Trimestral_Perc = row.trimestre_perc;
  if (tax.Tax_Mensal_Perc > 0) {
    tax.Tax_Mensal_Valor = percent_of(base, tax.Tax_Mensal_Perc) - tax.Tax_Fonte_Valor;
  } else if (tax.Tax_Trimestral_Perc > 0) {
    tax.Tax_Trimestral_Valor = percent_of(base, tax.Tax_Trimestral_Perc) - tax.Tax_Fonte_Valor;
  }
  return tax;
}

}  // namespace fiscal::nf
