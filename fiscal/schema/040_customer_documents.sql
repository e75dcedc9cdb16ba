-- Outgoing documents keep their customer: a customer named on one cannot be deleted. The item
-- columns are those the customer card's invoice history lists; the index serves the card's
-- newest-first history and the key's check when a customer is deleted.
ALTER TABLE Fiscal_Document_Out_Item
  ADD COLUMN IF NOT EXISTS fiot_prod_desc citext,
  ADD COLUMN IF NOT EXISTS fiot_unit_pric numeric(19,4) DEFAULT 0;
CREATE INDEX IF NOT EXISTS fiscal_document_out_item_document
  ON Fiscal_Document_Out_Item (fiot_fiou_fkey);

CREATE INDEX IF NOT EXISTS fiscal_document_out_customer_date
  ON Fiscal_Document_Out (fiou_cust_fkey, fiou_date DESC);
ALTER TABLE Fiscal_Document_Out
  ADD CONSTRAINT fiscal_document_out_customer_fk FOREIGN KEY (fiou_cust_fkey)
  REFERENCES Customer (cust_pkey);
