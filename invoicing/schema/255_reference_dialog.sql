-- The referencing dialog: an outgoing item that returns an incoming note's item names it, as one
-- that returns an outgoing item names that one, so the incoming item's open quantity drops.
ALTER TABLE Fiscal_Document_Out_Item
  ADD COLUMN IF NOT EXISTS fiot_retorno_remessa_fiit_fkey citext;
CREATE INDEX IF NOT EXISTS fiot_retorno_remessa_fiit_fkey
  ON Fiscal_Document_Out_Item (fiot_retorno_remessa_fiit_fkey);
CREATE INDEX IF NOT EXISTS fiit_fiin_fkey_id ON Fiscal_Document_In_Item (fiit_fiin_fkey, fiit_id);
CREATE INDEX IF NOT EXISTS fiot_fiou_fkey_id ON Fiscal_Document_Out_Item (fiot_fiou_fkey, fiot_id);
