/*
 * Builds a scalar subquery that adds up a cheque's signed value over its movements in cheque-only
 * accounts, after numbering the movements within each settlement batch.
 */
#include "forms/search/cheque_custody.h"

namespace forms::search {

// The key goes into the SQL as written, so it must be a column name from code, qualified so that
// it does not resolve to the inner chec_pkey. Rows without a batch all count, others only as rn =
// 1: a cheque of 100.00 with two entries in one batch and one exit without a batch gives 100 - 100
// = 0.
std::string custody_balance_sql(std::string_view cheque_key) {
  return "(SELECT GREATEST(COALESCE(SUM(m.s * m.v), 0), 0) FROM ("
         " SELECT sign(bamo_valu) AS s, trunc(cust_chec.chec_valo, 2) AS v,"
         " COALESCE(NULLIF(remo_lote, ''), NULLIF(pamo_lote, '')) AS lote,"
         " row_number() OVER (PARTITION BY COALESCE(NULLIF(remo_lote, ''), NULLIF(pamo_lote, ''))"
         " ORDER BY bamo_pkey, remo_pkey, pamo_pkey) AS rn"
         " FROM Bank_Account_Moviment_Checks"
         " INNER JOIN Bank_Account_Moviment ON bach_bamo_fkey = bamo_pkey"
         " INNER JOIN Bank_Account ON bamo_bacc_fkey = bacc_pkey AND bacc_apenas_cheque::int = 1"
         " INNER JOIN Checks AS cust_chec ON bach_chec_fkey = cust_chec.chec_pkey"
         " LEFT JOIN Account_ToReceive_Moviment ON remo_bamo_fkey = bamo_pkey"
         " LEFT JOIN Account_ToPay_Moviment ON pamo_bamo_fkey = bamo_pkey"
         " WHERE bach_chec_fkey = " +
         std::string(cheque_key) + ") AS m WHERE m.lote IS NULL OR m.rn = 1)";
}

}  // namespace forms::search
