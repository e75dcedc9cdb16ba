-- Lots of a product, their balances per warehouse and their movements, as the lot search
-- reads them (040_product_search_stock.sql creates the lot tables). Each column and the
-- movements' table are added only when missing.

ALTER TABLE Lote
  ADD COLUMN IF NOT EXISTS lote_validade timestamp,
  ADD COLUMN IF NOT EXISTS lote_comprimento numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS lote_largura numeric(19,4) DEFAULT 0;

ALTER TABLE Lote_Almoxarifado
  ADD COLUMN IF NOT EXISTS loax_saldo numeric(19,4) DEFAULT 0;

CREATE TABLE IF NOT EXISTS Kardex_Lote (
  klot_pkey citext PRIMARY KEY DEFAULT NEWID()
);
ALTER TABLE Kardex_Lote
  ADD COLUMN IF NOT EXISTS klot_prod_fkey citext,
  ADD COLUMN IF NOT EXISTS klot_lote_numero_fkey citext,
  ADD COLUMN IF NOT EXISTS klot_tipo citext,  -- 'E' entry
  ADD COLUMN IF NOT EXISTS klot_data timestamp;
CREATE INDEX IF NOT EXISTS kardex_lote_product_lot
  ON Kardex_Lote (klot_prod_fkey, klot_lote_numero_fkey, klot_data);
