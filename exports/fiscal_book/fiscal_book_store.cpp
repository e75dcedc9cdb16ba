/*
 * An item's fiscal-book row passes through three steps: ensure_book_row copies the item's taxes
 * into a new row, load_book_row reads that row into plain values, and save_book_row checks the
 * edited values and writes them back. All three find the row by the item's key, not by the row's
 * own key. Call ensure_book_row before the other two, since neither creates a missing row. The
 * creation and the correction each run in their own transaction.
 */
#include "exports/fiscal_book/fiscal_book_store.h"

#include <stdexcept>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/numbering/numbering.h"
#include "security/rights/Cls_Security.h"
#include "security/rights/record_rights.h"

namespace exports::fiscal_book {
namespace {

// A null or empty column reads as 0. As save_book_row writes every value back, such a column
// becomes a stored 0 after a correction.
double number(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() || v.is_empty() ? 0 : v.to_double();
}

bool is_cfop(const std::string& c) {
  // 5102 or 5.102: a first digit 1 to 7 and three more.
  std::string digits;
  for (std::size_t i = 0; i < c.size(); ++i) {
    // A point is accepted only as the second character: "5.102" gives the digits 5102, while
    // "51.02" is refused.
    if (c[i] == '.' && i == 1) continue;
    if (c[i] < '0' || c[i] > '9') return false;
    digits += c[i];
  }
  return digits.size() == 4 && digits[0] >= '1' && digits[0] <= '7';
}

// `max` is an upper limit, not an exact length, and an empty text passes, so a code may be left
// blank.
bool all_digits(const std::string& s, std::size_t max) {
  if (s.size() > max) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

bool ensure_book_row(db::Connection& conn, const std::string& fiot_pkey) {
  Marn_Generic::TransactionScope tx(conn, "frmLivro_Fiscal_Item.Criar_Livro");
  // The item row's lock makes a second station opening the same item wait, then find the row.
  db::Recordset item =
      conn.open("SELECT fiot_pkey FROM Fiscal_Document_Out_Item WHERE fiot_pkey = $1 FOR UPDATE",
                {db::Value(fiot_pkey)});
  // No item means nothing to copy; the commit merely ends the transaction, which has changed
  // nothing.
  if (item.EOF_()) {
    tx.commit();
    return false;
  }
  // Must stay after the lock above. Asked before it, two stations could both find no row and both
  // insert one.
  const bool exists =
      !conn.open("SELECT 1 FROM QIX_Livro_Fiscal WHERE livr_fiot_fkey = $1", {db::Value(fiot_pkey)})
           .EOF_();
  if (!exists) {
    // The key column holds digits as text, hence the DigitText kind here and the to_string when
    // the key is bound below.
    const std::int64_t key = core::next_number(conn, {.table = "QIX_Livro_Fiscal",
                                                      .column = "livr_pkey",
                                                      .kind = core::NumberColumn::DigitText});
    // The database copies the taxes itself, pairing the two column lists by position, so a column
    // added to one needs its partner at the same place in the other. The IPI base depends on the
    // IPI value: with IPI charged and a stored base of 0 it becomes quantity times unit price (10
    // units at 5.00 give 50.00), with a positive base that base is kept, and without IPI it is 0
    // whatever the item holds.
    conn.execute(
        "INSERT INTO QIX_Livro_Fiscal (livr_pkey, livr_fiot_fkey, livr_fiit_fkey, livr_cfop,"
        " livr_icms_cst_origem, livr_icms_cst, livr_icms_csosn, livr_icms_base_valor,"
        " livr_icms_valor, livr_icms_aliquota, livr_ipi_cst, livr_ipi_base_valor, livr_ipi_valor,"
        " livr_ipi_aliquota, livr_pis_cst, livr_pis_base_valor, livr_pis_valor,"
        " livr_pis_aliquota, livr_cofins_base_valor, livr_cofins_valor, livr_cofins_aliquota,"
        " livr_cofins_cst)"
        " SELECT $2, fiot_pkey, NULL, fiot_clas_fkey, fiot_prod_trib_situ_a, fiot_prod_trib_situ,"
        " fiot_cson_fkey, fiot_icms_valor_base, fiot_icms_valor, fiot_tax1_rate, fiot_csti_fkey,"
        " CASE WHEN fiot_ipi_valor > 0 AND fiot_ipi_valor_bc = 0 THEN fiot_qty * fiot_unit_pric"
        "      WHEN fiot_ipi_valor > 0 AND fiot_ipi_valor_bc > 0 THEN fiot_ipi_valor_bc"
        "      ELSE 0 END,"
        " fiot_ipi_valor, fiot_tax2_rate, fiot_cstp_fkey, fiot_pis_valor_bc, fiot_pis_valor,"
        " fiot_pis_aliq, fiot_cofins_valor_bc, fiot_cofins_valor, fiot_cofins_aliq, fiot_cstc_fkey"
        " FROM Fiscal_Document_Out_Item WHERE fiot_pkey = $1",
        {db::Value(fiot_pkey), db::Value(std::to_string(key))});
  }
  tx.commit();
  return true;
}

std::optional<BookRow> load_book_row(db::Connection& conn, const std::string& fiot_pkey) {
  // Keys are text, and as plain text "10" would come before "9"; the order therefore goes by
  // voq_digit_number first and uses the raw key to settle ties. The inner join also means that a
  // book row whose item is gone is not found.
  db::Recordset rs = conn.open(
      "SELECT QIX_Livro_Fiscal.*, fiot_prod_bar__code, fiot_prod_desc FROM QIX_Livro_Fiscal"
      " INNER JOIN Fiscal_Document_Out_Item ON livr_fiot_fkey = fiot_pkey"
      " WHERE livr_fiot_fkey = $1 ORDER BY voq_digit_number(btrim(livr_pkey::text)), livr_pkey"
      " LIMIT 1",
      {db::Value(fiot_pkey)});
  if (rs.EOF_()) return std::nullopt;
  BookRow r;
  r.product_code = core::trimmed(rs, "fiot_prod_bar__code");
  r.product_desc = core::trimmed(rs, "fiot_prod_desc");
  BookValues& v = r.values;
  v.cfop = core::trimmed(rs, "livr_cfop");
  v.icms_rate = number(rs, "livr_icms_aliquota");
  v.icms_base = number(rs, "livr_icms_base_valor");
  v.icms_value = number(rs, "livr_icms_valor");
  v.ipi_rate = number(rs, "livr_ipi_aliquota");
  v.ipi_base = number(rs, "livr_ipi_base_valor");
  v.ipi_value = number(rs, "livr_ipi_valor");
  v.pis_rate = number(rs, "livr_pis_aliquota");
  v.pis_base = number(rs, "livr_pis_base_valor");
  v.pis_value = number(rs, "livr_pis_valor");
  v.cofins_rate = number(rs, "livr_cofins_aliquota");
  v.cofins_base = number(rs, "livr_cofins_base_valor");
  v.cofins_value = number(rs, "livr_cofins_valor");
  v.icms_origin = core::trimmed(rs, "livr_icms_cst_origem");
  v.icms_cst = core::trimmed(rs, "livr_icms_cst");
  v.icms_csosn = core::trimmed(rs, "livr_icms_csosn");
  v.ipi_cst = core::trimmed(rs, "livr_ipi_cst");
  v.pis_cst = core::trimmed(rs, "livr_pis_cst");
  v.cofins_cst = core::trimmed(rs, "livr_cofins_cst");
  return r;
}

// Reports the first problem met, in the order CFOP, rates, amounts, codes, so a user with several
// mistakes sees them one at a time. An empty CFOP is accepted.
std::optional<std::string> book_values_problem(const BookValues& v) {
  if (!v.cfop.empty() && !is_cfop(v.cfop))
    return "CFOP inválido: informe quatro dígitos (por exemplo 5.102).";
  // Both ends are allowed: 0 and 100 pass, 100.01 does not.
  for (double rate : {v.icms_rate, v.ipi_rate, v.pis_rate, v.cofins_rate})
    if (rate < 0 || rate > 100) return "As alíquotas devem estar entre 0 e 100%.";
  for (double amount : {v.icms_base, v.icms_value, v.ipi_base, v.ipi_value, v.pis_base, v.pis_value,
                        v.cofins_base, v.cofins_value})
    if (amount < 0) return "Bases de cálculo e valores de imposto não podem ser negativos.";
  if (!all_digits(v.icms_origin, 1)) return "A origem do ICMS é um dígito (0 a 8).";
  if (!all_digits(v.icms_cst, 3) || !all_digits(v.icms_csosn, 3))
    return "CST e CSOSN do ICMS devem ter até três dígitos.";
  if (!all_digits(v.ipi_cst, 2) || !all_digits(v.pis_cst, 2) || !all_digits(v.cofins_cst, 2))
    return "Os CST de IPI, PIS e COFINS devem ter dois dígitos.";
  return std::nullopt;
}

bool may_correct_book() { return Cls_Security().HasFunctionAcess(kBookDirective, kBookForm); }

// The right is checked before the values, and both before the transaction opens, so a refused call
// has written nothing.
long save_book_row(db::Connection& conn, const std::string& fiot_pkey, const BookValues& v) {
  if (!may_correct_book()) throw security::AccessDenied();
  if (const auto problem = book_values_problem(v)) throw std::invalid_argument(*problem);
  Marn_Generic::TransactionScope tx(conn, "frmLivro_Fiscal_Item.cmdSalvar_Click");
  // The list below must follow the numbers of the placeholders: the item's key, the CFOP, four
  // rates, four pairs of base and value, then six codes. The condition is on the item, so when an
  // item has several book rows all of them receive these values, although load_book_row shows just
  // the first. A result of 0 means the item had no row.
  const long changed = static_cast<long>(conn.execute(
      "UPDATE QIX_Livro_Fiscal SET livr_cfop = $2, livr_icms_aliquota = $3,"
      " livr_ipi_aliquota = $4, livr_pis_aliquota = $5, livr_cofins_aliquota = $6,"
      " livr_icms_base_valor = $7, livr_icms_valor = $8, livr_ipi_base_valor = $9,"
      " livr_ipi_valor = $10, livr_pis_base_valor = $11, livr_pis_valor = $12,"
      " livr_cofins_base_valor = $13, livr_cofins_valor = $14, livr_icms_cst_origem = $15,"
      " livr_icms_cst = $16, livr_icms_csosn = $17, livr_ipi_cst = $18, livr_pis_cst = $19,"
      " livr_cofins_cst = $20 WHERE livr_fiot_fkey = $1",
      {db::Value(fiot_pkey),     db::Value(v.cfop),         db::Value(v.icms_rate),
       db::Value(v.ipi_rate),    db::Value(v.pis_rate),     db::Value(v.cofins_rate),
       db::Value(v.icms_base),   db::Value(v.icms_value),   db::Value(v.ipi_base),
       db::Value(v.ipi_value),   db::Value(v.pis_base),     db::Value(v.pis_value),
       db::Value(v.cofins_base), db::Value(v.cofins_value), db::Value(v.icms_origin),
       db::Value(v.icms_cst),    db::Value(v.icms_csosn),   db::Value(v.ipi_cst),
       db::Value(v.pis_cst),     db::Value(v.cofins_cst)}));
  tx.commit();
  return changed;
}

}  // namespace exports::fiscal_book
