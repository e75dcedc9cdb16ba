-- The product's technical description, its purchase price and the manufacturers' short names,
-- as the product search's technical and composition panes show them.
ALTER TABLE Product
  ADD COLUMN IF NOT EXISTS prod_desc_tecn citext,
  ADD COLUMN IF NOT EXISTS prod_buy__pric numeric(19,4) DEFAULT 0;

ALTER TABLE Factory
  ADD COLUMN IF NOT EXISTS fact_alia citext;
