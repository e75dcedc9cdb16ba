-- The product code pattern of a technical sheet: products made from it take their code there.
ALTER TABLE Product_Mount ADD COLUMN IF NOT EXISTS prmo_paco_fkey citext;
