-- Packagings are product compositions so marked: whether the lines are priced from the
-- packaging product, and whether a packaging picked by itself is exploded into its components.
ALTER TABLE Product_Mount
  ADD COLUMN IF NOT EXISTS prmo_embalagem smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prmo_embalagem_preco_pai smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prmo_embalagem_explodir_auto smallint DEFAULT 0;
