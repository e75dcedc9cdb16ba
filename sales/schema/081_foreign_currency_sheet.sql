-- The dollar and euro prices of a technical sheet's items, from which the entry form prices a
-- product of an export sale.
ALTER TABLE Product_Mount_Iten
  ADD COLUMN IF NOT EXISTS prmi_preco_dolar numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prmi_preco_euro numeric(19,4) DEFAULT 0;
