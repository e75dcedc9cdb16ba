-- What the invoicing workbench's dialogs write: the name and contacts of an outgoing
-- document's delivery place, and the part of a document's discount charged to its customer's
-- credit.

ALTER TABLE Fiscal_Document_Out_Delivery
  ADD COLUMN IF NOT EXISTS fdodl_entrega_xNome citext,
  ADD COLUMN IF NOT EXISTS fdodl_entrega_IE citext,
  ADD COLUMN IF NOT EXISTS fdodl_entrega_fone citext,
  ADD COLUMN IF NOT EXISTS fdodl_entrega_email citext;

ALTER TABLE Fiscal_Document_Out
  ADD COLUMN IF NOT EXISTS fiou_cust_cred_debi numeric(19,4) DEFAULT 0;
