-- The CFOP of a saved outgoing document and of each of its items.
ALTER TABLE Fiscal_Document_Out ADD COLUMN IF NOT EXISTS fiou_clas_fkey citext;
ALTER TABLE Fiscal_Document_Out_Item ADD COLUMN IF NOT EXISTS fiot_clas_fkey citext;
