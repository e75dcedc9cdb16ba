-- Columns of the outgoing documents and their series that the printing on pre-printed forms
-- reads and writes: the customer, the number the printed form bears, the print and exit dates,
-- and the report template a series prints through.
ALTER TABLE Fiscal_Document_Out
  ADD COLUMN IF NOT EXISTS fiou_cust_fkey citext,
  ADD COLUMN IF NOT EXISTS fiou_docu_numb citext,
  ADD COLUMN IF NOT EXISTS fiou_prin_date timestamp,
  ADD COLUMN IF NOT EXISTS fiou_out__date timestamp;
CREATE INDEX IF NOT EXISTS fiscal_document_out_serie_numb
  ON Fiscal_Document_Out (fiou_seri, fiou_docu_numb);

ALTER TABLE Fiscal_Series
  ADD COLUMN IF NOT EXISTS seri_rpt citext;
