-- What the Morvil installation's price formation reads beside the product: the manufacturer's
-- import factor and the product's own markup.
ALTER TABLE Factory
  ADD COLUMN IF NOT EXISTS fact_joke_numeric_01 numeric(19, 6);
ALTER TABLE Product_Extensao
  ADD COLUMN IF NOT EXISTS prext_numeric_16 numeric(19, 6);
