-- The IPI rate of an inbound item, which the product card's history of inbound invoices shows,
-- and the grades the card offers.
ALTER TABLE Fiscal_Document_In_Item
  ADD COLUMN IF NOT EXISTS fiit_tax2_rate numeric(19,4) DEFAULT 0;

-- The grades a product's children are generated from, as the product card lists them.
CREATE TABLE IF NOT EXISTS Produto_Grade (
  progr_id integer PRIMARY KEY,
  progr_nome citext
);
