#include "core/money/Cls_Monetary.h"

#include <cstdint>
#include <stdexcept>

#include "core/session/session_context.h"
#include "core/text/value_helpers.h"
#include "platform/vb/dates.h"
#include "platform/vb/error.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"

namespace {

using core::currency_or_zero;
using core::day_end;
using core::day_start;

// n / d with halves to even; d > 0.
__int128 divide_half_even(__int128 n, __int128 d) {
  __int128 q = n / d, r = n % d;
  __int128 twice = 2 * (r < 0 ? -r : r);
  if (twice > d || (twice == d && q % 2 != 0)) q += n < 0 ? -1 : 1;
  return q;
}

// rate × cost × (1 + percentage / 100) in one exact step, rounded once to four decimals as
// money is. All three arrive as Currency (ten-thousandths).
vb::Currency foreign_cost(vb::Currency rate, vb::Currency cost, vb::Currency percentage) {
  // (1 + p/100) in millionths is 1'000'000 + p's ten-thousandths; the product is then in
  // units of 1e-14, and money's unit is 1e-4.
  __int128 factor = 1'000'000 + static_cast<__int128>(percentage.raw());
  __int128 product = static_cast<__int128>(rate.raw()) * cost.raw() * factor;
  __int128 raw = divide_half_even(product, static_cast<__int128>(10'000'000'000LL));
  if (raw > INT64_MAX || raw < INT64_MIN)
    vb::raise(vb::kOverflow, "Cls_Monetary.RecalculateCust()");
  return vb::Currency::from_raw(static_cast<std::int64_t>(raw));
}

}  // namespace

bool Cls_Monetary::Add(const std::string& sMone_Pkey, vb::DateTime dDia, vb::Currency cValor) {
  try {
    db::Connection& conn = Session().Connection();
    conn.with_savepoint([&] {
      conn.execute(
          "INSERT INTO Monetary_Quotation (moqu_dia, moqu_mone_fkey, moqu_valu, moqu_regi_date) "
          "VALUES ($1, $2, $3, GETDATE())",
          {day_start(dDia), sMone_Pkey, cValor});
    });
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool Cls_Monetary::Delete(const std::string& sMone_Pkey, vb::DateTime dDia) {
  try {
    db::Connection& conn = Session().Connection();
    conn.with_savepoint([&] {
      conn.execute(
          "DELETE FROM Monetary_Quotation WHERE moqu_mone_fkey = $1 "
          "AND moqu_dia BETWEEN $2 AND $3",
          {sMone_Pkey, day_start(dDia), day_end(dDia)});
    });
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool Cls_Monetary::HasQuotation(const std::string& sMone_Pkey, vb::DateTime dDia) {
  db::Recordset rs = Session().Connection().open(
      "SELECT 1 FROM Monetary_Quotation WHERE moqu_mone_fkey = $1 "
      "AND moqu_dia BETWEEN $2 AND $3 LIMIT 1",
      {sMone_Pkey, day_start(dDia), day_end(dDia)});
  return !rs.EOF_();
}

vb::Currency Cls_Monetary::GetLastQuotation(const std::string& sMone_Pkey, vb::DateTime dReferencia,
                                            vb::DateTime& dRET_Dia) {
  db::Recordset rs = Session().Connection().open(
      "SELECT moqu_valu, moqu_dia FROM Monetary_Quotation "
      "WHERE moqu_mone_fkey = $1 AND moqu_dia <= $2 "
      "ORDER BY moqu_dia DESC, moqu_regi_date DESC LIMIT 1",
      {sMone_Pkey, day_end(dReferencia)});
  if (rs.EOF_()) {
    dRET_Dia = vb::DateTime();
    return vb::Currency();
  }
  dRET_Dia = rs.Fields(1).Value().to_date();
  return currency_or_zero(rs.Fields(0).Value());
}

vb::Currency Cls_Monetary::GetLastQuotation(const std::string& sMone_Pkey,
                                            vb::DateTime dReferencia) {
  vb::DateTime day;
  return GetLastQuotation(sMone_Pkey, dReferencia, day);
}

bool Cls_Monetary::RecalculateCust(const std::string& sMone_Pkey, const std::string& sWhereProduct,
                                   const std::string& sFonte_Alteracao, bool bSelected_Custo,
                                   bool bSelected_Listas_de_Preco) {
  if (!updater_) {
    throw std::logic_error("Cls_Monetary.RecalculateCust: no product price updater was given");
  }
  QuotationCostUpdate update;
  vb::Currency rate = GetLastQuotation(sMone_Pkey, vb::Date(), update.quotation_day);
  // Without a rate every cost would become zero.
  if (update.quotation_day == vb::DateTime()) return false;

  std::string sql =
      "SELECT prod_pkey, prod_cust_exte, prod_nacionalizacao FROM Product "
      "WHERE prod_mone_fkey = $1";
  if (!vb::Trim(sWhereProduct).empty()) sql += " AND (" + sWhereProduct + ")";
  sql += " ORDER BY prod_pkey";
  db::Recordset rs = Session().Connection().open(sql, {sMone_Pkey});
  for (; !rs.EOF_(); rs.MoveNext()) {
    vb::Currency cost = vb::truncate_to(currency_or_zero(rs.Fields(1).Value()), 3);
    vb::Currency percentage = vb::truncate_to(currency_or_zero(rs.Fields(2).Value()), 2);
    update.products.push_back(
        {rs.Fields(0).Value().text_or_empty(), foreign_cost(rate, cost, percentage)});
  }
  update.source = sFonte_Alteracao;
  update.update_cost = bSelected_Custo;
  update.update_price_lists = bSelected_Listas_de_Preco;
  if (!update.products.empty()) updater_(update);
  return true;
}
