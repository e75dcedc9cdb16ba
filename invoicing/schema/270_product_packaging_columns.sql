-- The sale packagings the product area keeps for each product: a code, unique per product (a
-- second packaging with a code already used is refused, never stored twice), and the
-- packaging's height, width and length in centimetres, from which its cubage is computed.
ALTER TABLE Produto_Embalagem
  ADD COLUMN IF NOT EXISTS prem_codigo citext,
  ADD COLUMN IF NOT EXISTS prem_cubagem_altura numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prem_cubagem_largura numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prem_cubagem_comprimento numeric(19,4) DEFAULT 0;
CREATE UNIQUE INDEX IF NOT EXISTS produto_embalagem_code ON Produto_Embalagem (prem_prod_fkey, prem_codigo);
