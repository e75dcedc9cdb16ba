-- The place and state of shipment of an export document, checked before its NF-e is issued.
ALTER TABLE Fiscal_Document_Out
  ADD COLUMN IF NOT EXISTS fiou_ex_local_embarque citext,
  ADD COLUMN IF NOT EXISTS fiou_ex_uf_embarque citext;
