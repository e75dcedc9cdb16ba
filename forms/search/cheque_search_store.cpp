/*
 * Lists cheques with their custody balance in two steps. cheque_condition turns the filled-in
 * filter fields into SQL text with numbered placeholders and collects their values;
 * cheques_with_custody puts that text into its statement and runs it with the same values. A
 * placeholder's number is its value's position in params, so the text and the values must stay
 * together and in order.
 */
#include "forms/search/cheque_search_store.h"

#include <cmath>
#include <cstdlib>

#include "core/data/marn_generic_data.h"
#include "forms/search/cheque_custody.h"
#include "forms/search/search_pattern.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"

namespace forms::search {
namespace {

// An amount cut (never rounded) to cents, as exact decimal text for a numeric parameter.
std::string cents_text(double value) {
  // Binary fractions can fall just short of a cent: 0.29 * 100 gives 28.999999999999996, which
  // would be cut to 28. The nudge lifts it over 29, while 1.239 still gives 1.23.
  const double nudge = value < 0 ? -1e-7 : 1e-7;
  const long long cents = static_cast<long long>(std::trunc(value * 100 + nudge));
  const long long whole = std::llabs(cents);
  // The sign is written separately because -5 cents has 0 whole units, which would lose it; the
  // result is "-0.05".
  return std::string(cents < 0 ? "-" : "") + std::to_string(whole / 100) + "." +
         (whole % 100 < 10 ? "0" : "") + std::to_string(whole % 100);
}

}  // namespace

ChequeCondition cheque_condition(const ChequeFilter& filter) {
  ChequeCondition w;
  std::vector<std::string> parts;
  auto param = [&w](db::Value value) {
    // The value is stored first, so the new size is its placeholder number, counted from 1.
    w.params.push_back(std::move(value));
    return "$" + std::to_string(w.params.size());
  };
  auto contains = [&](const std::string& typed, const char* column) {
    if (vb::Trim(typed).empty()) return;
    w.params.emplace_back(contains_pattern(typed));
    parts.push_back(contains_filter(column, static_cast<int>(w.params.size())));
  };
  auto whole_days = [&](const std::optional<vb::DateTime>& from,
                        const std::optional<vb::DateTime>& to, const char* column) {
    // Without a start date no condition is added, even if an end date is given. Without an end
    // date the range is the start day alone.
    if (!from) return;
    const vb::DateTime begin = from->date_part();
    const vb::DateTime end = to ? to->date_part() : begin;
    const std::string b = param(begin);
    // 86399 seconds after midnight is 23:59:59, so the end day is included up to its last whole
    // second. Calling param in separate statements also fixes which number each bound gets.
    const std::string e = param(vb::DateAdd("s", 86399, end));
    parts.push_back(std::string(column) + " BETWEEN " + b + " AND " + e);
  };
  contains(filter.drawer, "chec_sacado");
  whole_days(filter.credit_from, filter.credit_to, "chec_cred_date");
  contains(filter.branch, "chec_agenc");
  contains(filter.number, "chec_docu_numb");
  const std::string value = cents_text(filter.value);
  const std::string tolerance = cents_text(filter.tolerance);
  // The test is on the amount already cut to cents, so 0.004 counts as no value, and the tolerance
  // is then ignored.
  if (std::stod(value) > 0) {
    if (std::stod(tolerance) > 0) {
      const std::string v = param(value);
      const std::string t = param(tolerance);
      // A value of 100.00 with a tolerance of 5.00 finds 95.00 to 105.00. Each placeholder appears
      // twice but has one entry in params, and the casts are there because the amounts are passed
      // as text.
      parts.push_back("chec_valo BETWEEN " + v + "::numeric - " + t + "::numeric AND " + v +
                      "::numeric + " + t + "::numeric");
    } else {
      parts.push_back("chec_valo = " + param(value) + "::numeric");
    }
  }
  whole_days(filter.issue_from, filter.issue_to, "chec_regi_date");
  for (const std::string& part : parts) w.sql += (w.sql.empty() ? "" : " AND ") + part;
  return w;
}

// condition.sql directly follows WHERE, so the filter must have produced at least one condition.
db::Recordset cheques_with_custody(const ChequeCondition& condition, const std::string& limit) {
  std::string listed =
      "SELECT '' AS \"S\", bank_desc AS \"Banco\", chec_agenc AS \"Agência\","
      " chec_docu_numb AS \"N° Cheque\", RTRIM(LTRIM(chec_sacado)) AS \"Sacado\","
      " chec_cred_date AS \"Data Crédito\", chec_valo AS \"Valor\", chec_pkey"
      " FROM Checks AS Chec_Principal INNER JOIN Bank ON chec_bank_fkey = bank_pkey"
      " WHERE " +
      condition.sql + " ORDER BY chec_cred_date, chec_pkey";
  if (!limit.empty() && limit != "-1") listed += " LIMIT " + limit;  // a key of the combo
  // The limit is applied inside, so the balance is worked out for the listed rows only. The order
  // is repeated outside because a subquery's order need not survive, and chec_pkey settles equal
  // dates.
  const std::string sql =
      "SELECT \"S\", \"Banco\", \"Agência\", \"N° Cheque\", \"Sacado\", \"Data Crédito\","
      " \"Valor\", " +
      custody_balance_sql("listed.chec_pkey") + " AS \"Saldo Custodia\", chec_pkey FROM (" +
      listed + ") AS listed ORDER BY \"Data Crédito\", chec_pkey";
  return Marn_Generic::ExecuteSQL(sql, condition.params);
}

}  // namespace forms::search
