#include "fiscal/saved_document/nota_fiscal_receivables.h"

#include <cstdint>
#include <vector>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"

namespace fiscal {
namespace {

using vb::Currency;

struct Receivable {
  std::string key;
  Currency nominal, net;
  bool scale_nominal = false, scale_net = false;
  long movements = 0;
};

// The amount cut (not rounded) to whole cents, as the movements are written.
Currency cut_to_cents(Currency c) { return Currency::from_raw(c.raw() / 100 * 100); }

// Rescales one column of the receivables that follow it; the last of them takes what the
// rounding of the others left, so the column adds up to its old sum rescaled.
void rescale_column(std::vector<Receivable>& rows, Currency Receivable::*column,
                    bool Receivable::*follows, Currency old_total, Currency new_total) {
  Currency old_sum, new_sum;
  Receivable* last = nullptr;
  for (Receivable& r : rows) {
    if (!(r.*follows)) continue;
    old_sum += r.*column;
    r.*column = rescaled_half_even(r.*column, old_total, new_total);
    new_sum += r.*column;
    last = &r;
  }
  if (last) last->*column += rescaled_half_even(old_sum, old_total, new_total) - new_sum;
}

}  // namespace

Currency rescaled_half_even(Currency value, Currency old_total, Currency new_total) {
  __int128 num = static_cast<__int128>(value.raw()) * new_total.raw();
  __int128 den = old_total.raw();
  if (den < 0) {
    num = -num;
    den = -den;
  }
  __int128 q = num / den;
  __int128 r = num % den;
  if (r < 0) {  // floor division, so the remainder is in [0, den)
    q -= 1;
    r += den;
  }
  if (2 * r > den || (2 * r == den && (q % 2 != 0))) q += 1;
  return Currency::from_raw(static_cast<std::int64_t>(q));
}

bool rescale_document_receivables(const std::string& document, Currency old_total,
                                  Currency new_total) {
  if (old_total.raw() == 0) return true;
  db::Connection& conn = Session().Connection();
  Marn_Generic::TransactionScope tx("Cls_NotaFiscal.AccountRecalc()");
  std::vector<Receivable> rows;
  {
    db::Recordset rs = conn.open(
        "SELECT t.tore_pkey, t.tore_valu, t.tore_valu_liqu, m.mofi_valo_nomina, "
        "m.mofi_valo_liquid, (SELECT count(*) FROM Account_ToReceive_Moviment r "
        "WHERE r.remo_tore_fkey = t.tore_pkey) AS movements "
        "FROM Account_ToReceive t LEFT JOIN Moviment_Finance_Type m ON m.mofi_pkey = "
        "t.tore_mofi_fkey WHERE t.tore_fiou_fkey = $1 "
        "ORDER BY t.tore_due__date NULLS FIRST, t.tore_pkey FOR UPDATE OF t",
        {db::Value(document)});
    for (; !rs.EOF_(); rs.MoveNext()) {
      Receivable r;
      r.key = core::text_of(rs, 0);
      r.nominal = rs.Fields(1).Value().is_null() ? Currency() : rs.Fields(1).Value().to_currency();
      r.net = rs.Fields(2).Value().is_null() ? Currency() : rs.Fields(2).Value().to_currency();
      r.scale_nominal = !rs.Fields(3).Value().is_null() && rs.Fields(3).Value().to_long() == 1;
      r.scale_net = !rs.Fields(4).Value().is_null() && rs.Fields(4).Value().to_long() == 1;
      r.movements = static_cast<long>(rs.Fields(5).Value().as_integer());
      rows.push_back(std::move(r));
    }
  }
  for (const Receivable& r : rows) {
    if (r.movements > 1) {
      tx.commit();  // nothing was written
      return false;
    }
  }
  rescale_column(rows, &Receivable::nominal, &Receivable::scale_nominal, old_total, new_total);
  rescale_column(rows, &Receivable::net, &Receivable::scale_net, old_total, new_total);

  // The movements: each the cents of its own receivable's followed value, so that no
  // movement says more than its receivable holds.
  for (const Receivable& r : rows) {
    if (!r.scale_nominal && !r.scale_net) continue;
    const Currency movement = cut_to_cents(r.scale_net ? r.net : r.nominal);
    conn.execute(
        "UPDATE Account_ToReceive SET tore_valu = CASE WHEN $4::int = 1 THEN $2 ELSE tore_valu "
        "END, "
        "tore_valu_liqu = CASE WHEN $5::int = 1 THEN $3 ELSE tore_valu_liqu END WHERE tore_pkey = "
        "$1",
        {db::Value(r.key), db::Value(r.nominal), db::Value(r.net), db::Value(r.scale_nominal),
         db::Value(r.scale_net)});
    conn.execute("UPDATE Account_ToReceive_Moviment SET remo_valu = $2 WHERE remo_tore_fkey = $1",
                 {db::Value(r.key), db::Value(movement)});
  }
  tx.commit();
  return true;
}

bool Cls_NotaFiscal::AccountRecalc(const std::string& sFiou_Pkey, Money cOld_Fiou_Valu,
                                   Money cNew_Fiou_Valu) {
  return rescale_document_receivables(sFiou_Pkey, cOld_Fiou_Valu, cNew_Fiou_Valu);
}

}  // namespace fiscal
