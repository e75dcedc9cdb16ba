-- The IPI rate of an inbound item, which the product card's history of inbound invoices shows.
ALTER TABLE Fiscal_Document_In_Item
  ADD COLUMN IF NOT EXISTS fiit_tax2_rate numeric(19,4) DEFAULT 0;
