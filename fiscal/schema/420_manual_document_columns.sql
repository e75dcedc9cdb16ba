-- Columns the manual fiscal document writes on the outgoing document, its items and their
-- source links.
ALTER TABLE Fiscal_Document_Out
  ADD COLUMN IF NOT EXISTS fiou_operacao citext;

ALTER TABLE Fiscal_Document_Out_Item
  ADD COLUMN IF NOT EXISTS fiot_ii_base numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiot_ii_desp_aduaneiras numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiot_ii_iof numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiot_oser_fkey citext,
  ADD COLUMN IF NOT EXISTS fiot_prod_ncm citext,
  ADD COLUMN IF NOT EXISTS fiot_total numeric(19,4) DEFAULT 0;

ALTER TABLE Fiscal_Document_Out_Dependency
  ADD COLUMN IF NOT EXISTS fddp_fiot_fkey citext,
  ADD COLUMN IF NOT EXISTS fddp_qtde numeric(19,4);
CREATE INDEX IF NOT EXISTS fiscal_document_out_dependency_item
  ON Fiscal_Document_Out_Dependency (fddp_fiot_fkey);
