// The IBS/CBS group rows of a saved outgoing document's items (`Fiscal_Document_Out_Item_IBSCBS`,
// at most one row per item, by the item's `fiot_id`), and the recalculation that rewrites only
// those rows from a new calculation of the saved document.
#pragma once

#include <string>
#include <vector>

namespace fiscal {
class Cls_NotaFiscal_Item;
}

namespace fiscal::nf {

// The statement that deletes every IBS/CBS row of the item `fiot_id`.
std::string ibscbs_delete_sql(long fiot_id);
// The insert of the item's one IBS/CBS row from its computed values. The eight regular-taxation
// columns are NULL unless both the regular CST and classification are given.
std::string ibscbs_insert_sql(Cls_NotaFiscal_Item& item);

// Every IBS/CBS row of the items deleted by one statement and, with `insert`, each item's row
// written by one more: the same rows as ibscbs_delete_sql and ibscbs_insert_sql item by item.
void write_ibscbs_rows(const std::vector<Cls_NotaFiscal_Item*>& items, bool insert);

// True when the site issues its NF-e with the IBS/CBS group ("ERP_NFE_XML_RT" = "1" for it).
bool site_writes_ibscbs(const std::string& site);

}  // namespace fiscal::nf
