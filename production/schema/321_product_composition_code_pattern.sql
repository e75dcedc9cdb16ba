-- The product code pattern of a composition: products made from it take their code there.
ALTER TABLE Product_Composition ADD COLUMN IF NOT EXISTS prco_paco_fkey citext;
