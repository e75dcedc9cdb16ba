-- What a sales return records on the outgoing documents: the sale invoice a return document
-- takes goods back from, and on each returned item the sale item it returns, so that what was
-- returned of a sale is counted by keys and never passes what was sold. The seller's employee
-- copied from the sale.
ALTER TABLE Fiscal_Document_Out
  ADD COLUMN IF NOT EXISTS fiou_empl_fkey citext,
  ADD COLUMN IF NOT EXISTS fiou_devo_fiou_fkey citext;
ALTER TABLE Fiscal_Document_Out_Item
  ADD COLUMN IF NOT EXISTS fiot_devo_fiot_fkey citext;
CREATE INDEX IF NOT EXISTS fiscal_document_out_item_returned
  ON Fiscal_Document_Out_Item (fiot_devo_fiot_fkey) WHERE fiot_devo_fiot_fkey IS NOT NULL;
CREATE INDEX IF NOT EXISTS fiscal_document_out_number ON Fiscal_Document_Out (fiou_docu_numb);
