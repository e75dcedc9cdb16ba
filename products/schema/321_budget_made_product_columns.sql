-- Columns of products made from budget lines: the code pattern of a technical sheet (the
-- products made from it take their code there).
ALTER TABLE Product_Mount ADD COLUMN IF NOT EXISTS prmo_paco_fkey citext;

-- The nominal length and width of a product (0 for products made from a budget line).
ALTER TABLE Product
  ADD COLUMN IF NOT EXISTS prod_comp_nomi numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prod_larg_nomi numeric(19,4) DEFAULT 0;
