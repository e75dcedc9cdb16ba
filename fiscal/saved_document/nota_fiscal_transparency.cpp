#include "fiscal/saved_document/nota_fiscal_transparency.h"

#include "core/data/Cls_Record.h"
#include "core/data/marn_generic_data.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/saved_document/nota_fiscal_document_store.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace fiscal::nf {
namespace {

void run(const std::string& sql) {
  Marn_Generic::ExecuteSQL(sql, nullptr, Marn_Generic::adExecuteNoRecords);
}

std::string digits_of(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c >= '0' && c <= '9') out += c;
  return out;
}

std::string replace_all(std::string text, const std::string& what, const std::string& with) {
  for (std::size_t at = text.find(what); at != std::string::npos;
       at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

std::string standard(double v) { return vb::Format(db::Value(v), "Standard"); }

// Source 2: the federal (national or imported), state and municipal rates of each item's NCM.
void split_rates_from_table(const std::string& fiou_pkey) {
  db::Recordset items = Marn_Generic::ExecuteSQL(
      "SELECT fiot_pkey, prod_fisc_clas, prod_trib_situ_a FROM Fiscal_Document_Out_Item"
      " JOIN Product ON fiot_prod_fkey = prod_pkey WHERE fiot_fiou_fkey = $1"
      " ORDER BY fiot_sequ NULLS FIRST, fiot_pkey",
      {db::Value(fiou_pkey)});
  for (; !items.EOF_(); items.MoveNext()) {
    const std::string ncm = digits_of(core::text_of(items, "prod_fisc_clas"));
    if (ncm.empty()) continue;
    const std::string origin = core::trimmed(items, "prod_trib_situ_a");
    const bool national = origin == "0" || origin == "3" || origin == "4" || origin == "5";
    db::Recordset rates = Marn_Generic::ExecuteSQL(
        std::string("SELECT ") +
            (national ? "ltra_aliquota_federal_nacional" : "ltra_aliquota_federal_importado") +
            " AS federal, ltra_aliquota_estadual, ltra_aliquota_municipal"
            " FROM Tabela_Lei_Transparencia WHERE ltra_codigo = $1 AND ltra_tipo = 0"
            " ORDER BY ltra_pkey LIMIT 1",
        {db::Value(ncm)});
    vb::Currency federal, state, city;
    if (!rates.EOF_()) {
      federal = cut_to_cents(money_of(rates, "federal"));
      state = cut_to_cents(money_of(rates, "ltra_aliquota_estadual"));
      city = cut_to_cents(money_of(rates, "ltra_aliquota_municipal"));
    }
    Cls_Record r;
    r.Edit("Fiscal_Document_Out_Item",
           {{"fiot_pkey", db::Value(core::text_of(items, "fiot_pkey"))}});
    r.Fd("fiot_aliquota_transparencia_federal", db::Value(federal), Cls_Record::kCurrency);
    r.Fd("fiot_aliquota_transparencia_estadual", db::Value(state), Cls_Record::kCurrency);
    r.Fd("fiot_aliquota_transparencia_municipal", db::Value(city), Cls_Record::kCurrency);
    r.CreateSQL();
    run(r.SQL());
  }
}

std::string detailed_memo(const std::string& fiou_pkey) {
  db::Recordset sums = Marn_Generic::ExecuteSQL(
      "SELECT SUM((fiot_qty * fiot_unit_pric) * fiot_aliquota_transparencia_federal / 100.0) AS f,"
      " SUM((fiot_qty * fiot_unit_pric) * fiot_aliquota_transparencia_estadual / 100.0) AS e,"
      " SUM((fiot_qty * fiot_unit_pric) * fiot_aliquota_transparencia_municipal / 100.0) AS m"
      " FROM Fiscal_Document_Out_Item WHERE fiot_fiou_fkey = $1",
      {db::Value(fiou_pkey)});
  // The sums are formatted as the database gives them: no rounding to four places first, and
  // any state or municipal amount above 0 is shown, however small.
  const double f = real_of(sums, "f"), e = real_of(sums, "e"), m = real_of(sums, "m");
  db::Recordset source = Marn_Generic::ExecuteSQL(
      "SELECT ltra_fonte, ltra_chave FROM Tabela_Lei_Transparencia WHERE ltra_codigo IS NOT NULL"
      " ORDER BY ltra_pkey LIMIT 1");
  const std::string fonte = source.EOF_() ? "" : core::text_of(source, "ltra_fonte");
  const std::string chave = source.EOF_() ? "" : core::text_of(source, "ltra_chave");
  std::string memo = kTransparencyDetailedMemo;
  memo = replace_all(memo, "@VALOR_FEDERAL", standard(f) + " Fed");
  memo = replace_all(memo, "@VALOR_ESTADUAL", e > 0 ? ", " + standard(e) + " Est" : "");
  memo = replace_all(memo, "@VALOR_MUNICIPAL", m > 0 ? ", " + standard(m) + " Mun" : "");
  memo = replace_all(memo, "@FONTE", fonte);
  memo = replace_all(memo, "@CHAVE", chave);
  return memo;
}

std::string short_memo(const std::string& fiou_pkey, vb::Currency products_value) {
  db::Recordset sum = Marn_Generic::ExecuteSQL(
      "SELECT COALESCE(SUM(fiot_valor_transparencia), 0) AS t FROM Fiscal_Document_Out_Item"
      " WHERE fiot_fiou_fkey = $1",
      {db::Value(fiou_pkey)});
  // The total approximate tax to two decimals, halves to even.
  const vb::Currency total = vb::Currency::parse(money_of(sum, "t").to_fixed(2)).value();
  const double percent = total.to_double() / products_value.to_double() * 100.0;
  std::string memo = kTransparencyShortMemo;
  memo = replace_all(memo, "@VALOR", vb::Format(db::Value(total), "Currency"));
  memo = replace_all(memo, "@PERCENTUAL", vb::Format(db::Value(percent), "Standard") + "%");
  return memo;
}

}  // namespace

void write_transparency_memo(const std::string& fiou_pkey, const std::string& memo) {
  // The extension row is updated where there is one, and made where there is none, in one
  // statement: two workstations writing the same document's memo never collide on its key.
  Marn_Generic::ExecuteSQL(
      "INSERT INTO fiscal_document_out_ex (fiex_fiou_fkey, fiex_upda_cuse_fkey, fiex_upda_date,"
      " fiex_memo_lei_transp) VALUES ($1, $2, GETDATE(), $3) ON CONFLICT (fiex_fiou_fkey) DO"
      " UPDATE SET fiex_upda_cuse_fkey = excluded.fiex_upda_cuse_fkey, fiex_upda_date ="
      " excluded.fiex_upda_date, fiex_memo_lei_transp = excluded.fiex_memo_lei_transp",
      {db::Value(fiou_pkey), db::Value(Session().UserKey), db::Value(memo)}, nullptr,
      Marn_Generic::adExecuteNoRecords);
}

void recalcular_lei_transparencia(const std::string& fiou_pkey) {
  const std::string site = vb::Trim(Marn_Generic::LookupValue("fiou_site", "fiscal_document_out",
                                                              "fiou_pkey", db::Value(fiou_pkey))
                                        .text_or_empty());
  const db::Value site_rate = Marn_Generic::LookupValue("site_aliquota_transparencia", "site",
                                                        "site_code", db::Value(site));
  const vb::Currency rate = cut_to_cents(
      site_rate.is_null() || site_rate.is_empty() ? vb::Currency() : site_rate.to_currency());
  const vb::Currency zero;
  bool detailed = false;
  if (rate > zero) {
    Marn_Generic::ExecuteSQL(
        "UPDATE Fiscal_Document_Out_Item SET fiot_aliquota_transparencia = $2::numeric,"
        " fiot_valor_transparencia = CAST((fiot_qty * fiot_unit_pric) * $2::numeric / 100"
        " AS NUMERIC(15,2)) WHERE fiot_fiou_fkey = $1",
        {db::Value(fiou_pkey), db::Value(rate)}, nullptr, Marn_Generic::adExecuteNoRecords);
  } else if (Marn_Generic::ExecuteSQL("SELECT 1 FROM Tabela_Lei_Transparencia LIMIT 1").EOF_()) {
    Marn_Generic::ExecuteSQL(
        "UPDATE Fiscal_Document_Out_Item SET"
        " fiot_aliquota_transparencia = COALESCE(prod_aliquota_transparencia, 0),"
        " fiot_valor_transparencia = CAST((fiot_qty * fiot_unit_pric)"
        " * COALESCE(prod_aliquota_transparencia, 0) / 100.0 AS NUMERIC(15,2))"
        " FROM Product WHERE fiot_prod_fkey = prod_pkey AND fiot_fiou_fkey = $1",
        {db::Value(fiou_pkey)}, nullptr, Marn_Generic::adExecuteNoRecords);
  } else {
    detailed = true;
    split_rates_from_table(fiou_pkey);
  }

  const db::Value products = Marn_Generic::LookupValue("fiou_prod_valu", "fiscal_document_out",
                                                       "fiou_pkey", db::Value(fiou_pkey));
  const vb::Currency products_value =
      products.is_null() || products.is_empty() ? vb::Currency() : products.to_currency();
  if (products_value <= zero) return;
  write_transparency_memo(
      fiou_pkey, detailed ? detailed_memo(fiou_pkey) : short_memo(fiou_pkey, products_value));
}

}  // namespace fiscal::nf

namespace fiscal {

void Cls_NotaFiscal::Recalcular_Lei_Transparencia(const std::string& sFiou_Pkey) {
  nf::recalcular_lei_transparencia(sFiou_Pkey);
}

}  // namespace fiscal
