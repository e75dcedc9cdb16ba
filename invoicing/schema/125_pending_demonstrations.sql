-- Goods lent for demonstration and not yet back in full: the work table rebuilt before it is
-- read (by the invoicing workbench's warning and the demonstrations report). Its rows are
-- written by position, so the columns keep this order. A return item names the shipped item
-- it brings back.
CREATE TABLE IF NOT EXISTS Report_Demonstracao_Pendente (
  rpdm_pkey citext PRIMARY KEY,
  rpdm_fiou_site citext,
  rpdm_fiot_pkey citext,
  rpdm_fiot_fiou_fkey citext,
  rpdm_fiot_qty numeric(19,4),
  rpdm_qtde_pendente numeric(19,4),
  rpdm_kard_almx citext
);
CREATE INDEX IF NOT EXISTS report_demonstracao_pendente_document
  ON Report_Demonstracao_Pendente (rpdm_fiot_fiou_fkey);

ALTER TABLE Fiscal_Document_Out_Item
  ADD COLUMN IF NOT EXISTS fiot_retorno_remessa_fiot_fkey citext;
CREATE INDEX IF NOT EXISTS fiscal_document_out_item_returned
  ON Fiscal_Document_Out_Item (fiot_retorno_remessa_fiot_fkey);
