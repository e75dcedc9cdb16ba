-- The import duty of an outgoing document's items, which the import cost recalculation adds
-- to the unit cost of the entry.
ALTER TABLE Fiscal_Document_Out_Item
  ADD COLUMN IF NOT EXISTS fiot_ii_valor numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiot_icms_valor numeric(19,4) DEFAULT 0;

ALTER TABLE Fiscal_Document_Out
  ADD COLUMN IF NOT EXISTS fiou_prod_valu numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiou_desp_acce numeric(19,4) DEFAULT 0;
