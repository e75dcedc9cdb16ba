// What the billing analyses share: the filter as conditions with every value a parameter, the
// sources of the document and item statements, the period captions and the money of a cell.
#pragma once

#include <string>
#include <vector>

#include "analytics/sales/billing_filter.h"
#include "analytics/sales/sql_params.h"
#include "platform/db/recordset.h"
#include "platform/vb/currency.h"

namespace analytics::sales_centre::billing {

// A sale: a sale movement type, printed or authorised; a return: a return movement type,
// printed or posted. The status, a digit, compares as plain text: the same answer as the
// case-blind comparison, without folding every document's status three times a statement.
inline constexpr const char* kSale = "(moty_venda = 1 AND fiou_stat::text = '4')";
inline constexpr const char* kReturn = "(moty_devo = 1 AND fiou_stat::text IN ('4', '5'))";
// The documents with their movement type and customer (a document without a customer still
// counts), and the items of the documents with their product as well.
inline constexpr const char* kDocuments =
    " FROM Fiscal_Document_Out INNER JOIN Moviment_Type ON fiou_moty_fkey = moty_pkey"
    " LEFT JOIN Customer ON fiou_cust_fkey = cust_pkey";
inline constexpr const char* kItems =
    " FROM Fiscal_Document_Out_Item INNER JOIN Fiscal_Document_Out ON fiot_fiou_fkey = fiou_pkey"
    " INNER JOIN Moviment_Type ON fiou_moty_fkey = moty_pkey"
    " LEFT JOIN Customer ON fiou_cust_fkey = cust_pkey"
    " LEFT JOIN Product ON fiot_prod_fkey = prod_pkey";
inline constexpr const char* kItemValue = "(fiot_unit_pric * fiot_qty)";

// Values come from the items where the filter names a product or a family.
bool from_items(const BillingFilter& f);
// " WHERE ..." of the filter: the whole days of the period, the seller of the document or of
// the customer, the customers, the family (of the item's product) and the product; a further
// condition on the document's seller when `document_seller` is not blank.
std::string conditions(SqlParams& q, const BillingFilter& f,
                       const std::string& document_seller = {});

// The unit of date_trunc for the layout, as a parameter.
std::string unit_of(SqlParams& q, PeriodLayout layout);
// "dd/mm/yyyy", "mm/yyyy" or the year.
std::string label_of(PeriodLayout layout, const vb::DateTime& period);

vb::Currency money(const db::Recordset& rs, const char* column);
// Cut, not rounded, to two decimals.
vb::Currency cut2(vb::Currency v);
std::string currency(vb::Currency v);
std::string standard(vb::Currency v);
std::string percent(vb::Currency v);  // "12,50 %"

}  // namespace analytics::sales_centre::billing
